// Stands in for the engine's FString: a TCHAR string held in a null-terminated TArray<TCHAR>; operator== and
// GetTypeHash ignore letter case as the engine's do, and the searching functions default to ESearchCase::IgnoreCase
// where the engine's do.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/CString.h"
#include "Misc/PrintfFormatter.h"

#include <type_traits>

namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

namespace ESearchDir
{
	enum Type
	{
		FromStart,
		FromEnd,
	};
}

// Data has two empty forms: no elements at all, or just the terminator. Otherwise it holds the
// characters plus one final null, so "abc" has Data.Num() 4 and Len() 3. Code that touches Data
// must keep to one of these forms.
class CORE_API FString
{
public:
	typedef TArray<TCHAR> DataType;

	FString() = default;
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;

	FString(const TCHAR* Str);
	/** Each byte becomes one character. */
	FString(const ANSICHAR* Str);
	FString(int32 InCount, const TCHAR* InSrc);
	FString(int32 InCount, const ANSICHAR* InSrc);
	explicit FString(const TArray<TCHAR>& Chars);

	FString& operator=(const TCHAR* Str);

	// Gives a literal empty string when nothing is allocated, so callers can pass the result on
	// without a null test. Otherwise it points into Data, and a change that reallocates the array
	// makes it stale.
	FORCEINLINE const TCHAR* operator*() const { return Data.Num() ? Data.GetData() : TEXT(""); }
	// Exposes the array with its terminator. Whoever edits it must leave either no elements or a
	// null as the last one, because Len() subtracts one without looking and operator* hands the
	// data out as null-terminated text.
	FORCEINLINE DataType& GetCharArray() { return Data; }
	FORCEINLINE const DataType& GetCharArray() const { return Data; }
	FORCEINLINE int32 Len() const { return Data.Num() ? Data.Num() - 1 : 0; }
	// Compares with 1 rather than 0 so that an array holding just the terminator also counts as
	// empty.
	FORCEINLINE bool IsEmpty() const { return Data.Num() <= 1; }
	// The terminator's position is not a valid index: for "abc" 0 to 2 pass and 3 fails. For an
	// empty string no index passes.
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	FORCEINLINE SIZE_T GetAllocatedSize() const { return Data.GetAllocatedSize(); }

