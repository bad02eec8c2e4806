// FString, FName, FText and the text conversions, above all the engine's case rules.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	// Operator == and GetTypeHash have to ignore case together, because a hashed container needs
	// equal keys to have equal hashes. Equals and Compare respect case unless told otherwise.
	TEST(String, EqualityAndHashIgnoreCaseButEqualsDoesNot)
	{
		const FString Lower(TEXT("stream_a"));
		const FString Upper(TEXT("STREAM_A"));
		EXPECT_TRUE(Lower == Upper);
		EXPECT_TRUE(Lower == TEXT("Stream_A"));
		EXPECT_EQ(GetTypeHash(Lower), GetTypeHash(Upper));
		EXPECT_FALSE(Lower.Equals(Upper));
		EXPECT_TRUE(Lower.Equals(Upper, ESearchCase::IgnoreCase));
		EXPECT_NE(Lower.Compare(Upper), 0);
		// Case folding reaches past ASCII: the accented letters match their capitals too.
		EXPECT_TRUE(FString(TEXT("\u00e9t\u00e9")) == FString(TEXT("\u00c9T\u00c9")));
	}

	TEST(String, SearchingDefaultsFollowTheEngine)
	{
		const FString Path(TEXT("/Game/Maps/Level_01"));
		EXPECT_TRUE(Path.StartsWith(TEXT("/game")));
		EXPECT_FALSE(Path.StartsWith(TEXT("/game"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(Path.EndsWith(TEXT("level_01")));
		// Find returns a zero-based index: "/Game/" fills 0 to 5, so "Maps" starts at 6. Searching
		// from the end finds the last slash, at 10.
		EXPECT_EQ(Path.Find(TEXT("maps")), 6);
		EXPECT_EQ(Path.Find(TEXT("maps"), ESearchCase::CaseSensitive), INDEX_NONE);
		EXPECT_EQ(Path.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd), 10);
		EXPECT_TRUE(Path.Contains(TEXT("LEVEL")));
		// An empty prefix doesn't count as a match, unlike in many string libraries.
		EXPECT_FALSE(Path.StartsWith(TEXT("")));

		FString Copy = Path;
		EXPECT_TRUE(Copy.RemoveFromStart(TEXT("/GAME/")));
		EXPECT_TRUE(Copy.RemoveFromEnd(TEXT("_01")));
		EXPECT_EQ(Copy, FString(TEXT("Maps/Level")));

		FString Left, Right;
		// Splitting from the end cuts at the last slash, which goes into neither half.
		EXPECT_TRUE(Path.Split(TEXT("/"), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
		EXPECT_TRUE(Left.Equals(TEXT("/Game/Maps")) && Right.Equals(TEXT("Level_01")));
		EXPECT_TRUE(Path.Replace(TEXT("LEVEL"), TEXT("Map")).Equals(TEXT("/Game/Maps/Map_01")));
	}

	TEST(String, SlicingTrimmingAndParsing)
	{
		const FString Word(TEXT("Pivora"));
		// Left and Right keep the given number of characters, while LeftChop and RightChop drop it
		// from the end and from the start. LeftChop(2) therefore leaves "Pivo" and RightChop(4)
		// leaves "ra". A start past the end or a negative count gives an empty string.
		EXPECT_TRUE(Word.Left(3).Equals(TEXT("Piv")));
		EXPECT_TRUE(Word.LeftChop(2).Equals(TEXT("Pivo")));
		EXPECT_TRUE(Word.Right(2).Equals(TEXT("ra")));
		EXPECT_TRUE(Word.RightChop(4).Equals(TEXT("ra")));
		EXPECT_TRUE(Word.Mid(2, 2).Equals(TEXT("vo")));
		EXPECT_TRUE(Word.Mid(4).Equals(TEXT("ra")));
		EXPECT_TRUE(Word.Mid(10).IsEmpty());
		EXPECT_TRUE(Word.Left(-1).IsEmpty());
		EXPECT_TRUE(FString(TEXT(" \t a b \n")).TrimStartAndEnd().Equals(TEXT("a b")));

		TArray<FString> Parts;
		// With culling, "a,,b," yields a and b. Without it, the gap and the trailing comma each
		// add an empty part, making four. The second call also replaces what the first left in
		// Parts, or Parts[1] would be "b".
		EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), true), 2);
		EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), false), 4);
		EXPECT_TRUE(Parts[1].IsEmpty() && Parts[3].IsEmpty());

		// A whole number keeps one decimal, and negative zero loses its sign.
		EXPECT_TRUE(FString::SanitizeFloat(2.0).Equals(TEXT("2.0")));
		EXPECT_TRUE(FString::SanitizeFloat(1.25).Equals(TEXT("1.25")));
		EXPECT_TRUE(FString::SanitizeFloat(-0.0).Equals(TEXT("0.0")));
		EXPECT_TRUE(FString::FromInt(-12).Equals(TEXT("-12")));
		// Atoi skips leading blanks and stops at the first character that isn't a digit, whereas
		// LexTryParseString fails if anything follows the number.
		EXPECT_EQ(FCString::Atoi(TEXT(" 42abc")), 42);
		EXPECT_FLOAT_EQ(FCString::Atof(TEXT("2.5")), 2.5f);
		EXPECT_TRUE(FCString::ToBool(TEXT("Yes")));
		EXPECT_FALSE(FCString::ToBool(TEXT("off")));
		int32 Parsed = 0;
		EXPECT_TRUE(LexTryParseString(Parsed, TEXT("17")));
		EXPECT_FALSE(LexTryParseString(Parsed, TEXT("17x")));
		EXPECT_EQ(Parsed, 17);
		EXPECT_TRUE(FString(TEXT("Content/Maps")).MatchesWildcard(TEXT("content/*")));
	}

	TEST(String, GrowsAsCharacterBufferWithTerminator)
	{
		FString Text;
		// An empty string stores no characters at all, not even a terminator, yet dereferencing it
		// still gives a readable terminator.
		EXPECT_EQ(Text.GetCharArray().Num(), 0);
		EXPECT_EQ((*Text)[0], 0) << "an empty string is the empty C string";
		Text += TEXT("ab");
		Text.AppendChar(TEXT('c'));
		// Appending a string to itself has to work even when the buffer grows while it is also the
		// source. The six characters and one terminator make the array count 7.
		Text += Text;
		EXPECT_TRUE(Text.Equals(TEXT("abcabc")));
		EXPECT_EQ(Text.GetCharArray().Num(), 7);
		EXPECT_EQ(Text.GetCharArray().Last(), 0);
		EXPECT_TRUE((FString(TEXT("a")) / TEXT("b") / FString(TEXT("c"))).Equals(TEXT("a/b/c")));
	}

	TEST(Name, CaseInsensitiveKeepsEachSpellingAndSplitsNumbers)
	{
		// The spelling that creates this name matters: the lookup below expects the first one, so
		// using the name earlier with other capitals would change its result.
		const FName First(TEXT("CoreTestChannelMain"));
		const FName Second(TEXT("coretestchannelmain"));
		EXPECT_EQ(First, Second);
		EXPECT_EQ(GetTypeHash(First), GetTypeHash(Second));
		EXPECT_TRUE(First.ToString().Equals(TEXT("CoreTestChannelMain"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(Second.ToString().Equals(TEXT("coretestchannelmain"), ESearchCase::CaseSensitive));
		EXPECT_FALSE(First.IsEqual(Second, ENameCase::CaseSensitive));
		// A name only looked up shows the spelling it was made with first.
		EXPECT_TRUE(FName(TEXT("CORETESTCHANNELMAIN"), FNAME_Find)
		                .ToString()
		                .Equals(TEXT("CoreTestChannelMain"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(FName().IsNone());
		EXPECT_EQ(FName(TEXT("none")), NAME_None);
		// FNAME_Find doesn't add a name; an unknown one comes back as None.
		EXPECT_TRUE(FName(TEXT("CoreTestDefinitelyUnknown"), FNAME_Find).IsNone());

		const FName Numbered(TEXT("Camera_3"));
		EXPECT_EQ(Numbered.GetNumber(), NAME_EXTERNAL_TO_INTERNAL(3));
		EXPECT_TRUE(Numbered.GetPlainNameString().Equals(TEXT("Camera")));
		EXPECT_TRUE(Numbered.ToString().Equals(TEXT("Camera_3")));
		// A number with a leading zero stays part of the text, since splitting it off would turn
		// "Camera_03" into "Camera_3" when printed.
		EXPECT_EQ(FName(TEXT("Camera_03")).GetNumber(), NAME_NO_NUMBER_INTERNAL);
		EXPECT_NE(Numbered, FName(TEXT("Camera")));
		EXPECT_TRUE(Numbered == TEXT("CAMERA_3"));
		// An unknown string must not equal None, even though looking it up with FNAME_Find gives
		// None.
		EXPECT_FALSE(FName() == TEXT("CoreTestNotANameAtAll"));
	}

	TEST(Text, KeepsNamespaceKeyAndSource)
	{
		const FText Localized = NSLOCTEXT("PivoraStatus", "Waiting", "Waiting for data");
		EXPECT_TRUE(Localized.ToString().Equals(TEXT("Waiting for data")));
		EXPECT_TRUE(FTextInspector::GetNamespace(Localized).GetValue().Equals(TEXT("PivoraStatus")));
		EXPECT_TRUE(FTextInspector::GetKey(Localized).GetValue().Equals(TEXT("Waiting")));
		// GetKey returns an optional, which is unset for a text made from a plain string.
		EXPECT_FALSE(FTextInspector::GetKey(FText::FromString(TEXT("x"))).IsSet());
		EXPECT_TRUE(FText::GetEmpty().IsEmpty());
		EXPECT_TRUE(FText::AsNumber(2.5f).ToString().Equals(TEXT("2.5")));
	}

	TEST(StringConv, AnsiUtf8AndBack)
	{
		const TCHAR* Mixed = TEXT("Caf\u00e9 \u20ac");
		// Writing ANSI replaces each character outside ASCII with one question mark, while reading
		// ANSI below widens the byte 0xE9 to the character with that code.
		EXPECT_STREQ(TCHAR_TO_ANSI(Mixed), "Caf? ?");
		EXPECT_STREQ(TCHAR_TO_UTF8(Mixed), "Caf\xc3\xa9 \xe2\x82\xac");
		EXPECT_TRUE(FString(UTF8_TO_TCHAR("Caf\xc3\xa9 \xe2\x82\xac")).Equals(Mixed, ESearchCase::CaseSensitive));
		EXPECT_TRUE(FString(ANSI_TO_TCHAR("\xe9")).Equals(TEXT("\u00e9"), ESearchCase::CaseSensitive));
		EXPECT_TRUE(FString(UTF8_TO_TCHAR("bad\xff")).Equals(TEXT("bad?"), ESearchCase::CaseSensitive));
		// A named converter keeps its buffer alive for both checks. The character lies outside the
		// 16-bit range, so it takes four UTF-8 bytes and comes back as a surrogate pair of two
		// TCHARs.
		const FTCHARToUTF8 Converted(TEXT("\U0001F600"));
		EXPECT_EQ(Converted.Length(), 4);
		EXPECT_EQ(FString(UTF8_TO_TCHAR(Converted.Get())).Len(), 2);
		// A null pointer passes through the conversion as null instead of becoming an empty
		// string.
		EXPECT_EQ(StringCast<ANSICHAR>(static_cast<const TCHAR*>(nullptr)).Get(), nullptr);
	}
} // namespace
