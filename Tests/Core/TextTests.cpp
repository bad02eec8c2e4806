// Localised texts: the namespace and key a text was made with, and FText::Format's arguments.

#include "CoreMinimal.h"
#include "Internationalization/Internationalization.h"

#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

// LOCTEXT takes its namespace from this macro, so it must be defined before the first use. It is
// undefined at the end so that it can't leak into other code.
#define LOCTEXT_NAMESPACE "TextTests"

namespace
{
	TEST(LocalisedText, MacrosKeepNamespaceKeyAndSourceAndPlainTextsHaveNone)
	{
		const FText Local = LOCTEXT("Greeting", "Hello");
		// The key may hold a line break, which must come back unchanged.
		const FText Named = NSLOCTEXT("Other", "Force\nVisible", "Force\nVisible");
		EXPECT_EQ(FTextInspector::GetNamespace(Local).GetValue(), TEXT("TextTests"));
		EXPECT_EQ(FTextInspector::GetKey(Local).GetValue(), TEXT("Greeting"));
		EXPECT_EQ(Local.ToString(), TEXT("Hello"));
		EXPECT_EQ(FTextInspector::GetNamespace(Named).GetValue(), TEXT("Other"));
		EXPECT_EQ(FTextInspector::GetKey(Named).GetValue(), TEXT("Force\nVisible"));

		// EqualTo compares the displayed strings, so a plain "Hello" equals the localised one.
		// IdenticalTo also looks at where a text comes from, so the two aren't identical.
		for (const FText& Plain : {FText::FromString(TEXT("Hello")), FText::FromName(TEXT("Hello"))})
		{
			EXPECT_EQ(Plain.ToString(), TEXT("Hello"));
			EXPECT_FALSE(FTextInspector::GetKey(Plain).IsSet());
			EXPECT_TRUE(Plain.EqualTo(Local));
			EXPECT_FALSE(Plain.IdenticalTo(Local));
		}
		EXPECT_EQ(FText::FromString(TEXT("fog")).CompareToCaseIgnored(FText::FromString(TEXT("Fog"))), 0);
		EXPECT_LT(FText::FromString(TEXT("bloom")).CompareToCaseIgnored(FText::FromString(TEXT("Fog"))), 0);
		// With case respected, the order follows character codes: lower-case b (0x62) sorts after
		// capital F (0x46). Ignoring case, b comes before f, which reverses the result.
		EXPECT_GT(FText::FromString(TEXT("bloom")).CompareTo(FText::FromString(TEXT("Fog"))), 0);
	}

	TEST(LocalisedText, FormatFillsOrderedAndNamedArguments)
	{
		const FText Pattern = LOCTEXT("ChangeVisibility", "Change visibility of object on channel {0}");
		const FText Formatted = FText::Format(Pattern, FText::FromString(TEXT("CameraActor_2")));
		EXPECT_EQ(Formatted.ToString(), TEXT("Change visibility of object on channel CameraActor_2"));
		EXPECT_FALSE(FTextInspector::GetKey(Formatted).IsSet()) << "a formatted text is not the pattern's entry";

		struct FCase
		{
			const TCHAR* Pattern;
			const TCHAR* Expected;
		};
		// Argument 0 is "a" and argument 1 is the number 7. A placeholder without a matching
		// argument stays as written, a backtick makes the next brace or backtick literal, and an
		// unclosed brace is plain text.
		const FCase Cases[] = {
		    {TEXT("{1}-{0}-{1}"), TEXT("7-a-7")},
		    {TEXT("{2} and {x} stay"), TEXT("{2} and {x} stay")},
		    {TEXT("`{0} is literal, `` is a backtick"), TEXT("{0} is literal, ` is a backtick")},
		    {TEXT("open {0"), TEXT("open {0")},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(FText::Format(FTextFormat::FromString(Case.Pattern), FText::FromString(TEXT("a")), 7).ToString(),
			          Case.Expected)
			    << PivoraTest::ToUtf8(Case.Pattern);
		}

		// Both {Camera} and {camera} find the same entry, the float 2.5 prints without padding,
		// and {Missing} keeps its braces because no argument has that name.
		FFormatNamedArguments Named;
		Named.Add(TEXT("Camera"), FText::FromString(TEXT("Cam")));
		Named.Add(TEXT("Count"), 2.5f);
		EXPECT_EQ(
		    FText::Format(FTextFormat::FromString(TEXT("{Camera} x{Count} {camera} {Missing}")), Named).ToString(),
		    TEXT("Cam x2.5 Cam {Missing}"))
		    << "argument names compare without regard to case";
	}
} // namespace

#undef LOCTEXT_NAMESPACE