	// Writing a null into the middle does not shorten the string: Len() still counts the whole
	// array, while the comparison operators, which read null-terminated text, stop at that null.
	TCHAR& operator[](int32 Index)
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: Index %i from a string with a length of %i"),
		       Index, Len());
		return Data.GetData()[Index];
	}

	const TCHAR& operator[](int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: Index %i from a string with a length of %i"),
		       Index, Len());
		return Data.GetData()[Index];
	}

	// With no storage both begin() and end() are null, so a range-based for loop runs zero times.
	TCHAR* begin() { return Data.Num() ? Data.GetData() : nullptr; }
	const TCHAR* begin() const { return Data.Num() ? Data.GetData() : nullptr; }
	// Stops at the terminator, not after it, so loops see the characters alone.
	TCHAR* end() { return Data.Num() ? Data.GetData() + Len() : nullptr; }
	const TCHAR* end() const { return Data.Num() ? Data.GetData() + Len() : nullptr; }

	void Empty(int32 Slack = 0);
	void Reset(int32 NewReservedSize = 0);
	void Shrink();
	void Reserve(int32 CharacterCount);

	FString& Append(const TCHAR* Text, int32 Count);
	FString& Append(const TCHAR* Text);
	FString& Append(const FString& Text);
	FString& AppendChar(TCHAR InChar);
	FString& AppendChars(const TCHAR* Array, int32 Count) { return Append(Array, Count); }
	void AppendInt(int32 InNum);
	void InsertAt(int32 Index, TCHAR Character);
	void InsertAt(int32 Index, const FString& Characters);
	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true);
	/** Appends a path component, adding a '/' between the two unless one is already there. */
	void PathAppend(const TCHAR* Str, int32 StrLength);

	FString& operator+=(const TCHAR* Str) { return Append(Str); }
	FString& operator+=(const FString& Str) { return Append(Str); }
	FString& operator+=(TCHAR Char) { return AppendChar(Char); }
	FString& operator/=(const TCHAR* Str);
	FString& operator/=(const FString& Str) { return *this /= *Str; }

	// Case matters here by default, unlike in operator==: for "Abc" and "abc" the operator answers
	// true and Equals answers false. Pass IgnoreCase to get the operator's behaviour.
	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	bool StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromStart(const FString& InPrefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool RemoveFromEnd(const FString& InSuffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool MatchesWildcard(const FString& Wildcard, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;

	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
	           ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	// Forwards the search text as a null-terminated pointer, so a null inside SubStr would cut it
	// short.
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
	           ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SearchCase, SearchDir, StartPosition);
	}
	// Relies on Find returning INDEX_NONE for a miss; a match at index 0 therefore counts as
	// found. StartPosition keeps Find's default.
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
	              ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
	              ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(*SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	bool FindChar(TCHAR InChar, int32& Index) const;
	bool FindLastChar(TCHAR InChar, int32& Index) const;

	// Count is an exclusive upper bound: characters 0 to Count - 1 are tested from the back, and
	// the answer is an index from the start of the string. Looking for '/' in "a/b/c", Count 5
	// gives 3 and Count 3 gives 1. Count 0 tests nothing and gives INDEX_NONE, which also covers
	// the empty string.
	template <typename PredicateType> int32 FindLastCharByPredicate(PredicateType Pred, int32 Count) const
	{
		// A larger Count would make the loop start on the terminator or beyond the array.
		check(Count >= 0 && Count <= Len());
		for (int32 Index = Count - 1; Index >= 0; --Index)
		{
			if (Pred(Data.GetData()[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename PredicateType> int32 FindLastCharByPredicate(PredicateType Pred) const
	{
		return FindLastCharByPredicate(Pred, Len());
	}

	FString Left(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString Right(int32 Count) const;
	FString RightChop(int32 Count) const;
	// The default Count is the largest int32, more than a string here can hold, so a call that
	// gives Start alone sets no practical limit.
	FString Mid(int32 Start, int32 Count = 0x7fffffff) const;
	// The Inline forms build the result as a separate string and move it into this one, so
	// pointers and iterators taken from the old text must be fetched again.
	void LeftInline(int32 Count, bool bAllowShrinking = true) { *this = Left(Count); }
	void LeftChopInline(int32 Count, bool bAllowShrinking = true) { *this = LeftChop(Count); }
	void RightInline(int32 Count, bool bAllowShrinking = true) { *this = Right(Count); }
	void RightChopInline(int32 Count, bool bAllowShrinking = true) { *this = RightChop(Count); }
	void MidInline(int32 Start, int32 Count = 0x7fffffff, bool bAllowShrinking = true) { *this = Mid(Start, Count); }

	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* SearchText, const TCHAR* ReplacementText,
	                    ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	// Unlike Replace and ReplaceInline, this matches case by default.
	void ReplaceCharInline(TCHAR SearchChar, TCHAR ReplacementChar,
	                       ESearchCase::Type SearchCase = ESearchCase::CaseSensitive);

	FString ToUpper() const&;
	FString ToLower() const&;
	void ToUpperInline();
	void ToLowerInline();

	FString TrimStart() const&;
	FString TrimEnd() const&;
	FString TrimStartAndEnd() const&;
	void TrimStartInline();
	void TrimEndInline();
	void TrimStartAndEndInline();
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	FString TrimChar(TCHAR CharacterToTrim, bool* bCharRemoved = nullptr) const;
	FString Reverse() const;
	void ReverseString();

	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* pchDelim, bool InCullEmpty = true) const;
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* pchExtraDelim = nullptr,
	                       bool InCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool InCullEmpty = true) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* const* DelimArray, int32 NumDelims,
	                     bool InCullEmpty = true) const;
	bool Split(const FString& InS, FString* LeftS, FString* RightS,
	           ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
	           ESearchDir::Type SearchDir = ESearchDir::FromStart) const;

	bool IsNumeric() const;
	bool ToBool() const { return FCString::ToBool(**this); }

	static FString FromInt(int32 Num);
	/** Formats with %f and strips the trailing zeros, keeping at least MinFractionalDigits digits after the point. */
	static FString SanitizeFloat(double InFloat, int32 InMinFractionalDigits = 1);
	static FString Chr(TCHAR Ch);
	static FString ChrN(int32 NumCharacters, TCHAR Char);

	// The text is formatted into a std::u16string first and then copied with its known size, so it
	// is not measured a second time.
	template <typename... ArgTypes> static FString Printf(const TCHAR* Fmt, const ArgTypes&... Args)
	{
		const std::u16string Text = HostPrintf::FormatArgs(Fmt, Args...);
		return FString(static_cast<int32>(Text.size()), Text.data());
	}

	// Element types need a matching FString::operator+=. {"a", "b", "c"} with ", " gives "a, b,
	// c"; one element gets no separator, and an empty array gives an empty string.
	template <typename ElementType> static FString Join(const TArray<ElementType>& Array, const TCHAR* Separator)
	{
		FString Result;
		// A flag is used instead of testing whether Result is empty, because the first element may
		// itself be empty: {"", "b"} joined with "," must give ",b", not "b".
		bool bFirst = true;
		for (const ElementType& Element : Array)
		{
			if (!bFirst)
			{
				Result += Separator;
			}
			Result += Element;
			bFirst = false;
		}
		return Result;
	}

	friend FString operator+(const FString& Lhs, const FString& Rhs);
	// Chosen when the left side is a temporary, as for the second + in A + B + C.
	friend FString operator+(FString&& Lhs, const FString& Rhs);
	friend FString operator+(const FString& Lhs, const TCHAR* Rhs);
	friend FString operator+(FString&& Lhs, const TCHAR* Rhs);
	friend FString operator+(const TCHAR* Lhs, const FString& Rhs);
	friend FString operator/(const FString& Lhs, const FString& Rhs);
	friend FString operator/(const FString& Lhs, const TCHAR* Rhs);
	friend FString operator/(const TCHAR* Lhs, const FString& Rhs);

	// Ignores letter case, so it has to stay in step with GetTypeHash: a hash container needs
	// equal keys to have equal hashes. Changing one without the other would make lookups miss.
	friend bool operator==(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) == 0; }
	// A null pointer compares as the empty string, so an empty FString equals it. The same holds
	// for the overload with the operands swapped.
	friend bool operator==(const FString& Lhs, const TCHAR* Rhs)
	{
		return FCString::Stricmp(*Lhs, Rhs ? Rhs : TEXT("")) == 0;
	}
	friend bool operator==(const TCHAR* Lhs, const FString& Rhs)
	{
		return FCString::Stricmp(Lhs ? Lhs : TEXT(""), *Rhs) == 0;
	}
	friend bool operator!=(const FString& Lhs, const FString& Rhs) { return !(Lhs == Rhs); }
	friend bool operator!=(const FString& Lhs, const TCHAR* Rhs) { return !(Lhs == Rhs); }
	friend bool operator!=(const TCHAR* Lhs, const FString& Rhs) { return !(Lhs == Rhs); }
	// The ordering ignores case just as operator== does, so "abc" and "ABC" are neither less nor
	// greater than each other. A sorted container using it treats them as one key.
	friend bool operator<(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) < 0; }
	friend bool operator>(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) > 0; }
	friend bool operator<=(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) <= 0; }
	friend bool operator>=(const FString& Lhs, const FString& Rhs) { return FCString::Stricmp(*Lhs, *Rhs) >= 0; }

private:
	// Includes the terminating null whenever it has elements; see the class comment for the
	// permitted forms.
	DataType Data;
};

