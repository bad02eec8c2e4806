/*
 * Implements a UTF-16 string over a character array that holds either nothing or the text followed
 * by a zero. Text grows through the counted Append, which writes the terminator and copes with a
 * source inside the string's own buffer. Searches yield positions by which the slicing, splitting
 * and replacing methods then cut, copying characters into new strings. The free functions at the
 * end turn values into text and back in two strengths: LexFromString takes whatever the converter
 * yields, while LexTryParseString demands that the whole text be one value and reports failure.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"
#include "Math/NumericLimits.h"
#include "Math/UnrealMathUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace
{
	// Case folding works on single UTF-16 units, so it never changes how many units are compared.
	bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
	}

	// Compares exactly Count units without looking for terminators, so callers must first know
	// that both sides are that long. A Count of zero is a match.
	bool RangeEquals(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			if (!CharsEqual(A[Index], B[Index], SearchCase))
			{
				return false;
			}
		}
		return true;
	}

	// Matches without recursion by remembering just the latest star. For text "abcbd" and pattern
	// "a*bd", the star first takes nothing, "b" matches, then "d" fails against "c"; the star is
	// widened until "bd" lines up with the end of the text. The whole text must match, not a part
	// of it.
	bool WildcardMatch(const TCHAR* Text, const TCHAR* Pattern, ESearchCase::Type SearchCase)
	{
		const TCHAR* StarPattern = nullptr;
		const TCHAR* StarText = nullptr;
		while (*Text)
		{
			if (*Pattern == u'*')
			{
				StarPattern = ++Pattern;
				StarText = Text;
			}
			else if (*Pattern == u'?' || (*Pattern && CharsEqual(*Pattern, *Text, SearchCase)))
			{
				++Pattern;
				++Text;
			}
			else if (StarPattern)
			{
				// Let the star swallow one more character and try the rest of the pattern again
				// from there.
				Pattern = StarPattern;
				Text = ++StarText;
			}
			else
			{
				return false;
			}
		}
		// The text is used up, so what remains of the pattern may only be stars, which can match
		// nothing.
		while (*Pattern == u'*')
		{
			++Pattern;
		}
		return *Pattern == 0;
	}
} // namespace

// Null and "" both leave the array empty, without even a terminator.
FString::FString(const TCHAR* Str)
{
	if (Str && *Str)
	{
		Append(Str, FCString::Strlen(Str));
	}
}

FString::FString(const ANSICHAR* Str)
{
	if (Str && *Str)
	{
		const FANSIToTCHAR Converted(Str);
		Append(Converted.Get(), Converted.Length());
	}
}

// InCount is an upper limit on what is read, so the source needs no terminator within it. A null
// source gives an empty string.
FString::FString(int32 InCount, const TCHAR* InSrc)
{
	check(InCount >= 0);
	if (InCount > 0 && InSrc)
	{
		// Stop at an embedded terminator, as the engine does.
		int32 Len = 0;
		while (Len < InCount && InSrc[Len])
		{
			++Len;
		}
		Append(InSrc, Len);
	}
}

// Widens the characters first and then uses the counted constructor above, so an embedded zero
// ends the text here too.
FString::FString(int32 InCount, const ANSICHAR* InSrc)
{
	check(InCount >= 0);
	if (InCount > 0 && InSrc)
	{
		const FANSIToTCHAR Converted(InSrc, InCount);
		*this = FString(Converted.Length(), Converted.Get());
	}
}

// Accepts an array with or without a terminator: the text ends at the first zero or at the end of
// the array.
FString::FString(const TArray<TCHAR>& Chars)
{
	int32 Len = 0;
	while (Len < Chars.Num() && Chars[Len])
	{
		++Len;
	}
	Append(Chars.GetData(), Len);
}

FString& FString::operator=(const TCHAR* Str)
{
	// Str may point into this string, as in Name = *Name + 4. Resetting the array would discard
	// the text about to be read, so a separate string is built first.
	if (Str >= Data.GetData() && Str < Data.GetData() + Data.Num())
	{
		*this = FString(Str);
		return *this;
	}
	Data.Reset();
	if (Str && *Str)
	{
		Append(Str, FCString::Strlen(Str));
	}
	return *this;
}

void FString::Empty(int32 Slack)
{
	// Slack counts characters, so one more element is asked for to hold the terminator. Zero stays
	// zero, as an empty string stores no terminator.
	Data.Empty(Slack ? Slack + 1 : 0);
}

void FString::Reset(int32 NewReservedSize)
{
	Data.Reset(NewReservedSize ? NewReservedSize + 1 : 0);
}

void FString::Shrink()
{
	Data.Shrink();
}

void FString::Reserve(int32 CharacterCount)
{
	Data.Reserve(CharacterCount + 1);
}

// Count excludes the terminator. Appending 3 characters to a string of 5 sizes the array to 9: the
// first new character overwrites the old terminator at index 5 and the new one goes to index 8.
FString& FString::Append(const TCHAR* Text, int32 Count)
{
	check(Count >= 0);
	if (Count == 0 || !Text)
	{
		return *this;
	}
	// Growing the array may move it and leave Text pointing at released memory. The copy has its
	// own buffer, so the nested call does not come through this branch again.
	if (Text >= Data.GetData() && Text < Data.GetData() + Data.Num())
	{
		const FString Copy(Count, Text);
		return Append(*Copy, Copy.Len());
	}
	const int32 OldLen = Len();
	Data.SetNumUninitialized(OldLen + Count + 1, false);
	TCHAR* Dest = Data.GetData();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Dest[OldLen + Index] = Text[Index];
	}
	Dest[OldLen + Count] = 0;
	return *this;
}

FString& FString::Append(const TCHAR* Text)
{
	return Text ? Append(Text, FCString::Strlen(Text)) : *this;
}

FString& FString::Append(const FString& Text)
{
	return Append(*Text, Text.Len());
}

FString& FString::AppendChar(TCHAR InChar)
{
	// A stored zero would look like the end of the text to code that reads up to the terminator.
	if (InChar == 0)
	{
		return *this;
	}
	return Append(&InChar, 1);
}

void FString::AppendInt(int32 InNum)
{
	Append(FromInt(InNum));
}

void FString::InsertAt(int32 Index, TCHAR Character)
{
	InsertAt(Index, Chr(Character));
}

// Builds the result from three pieces before assigning it, so Characters may be this very string.
// An Index equal to Len() appends.
void FString::InsertAt(int32 Index, const FString& Characters)
{
	checkf(Index >= 0 && Index <= Len(), TEXT("String index out of bounds: Index %i from a string with a length of %i"),
	       Index, Len());
	*this = Left(Index) + Characters + Mid(Index);
}

void FString::RemoveAt(int32 Index, int32 Count, bool bAllowShrinking)
{
	checkf(Index >= 0 && Count >= 0 && Index + Count <= Len(),
	       TEXT("String range out of bounds: index %i count %i from a string with a length of %i"), Index, Count,
	       Len());
	if (Count == 0)
	{
		return;
	}
	Data.RemoveAt(Index, Count, bAllowShrinking);
	// Just the terminator is left, so drop it as well and return to the form of an empty string,
	// which has no elements.
	if (Data.Num() == 1)
	{
		Data.Empty();
	}
}

// Joins with a slash unless one side already brings a separator: "A" and "B" give "A/B", as do
// "A/" and "B". Nothing is put in front when this string is empty. A zero StrLength instead makes
// sure that a non-empty string ends in a separator, and returns before Str is read, which is what
// lets operator/= pass null.
void FString::PathAppend(const TCHAR* Str, int32 StrLength)
{
	const int32 DataNum = Len();
	if (StrLength == 0)
	{
		if (DataNum > 0 && Data[DataNum - 1] != u'/' && Data[DataNum - 1] != u'\\')
		{
			AppendChar(u'/');
		}
		return;
	}
	if (DataNum > 0 && Data[DataNum - 1] != u'/' && Data[DataNum - 1] != u'\\' && *Str != u'/')
	{
		AppendChar(u'/');
	}
	Append(Str, StrLength);
}

FString& FString::operator/=(const TCHAR* Str)
{
	PathAppend(Str, Str ? FCString::Strlen(Str) : 0);
	return *this;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Compare(Other, SearchCase) == 0;
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other)
	                                                : FCString::Stricmp(**this, *Other);
}

// A null or empty prefix is no match, so RemoveFromStart also returns false for it. The length
// test must precede RangeEquals, which does not stop at the terminator.
bool FString::StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase) const
{
	if (!InPrefix || !*InPrefix)
	{
		return false;
	}
	const int32 PrefixLen = FCString::Strlen(InPrefix);
	return PrefixLen <= Len() && RangeEquals(**this, InPrefix, PrefixLen, SearchCase);
}

bool FString::StartsWith(const FString& InPrefix, ESearchCase::Type SearchCase) const
{
	return StartsWith(*InPrefix, SearchCase);
}

bool FString::EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase) const
{
	if (!InSuffix || !*InSuffix)
	{
		return false;
	}
	const int32 SuffixLen = FCString::Strlen(InSuffix);
	// The length test also keeps the start pointer from falling before the text when the suffix is
	// longer than the string.
	return SuffixLen <= Len() && RangeEquals(**this + Len() - SuffixLen, InSuffix, SuffixLen, SearchCase);
}

bool FString::EndsWith(const FString& InSuffix, ESearchCase::Type SearchCase) const
{
	return EndsWith(*InSuffix, SearchCase);
}

bool FString::RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase)
{
	if (!StartsWith(InPrefix, SearchCase))
	{
		return false;
	}
	RemoveAt(0, FCString::Strlen(InPrefix));
	return true;
}

bool FString::RemoveFromStart(const FString& InPrefix, ESearchCase::Type SearchCase)
{
	return RemoveFromStart(*InPrefix, SearchCase);
}

bool FString::RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase)
{
	if (!EndsWith(InSuffix, SearchCase))
	{
		return false;
	}
	const int32 SuffixLen = FCString::Strlen(InSuffix);
	RemoveAt(Len() - SuffixLen, SuffixLen);
	return true;
}

bool FString::RemoveFromEnd(const FString& InSuffix, ESearchCase::Type SearchCase)
{
	return RemoveFromEnd(*InSuffix, SearchCase);
}

bool FString::MatchesWildcard(const FString& Wildcard, ESearchCase::Type SearchCase) const
{
	return WildcardMatch(**this, *Wildcard, SearchCase);
}

// INDEX_NONE as StartPosition means the start of the text going forwards and its end going
// backwards; other values are clamped to the text. An empty SubStr matches immediately at that
// position, while null is never found.
int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
                    int32 StartPosition) const
{
	if (!SubStr)
	{
		return INDEX_NONE;
	}
	const int32 SubLen = FCString::Strlen(SubStr);
	const int32 MyLen = Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		const int32 Start = StartPosition == INDEX_NONE ? 0 : FMath::Clamp(StartPosition, 0, MyLen);
		for (int32 Index = Start; Index + SubLen <= MyLen; ++Index)
		{
			if (RangeEquals(**this + Index, SubStr, SubLen, SearchCase))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	// Searching backwards: StartPosition is the index just past the last character that may match.
	const int32 End = StartPosition == INDEX_NONE ? MyLen : FMath::Clamp(StartPosition, 0, MyLen);
	// In "abab", looking backwards for "ab" begins at 4 - 2 = 2 and returns 2. With StartPosition
	// 3 it begins at 1, where "ba" fails, and returns 0.
	for (int32 Index = End - SubLen; Index >= 0; --Index)
	{
		if (RangeEquals(**this + Index, SubStr, SubLen, SearchCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

// Index doubles as the loop counter, so the caller's value is overwritten even when nothing is
// found, in which case it becomes INDEX_NONE. The comparison is case-sensitive.
bool FString::FindChar(TCHAR InChar, int32& Index) const
{
	for (Index = 0; Index < Len(); ++Index)
	{
		if (Data[Index] == InChar)
		{
			return true;
		}
	}
	Index = INDEX_NONE;
	return false;
}

bool FString::FindLastChar(TCHAR InChar, int32& Index) const
{
	for (Index = Len() - 1; Index >= 0; --Index)
	{
		if (Data[Index] == InChar)
		{
			return true;
		}
	}
	Index = INDEX_NONE;
	return false;
}

FString FString::Left(int32 Count) const
{
	return FString(FMath::Clamp(Count, 0, Len()), **this);
}

// Count is the number of characters dropped from the end. Too large a count gives an empty string,
// and a negative one keeps the whole text.
FString FString::LeftChop(int32 Count) const
{
	return FString(FMath::Clamp(Len() - Count, 0, Len()), **this);
}

FString FString::Right(int32 Count) const
{
	const int32 Keep = FMath::Clamp(Count, 0, Len());
	// The kept part runs up to the terminator, so no count has to be passed.
	return FString(**this + Len() - Keep);
}

FString FString::RightChop(int32 Count) const
{
	const int32 Skip = FMath::Clamp(Count, 0, Len());
	return FString(**this + Skip);
}

FString FString::Mid(int32 Start, int32 Count) const
{
	if (Count < 0)
	{
		return FString();
	}
	// The sum is taken in 64 bits because Start plus a very large Count would overflow int32. A
	// negative Start uses up part of Count: Start -2 with Count 5 ends at 3 and returns the first
	// three characters.
	const int64 End64 = FMath::Clamp<int64>(static_cast<int64>(Start) + Count, 0, Len());
	const int32 First = FMath::Clamp(Start, 0, Len());
	const int32 End = static_cast<int32>(End64);
	return End > First ? FString(End - First, **this + First) : FString();
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

// Replaces matches from left to right without overlap and does not search the inserted text again:
// replacing "aa" by "b" in "aaa" gives "ba" and returns 1. A null ReplacementText deletes the
// matches.
int32 FString::ReplaceInline(const TCHAR* SearchText, const TCHAR* ReplacementText, ESearchCase::Type SearchCase)
{
	// An empty search text would match at the same Position each time, and the loop below would
	// not end.
	if (!SearchText || !*SearchText || IsEmpty())
	{
		return 0;
	}
	const int32 SearchLen = FCString::Strlen(SearchText);
	const FString Replacement(ReplacementText);
	FString Result;
	int32 Count = 0;
	int32 Position = 0;
	while (true)
	{
		const int32 Found = Find(SearchText, SearchCase, ESearchDir::FromStart, Position);
		if (Found == INDEX_NONE)
		{
			break;
		}
		Result.Append(**this + Position, Found - Position);
		Result.Append(Replacement);
		Position = Found + SearchLen;
		++Count;
	}
	// Without a match the string keeps its buffer untouched; otherwise the text after the last
	// match still has to be carried over.
	if (Count > 0)
	{
		Result.Append(**this + Position, Len() - Position);
		*this = MoveTemp(Result);
	}
	return Count;
}

void FString::ReplaceCharInline(TCHAR SearchChar, TCHAR ReplacementChar, ESearchCase::Type SearchCase)
{
	for (int32 Index = 0; Index < Len(); ++Index)
	{
		// With a case-insensitive search both cases turn into the same ReplacementChar.
		if (CharsEqual(Data[Index], SearchChar, SearchCase))
		{
			Data[Index] = ReplacementChar;
		}
	}
}

FString FString::ToUpper() const&
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

FString FString::ToLower() const&
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

void FString::ToUpperInline()
{
	for (int32 Index = 0; Index < Len(); ++Index)
	{
		Data[Index] = FChar::ToUpper(Data[Index]);
	}
}

void FString::ToLowerInline()
{
	for (int32 Index = 0; Index < Len(); ++Index)
	{
		Data[Index] = FChar::ToLower(Data[Index]);
	}
}

FString FString::TrimStart() const&
{
	int32 Pos = 0;
	while (Pos < Len() && FChar::IsWhitespace(Data[Pos]))
	{
		++Pos;
	}
	return RightChop(Pos);
}

FString FString::TrimEnd() const&
{
	int32 End = Len();
	while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
	{
		--End;
	}
	return Left(End);
}

FString FString::TrimStartAndEnd() const&
{
	return TrimStart().TrimEnd();
}

void FString::TrimStartInline()
{
	*this = TrimStart();
}

void FString::TrimEndInline()
{
	*this = TrimEnd();
}

void FString::TrimStartAndEndInline()
{
	*this = TrimStartAndEnd();
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	return TrimChar(u'"', bQuotesRemoved);
}

// Takes at most one character from each end, so doubled quotes lose one layer. The flag is set
// when either end was trimmed; the two need not pair up.
FString FString::TrimChar(TCHAR CharacterToTrim, bool* bCharRemoved) const
{
	bool bRemoved = false;
	int32 Start = 0;
	int32 Count = Len();
	if (Count > 0 && Data[0] == CharacterToTrim)
	{
		++Start;
		--Count;
		bRemoved = true;
	}
	// Count is already 0 if the string was a single such character, which keeps it from being
	// removed twice.
	if (Count > 0 && Data[Len() - 1] == CharacterToTrim)
	{
		--Count;
		bRemoved = true;
	}
	if (bCharRemoved)
	{
		*bCharRemoved = bRemoved;
	}
	return Mid(Start, Count);
}

FString FString::Reverse() const
{
	FString Result(*this);
	Result.ReverseString();
	return Result;
}

void FString::ReverseString()
{
	if (Len() > 1)
	{
		std::reverse(Data.GetData(), Data.GetData() + Len());
	}
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* pchDelim, bool InCullEmpty) const
{
	const TCHAR* Delims[] = {pchDelim};
	return ParseIntoArray(OutArray, Delims, 1, InCullEmpty);
}

// Cuts the text at each delimiter, discarding what OutArray held. At each position the first
// delimiter in the array that fits wins, so a longer one must be listed before its own prefix.
// Splitting "a,,b" at "," gives three pieces, or two when empty ones are culled.
int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims,
                              bool InCullEmpty) const
{
	OutArray.Reset();
	const TCHAR* Start = **this;
	const int32 MyLen = Len();
	int32 SubStart = 0;
	int32 Index = 0;
	while (Index < MyLen)
	{
		int32 MatchLen = 0;
		for (int32 DelimIndex = 0; DelimIndex < NumDelims; ++DelimIndex)
		{
			const TCHAR* Delim = DelimArray[DelimIndex];
			const int32 DelimLen = Delim ? FCString::Strlen(Delim) : 0;
			// A zero-length delimiter would compare equal everywhere and, through the break, hide
			// the delimiters listed after it.
			if (DelimLen > 0 && Index + DelimLen <= MyLen && FCString::Strncmp(Start + Index, Delim, DelimLen) == 0)
			{
				MatchLen = DelimLen;
				break;
			}
		}
		if (MatchLen > 0)
		{
			if (!InCullEmpty || Index > SubStart)
			{
				OutArray.Add(FString(Index - SubStart, Start + SubStart));
			}
			Index += MatchLen;
			SubStart = Index;
		}
		else
		{
			++Index;
		}
	}
	// The piece after the last delimiter. Without culling, "a," ends with an empty piece, and an
	// empty string gives one empty piece.
	if (!InCullEmpty || MyLen > SubStart)
	{
		OutArray.Add(FString(MyLen - SubStart, Start + SubStart));
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* pchExtraDelim, bool InCullEmpty) const
{
	const TCHAR* Delims[] = {u" ", u"\t", u"\r", u"\n", pchExtraDelim};
	// The extra delimiter comes last in the array, so leaving it out is just a matter of passing a
	// smaller count.
	const int32 NumDelims = (pchExtraDelim && *pchExtraDelim) ? 5 : 4;
	return ParseIntoArray(OutArray, Delims, NumDelims, InCullEmpty);
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty) const
{
	// "\r\n" must come first: if "\r" were tried before it, a Windows line end would count as two
	// breaks and add an empty line.
	const TCHAR* Delims[] = {u"\r\n", u"\n", u"\r"};
	return ParseIntoArray(OutArray, Delims, 3, InCullEmpty);
}

// Cuts at the first match in the search direction, and the match itself goes to neither side.
// Either output may be null; when nothing is found both are left unchanged.
bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase,
                    ESearchDir::Type SearchDir) const
{
	const int32 Index = Find(*InS, SearchCase, SearchDir);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	if (LeftS)
	{
		*LeftS = Left(Index);
	}
	if (RightS)
	{
		*RightS = Mid(Index + InS.Len());
	}
	return true;
}

bool FString::IsNumeric() const
{
	return !IsEmpty() && FCString::IsNumeric(**this);
}

FString FString::FromInt(int32 Num)
{
	return Printf(TEXT("%d"), Num);
}

FString FString::SanitizeFloat(double InFloat, int32 InMinFractionalDigits)
{
	// Negative zero also compares equal to 0.0, so this assignment drops its sign and keeps "-0"
	// out of the result.
	if (InFloat == 0.0)
	{
		InFloat = 0.0;
	}
	FString TempString = Printf(TEXT("%f"), InFloat);
	// Infinity and NaN print as words, which have no decimals to trim.
	if (!TempString.IsNumeric())
	{
		return TempString;
	}
	const int32 TempStringLen = TempString.Len();
	int32 TrimIndex = INDEX_NONE;
	int32 DecimalSeparatorIndex = INDEX_NONE;
	// Walks back from the end to find where the trailing zeros begin. In "2.500000" the 5 at index
	// 2 sets TrimIndex to 3, leaving "2.5". In "3.000000" no such digit precedes the point, so
	// TrimIndex becomes the point's own index, leaving "3".
	for (int32 CharIndex = TempStringLen - 1; CharIndex >= 0; --CharIndex)
	{
		const TCHAR Char = TempString[CharIndex];
		if (Char == u'.')
		{
			DecimalSeparatorIndex = CharIndex;
			TrimIndex = FMath::Max(TrimIndex, DecimalSeparatorIndex);
			break;
		}
		if (TrimIndex == INDEX_NONE && Char != u'0')
		{
			TrimIndex = CharIndex + 1;
		}
	}
	check(TrimIndex != INDEX_NONE && DecimalSeparatorIndex != INDEX_NONE);
	TempString.RemoveAt(TrimIndex, TempStringLen - TrimIndex, false);
	// Puts back as many zeros as the minimum asks for. With a minimum of 1, "3" regains its point
	// and becomes "3.0", while "2.5" already has enough digits.
	if (InMinFractionalDigits > 0)
	{
		if (TrimIndex == DecimalSeparatorIndex)
		{
			TempString.AppendChar(u'.');
		}
		const int32 NumFractionalDigits = (TempString.Len() - DecimalSeparatorIndex) - 1;
		for (int32 Pad = NumFractionalDigits; Pad < InMinFractionalDigits; ++Pad)
		{
			TempString.AppendChar(u'0');
		}
	}
	return TempString;
}

// A zero character gives an empty string, because AppendChar ignores it.
FString FString::Chr(TCHAR Ch)
{
	FString Result;
	Result.AppendChar(Ch);
	return Result;
}

FString FString::ChrN(int32 NumCharacters, TCHAR Char)
{
	FString Result;
	Result.Reserve(NumCharacters);
	for (int32 Index = 0; Index < NumCharacters; ++Index)
	{
		Result.AppendChar(Char);
	}
	return Result;
}

FString operator+(const FString& Lhs, const FString& Rhs)
{
	FString Result;
	Result.Reserve(Lhs.Len() + Rhs.Len());
	Result.Append(Lhs);
	Result.Append(Rhs);
	return Result;
}

// The left side is a temporary, so its buffer is extended and handed on; a chain of additions need
// not copy the text at each step.
FString operator+(FString&& Lhs, const FString& Rhs)
{
	Lhs.Append(Rhs);
	return MoveTemp(Lhs);
}

FString operator+(const FString& Lhs, const TCHAR* Rhs)
{
	FString Result(Lhs);
	Result.Append(Rhs);
	return Result;
}

FString operator+(FString&& Lhs, const TCHAR* Rhs)
{
	Lhs.Append(Rhs);
	return MoveTemp(Lhs);
}

FString operator+(const TCHAR* Lhs, const FString& Rhs)
{
	FString Result(Lhs);
	Result.Append(Rhs);
	return Result;
}

FString operator/(const FString& Lhs, const FString& Rhs)
{
	FString Result(Lhs);
	Result /= Rhs;
	return Result;
}

FString operator/(const FString& Lhs, const TCHAR* Rhs)
{
	FString Result(Lhs);
	Result /= Rhs;
	return Result;
}

FString operator/(const TCHAR* Lhs, const FString& Rhs)
{
	FString Result(Lhs);
	Result /= Rhs;
	return Result;
}

uint32 GetTypeHash(const FString& S)
{
	return GetTypeHash(*S);
}

uint32 GetTypeHash(const TCHAR* S)
{
	// FNV-1a over the upper-cased characters, so that strings equal under operator== hash alike.
	uint32 Hash = 2166136261u;
	// Null hashes like an empty string: the loop does not run and the starting value is returned.
	for (const TCHAR* P = S ? S : TEXT(""); *P; ++P)
	{
		const uint16 C = static_cast<uint16>(FChar::ToUpper(*P));
		// Both bytes of the unit are mixed in, low byte first, so characters that differ in the
		// high byte alone still affect the hash.
		Hash = (Hash ^ (C & 0xff)) * 16777619u;
		Hash = (Hash ^ (C >> 8)) * 16777619u;
	}
	return Hash;
}

FString LexToString(int8 Value)
{
	return FString::Printf(TEXT("%d"), Value);
}
FString LexToString(uint8 Value)
{
	return FString::Printf(TEXT("%u"), Value);
}
FString LexToString(int16 Value)
{
	return FString::Printf(TEXT("%d"), Value);
}
FString LexToString(uint16 Value)
{
	return FString::Printf(TEXT("%u"), Value);
}
FString LexToString(int32 Value)
{
	return FString::Printf(TEXT("%d"), Value);
}
FString LexToString(uint32 Value)
{
	return FString::Printf(TEXT("%u"), Value);
}
FString LexToString(long Value)
{
	return FString::Printf(TEXT("%ld"), Value);
}
FString LexToString(unsigned long Value)
{
	return FString::Printf(TEXT("%lu"), Value);
}
FString LexToString(long long Value)
{
	return FString::Printf(TEXT("%lld"), Value);
}
FString LexToString(unsigned long long Value)
{
	return FString::Printf(TEXT("%llu"), Value);
}
// Keeps six decimals including trailing zeros, so 0.5 becomes "0.500000"; LexToSanitizedString
// trims them.
FString LexToString(float Value)
{
	return FString::Printf(TEXT("%f"), Value);
}
FString LexToString(double Value)
{
	return FString::Printf(TEXT("%f"), Value);
}
FString LexToString(bool Value)
{
	return Value ? FString(TEXT("true")) : FString(TEXT("false"));
}
FString LexToString(const TCHAR* Value)
{
	return FString(Value);
}
FString LexToString(const FString& Value)
{
	return Value;
}
FString LexToSanitizedString(float Value)
{
	return FString::SanitizeFloat(Value);
}
FString LexToSanitizedString(double Value)
{
	return FString::SanitizeFloat(Value);
}

// The narrow integer versions convert through Atoi and then cut the result down without a range
// check: "300" becomes 44 here. Use LexTryParseString where bad input has to be noticed.
void LexFromString(int8& OutValue, const TCHAR* Buffer)
{
	OutValue = static_cast<int8>(FCString::Atoi(Buffer));
}
void LexFromString(uint8& OutValue, const TCHAR* Buffer)
{
	OutValue = static_cast<uint8>(FCString::Atoi(Buffer));
}
void LexFromString(int16& OutValue, const TCHAR* Buffer)
{
	OutValue = static_cast<int16>(FCString::Atoi(Buffer));
}
void LexFromString(uint16& OutValue, const TCHAR* Buffer)
{
	OutValue = static_cast<uint16>(FCString::Atoi(Buffer));
}
void LexFromString(int32& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atoi(Buffer);
}
void LexFromString(uint32& OutValue, const TCHAR* Buffer)
{
	// Goes through 64 bits because the upper half of the uint32 range, from 2147483648 on, does
	// not fit the int32 that Atoi returns.
	OutValue = static_cast<uint32>(FCString::Strtoui64(Buffer, nullptr, 10));
}
void LexFromString(int64& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atoi64(Buffer);
}
void LexFromString(uint64& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Strtoui64(Buffer, nullptr, 10);
}
void LexFromString(float& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atof(Buffer);
}
void LexFromString(double& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atod(Buffer);
}
void LexFromString(bool& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::ToBool(Buffer);
}
void LexFromString(FString& OutValue, const TCHAR* Buffer)
{
	OutValue = Buffer;
}

namespace
{
	/** True when Buffer holds one number and nothing else (surrounding white space allowed). */
	template <typename ParseType> bool ParsesWhole(const TCHAR* Buffer, ParseType Parse)
	{
		if (!Buffer)
		{
			return false;
		}
		while (FChar::IsWhitespace(*Buffer))
		{
			++Buffer;
		}
		if (!*Buffer)
		{
			return false;
		}
		TCHAR* End = nullptr;
		Parse(Buffer, &End);
		// End still at the start means that no digits were read, as with "abc".
		if (!End || End == Buffer)
		{
			return false;
		}
		while (FChar::IsWhitespace(*End))
		{
			++End;
		}
		// Anything but white space after the number is a failure, so "12 " passes and "12x" does
		// not.
		return *End == 0;
	}

	bool ParseFloatWhole(const TCHAR* Buffer, double& OutValue)
	{
		if (!Buffer)
		{
			return false;
		}
		// strtod_l reads char text. A non-ASCII character turns into bytes that cannot be part of
		// a number, so it ends the parse and fails the check for trailing text.
		const FTCHARToUTF8 Narrow(Buffer);
		const char* Start = Narrow.Get();
		while (*Start == ' ' || *Start == '\t' || *Start == '\r' || *Start == '\n')
		{
			++Start;
		}
		if (!*Start)
		{
			return false;
		}
		// The "C" locale fixes the decimal point as "." whatever locale the process runs in. It is
		// created on first use and kept for later calls.
		static const locale_t CLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
		char* End = nullptr;
		OutValue = strtod_l(Start, &End, CLocale);
		if (End == Start)
		{
			return false;
		}
		while (*End == ' ' || *End == '\t' || *End == '\r' || *End == '\n')
		{
			++End;
		}
		return *End == 0;
	}
} // namespace