/** Hashes without regard to letter case, matching FString's operator==. */
CORE_API uint32 GetTypeHash(const FString& S);
/** Hashes the characters (not the pointer), as GetTypeHash(const FString&) does. */
CORE_API uint32 GetTypeHash(const TCHAR* S);

// The pointer belongs to Str. If a temporary is passed, it is valid until the end of that
// expression.
FORCEINLINE const TCHAR* ToCStr(const FString& Str)
{
	return *Str;
}

CORE_API FString LexToString(int8 Value);
CORE_API FString LexToString(uint8 Value);
CORE_API FString LexToString(int16 Value);
CORE_API FString LexToString(uint16 Value);
CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(uint32 Value);
// long and long long are separate types even where they have the same size, and int64 is one or
// the other depending on the platform. Overloads for both keep such calls from being ambiguous.
CORE_API FString LexToString(long Value);
CORE_API FString LexToString(unsigned long Value);
CORE_API FString LexToString(long long Value);
CORE_API FString LexToString(unsigned long long Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(double Value);
CORE_API FString LexToString(bool Value);
// Without this overload a const TCHAR* would convert to bool in preference to FString, because C++
// ranks the built-in pointer-to-bool conversion above a converting constructor, and text would be
// formatted as a boolean.
CORE_API FString LexToString(const TCHAR* Value);
// Lets templates call LexToString on a value without treating strings as a special case.
CORE_API FString LexToString(const FString& Value);
CORE_API FString LexToSanitizedString(float Value);
CORE_API FString LexToSanitizedString(double Value);

// The overload is chosen by the output variable, since C++ cannot overload on return type. The
// variable must have exactly the listed type, because a non-const reference does not bind through
// a conversion. No success flag comes back; use LexTryParseString where bad input must be noticed.
CORE_API void LexFromString(int8& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint8& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int16& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint16& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int32& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint32& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(int64& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(uint64& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(float& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(double& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(bool& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(FString& OutValue, const TCHAR* Buffer);

/** Parses the whole buffer as a number; false when it is not one. */
CORE_API bool LexTryParseString(int32& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(int64& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(uint32& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(float& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(double& OutValue, const TCHAR* Buffer);
CORE_API bool LexTryParseString(bool& OutValue, const TCHAR* Buffer);