bool LexTryParseString(int32& OutValue, const TCHAR* Buffer)
{
	int64 Value = 0;
	if (!ParsesWhole(Buffer, [&Value](const TCHAR* S, TCHAR** End) { Value = FCString::Strtoi64(S, End, 10); }))
	{
		return false;
	}
	// Parsing in 64 bits is what makes this test possible: "3000000000" arrives intact and is
	// refused instead of wrapping. OutValue is written only on success.
	if (Value < MIN_int32 || Value > MAX_int32)
	{
		return false;
	}
	OutValue = static_cast<int32>(Value);
	return true;
}

bool LexTryParseString(int64& OutValue, const TCHAR* Buffer)
{
	return ParsesWhole(Buffer, [&OutValue](const TCHAR* S, TCHAR** End) { OutValue = FCString::Strtoi64(S, End, 10); });
}

bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer)
{
	// Parsed as signed so that "-1" stays negative and is refused below; an unsigned parse could
	// turn it into a large positive number.
	int64 Value = 0;
	if (!ParsesWhole(Buffer, [&Value](const TCHAR* S, TCHAR** End) { Value = FCString::Strtoi64(S, End, 10); }) ||
	    Value < 0 || Value > MAX_uint32)
	{
		return false;
	}
	OutValue = static_cast<uint32>(Value);
	return true;
}

bool LexTryParseString(double& OutValue, const TCHAR* Buffer)
{
	return ParseFloatWhole(Buffer, OutValue);
}

bool LexTryParseString(float& OutValue, const TCHAR* Buffer)
{
	// The local double keeps OutValue unchanged when the text is not a number.
	double Value = 0.0;
	if (!ParseFloatWhole(Buffer, Value))
	{
		return false;
	}
	OutValue = static_cast<float>(Value);
	return true;
}

bool LexTryParseString(bool& OutValue, const TCHAR* Buffer)
{
	if (!Buffer)
	{
		return false;
	}
	// Surrounding white space is dropped first. Just the words listed below are accepted, so a
	// number such as "2" is refused and leaves OutValue as it was.
	const FString Text = FString(Buffer).TrimStartAndEnd();
	if (Text == TEXT("true") || Text == TEXT("yes") || Text == TEXT("on") || Text == TEXT("1"))
	{
		OutValue = true;
		return true;
	}
	if (Text == TEXT("false") || Text == TEXT("no") || Text == TEXT("off") || Text == TEXT("0"))
	{
		OutValue = false;
		return true;
	}
	return false;
}
