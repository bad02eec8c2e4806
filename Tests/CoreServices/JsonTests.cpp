// The JSON reader, the object model and the writer: invalid text fails with a message and never crashes; values read
// back as written.

#include "CoreMinimal.h"
#include "Serialization/JsonSerializer.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// Feeds text to the JSON reader and checks the outcome: a refusal with a message, fields read
	// through the object model, or written text that parses back equal. The tests share this
	// helper, which makes a reader over the string, deserializes it and then copies the reader's
	// message, so that a caller gets result and reason together. The message has to be fetched
	// after Deserialize, since parsing is what produces it. The target is an object, so a root
	// array counts as a failure.
	bool Parse(const FString& Text, TSharedPtr<FJsonObject>& Object, FString& Error)
	{
		const TSharedRef<TJsonReader<>> Reader = TJsonReaderFactory<>::Create(Text);
		const bool bParsed = FJsonSerializer::Deserialize(Reader, Object);
		Error = Reader->GetErrorMessage();
		return bParsed;
	}

	TEST(JsonTest, InvalidTextFailsWithAMessage)
	{
		// Some entries are less obvious than the rest. The tab entry holds a raw control
		// character, which JSON allows in a string only in escaped form. 1e999 is correct grammar
		// but too large for a double. The last two begin with a complete object, so the reader has
		// to look for leftover text after it.
		const char* const Cases[] = {
		    "",
		    "   ",
		    "{",
		    "{\"a\":}",
		    "{\"a\" 1}",
		    "{\"a\":1,}",
		    "{a:1}",
		    "[1,2]",
		    "{\"a\":[1,]}",
		    "{\"a\":tru}",
		    "{\"a\":\"unterminated}",
		    "{\"a\":\"bad \\x escape\"}",
		    "{\"a\":\"\\u12G4\"}",
		    "{\"a\":\"tab\there\"}",
		    "{\"a\":01}",
		    "{\"a\":1.}",
		    "{\"a\":-}",
		    "{\"a\":1e}",
		    "{\"a\":NaN}",
		    "{\"a\":1e999}",
		    "{\"a\":1} trailing",
		    "{} {}",
		};
		for (const char* Case : Cases)
		{
			SCOPED_TRACE(Case);
			TSharedPtr<FJsonObject> Object;
			FString Error;
			EXPECT_FALSE(Parse(FromUtf8(Case), Object, Error));
			EXPECT_FALSE(Error.IsEmpty());
		}
		TSharedPtr<FJsonObject> Object;
		FString Error;
		EXPECT_FALSE(Parse(TEXT("{\n  \"a\": ?\n}"), Object, Error));
		EXPECT_NE(ToUtf8(Error).find("Line: 2"), std::string::npos) << ToUtf8(Error);
	}

	TEST(JsonTest, DeepNestingIsRefusedWithoutOverflowingTheStack)
	{
		// The brackets balance, so depth is the only ground for refusal. A reader that made one
		// nested call per bracket without a limit would need 200,000 stack frames here.
		const std::string Deep = "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
		TSharedPtr<FJsonObject> Object;
		FString Error;
		EXPECT_FALSE(Parse(FromUtf8(Deep), Object, Error));
		EXPECT_NE(ToUtf8(Error).find("nested too deeply"), std::string::npos);

		// Guards the other side of the limit: 500 arrays within the root object must still parse.
		const std::string Allowed = "{\"a\":" + std::string(500, '[') + std::string(500, ']') + "}";
		EXPECT_TRUE(Parse(FromUtf8(Allowed), Object, Error)) << ToUtf8(Error);
	}

	TEST(JsonTest, FieldsReadAsTheEngineReadsThem)
	{
		TSharedPtr<FJsonObject> Object;
		FString Error;
		ASSERT_TRUE(Parse(FromUtf8(R"( {"FileVersion": 3, "Name": "caf\u00e9 \ud83c\udfa5 \"q\" \\ \/", "Enabled": true,
			"Ratio": -1.5e2, "Modules": [{"Name": "Pivora"}, {"Name": "PivoraEditor"}], "Nested": {"x": null},
			"Number": "12", "Name": "last wins"} )"),
		                  Object, Error))
		    << ToUtf8(Error);

		EXPECT_TRUE(Object->HasField(TEXT("fileversion"))) << "field names ignore case, as FString keys do";
		EXPECT_EQ(Object->GetNumberField(TEXT("FileVersion")), 3.0);
		int32 Version = 0;
		EXPECT_TRUE(Object->TryGetNumberField(TEXT("FileVersion"), Version));
		EXPECT_EQ(Version, 3);
		EXPECT_EQ(ToUtf8(Object->GetStringField(TEXT("Name"))), "last wins");
		EXPECT_TRUE(Object->GetBoolField(TEXT("Enabled")));
		// -1.5e2 is -1.5 times 100.
		EXPECT_EQ(Object->GetNumberField(TEXT("Ratio")), -150.0);
		EXPECT_EQ(Object->GetArrayField(TEXT("Modules")).Num(), 2);
		EXPECT_EQ(ToUtf8(Object->GetArrayField(TEXT("Modules"))[1]->AsObject()->GetStringField(TEXT("Name"))),
		          "PivoraEditor");
		// The function hands out a pointer to a shared pointer, hence the double dereference. A
		// field holding null is still present, so TryGetField finds x.
		const TSharedPtr<FJsonObject>* Nested = nullptr;
		ASSERT_TRUE(Object->TryGetObjectField(TEXT("Nested"), Nested));
		EXPECT_TRUE((*Nested)->TryGetField(TEXT("x"))->IsNull());
		double Number = 0;
		EXPECT_TRUE(Object->TryGetNumberField(TEXT("Number"), Number)) << "a numeric string reads as a number";
		EXPECT_EQ(Number, 12.0);

		// The capture begins only here, so the errors counted below come from the calls that
		// follow.
		FLogCapture Log;
		FString Missing;
		EXPECT_FALSE(Object->TryGetStringField(TEXT("Missing"), Missing));
		const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
		EXPECT_FALSE(Object->TryGetArrayField(TEXT("Enabled"), Array));
		EXPECT_TRUE(Log.Texts("LogJson", ELogVerbosity::Error).empty()) << "TryGet functions stay quiet";
		// The Get functions answer a bad read with an empty array or object and log an error,
		// which is why a field can be read straight from the result for Ratio, a number.
		EXPECT_EQ(Object->GetArrayField(TEXT("Missing")).Num(), 0);
		EXPECT_EQ(ToUtf8(Object->GetObjectField(TEXT("Ratio"))->GetStringField(TEXT("x"))), "");
		EXPECT_EQ(Object->GetArrayField(TEXT("Name")).Num(), 0);
		// Missing is absent, Ratio is no object and Name is no array, so at least three errors are
		// due. The bound is open because reading x from the empty object may log as well.
		EXPECT_GE(Log.Texts("LogJson", ELogVerbosity::Error).size(), 3u);

		// The second Name replaced the escaped one above, so the escapes are checked in an object
		// of their own. The pair d83c dfa5 joins into the single character U+1F3A5, which is four
		// bytes in UTF-8.
		TSharedPtr<FJsonObject> Escapes;
		ASSERT_TRUE(Parse(FromUtf8(R"({"s":"caf\u00e9 \ud83c\udfa5 \"q\" \\ \/"})"), Escapes, Error));
		EXPECT_EQ(ToUtf8(Escapes->GetStringField(TEXT("s"))), "caf\xC3\xA9 \xF0\x9F\x8E\xA5 \"q\" \\ /");
	}

	TEST(JsonTest, WrittenTextReadsBackTheSame)
	{
		TSharedRef<FJsonObject> Object = MakeShared<FJsonObject>();
		// Covers what the writer must escape: a line break, quotes, a backslash, a tab and the
		// control character 1, next to a letter outside ASCII.
		Object->SetStringField(TEXT("Text"), FromUtf8("line\nbreak \"quoted\" \\ tab\t \x01 \xC3\xA9"));
		Object->SetNumberField(TEXT("Whole"), 3);
		Object->SetNumberField(TEXT("Fraction"), 0.1);
		Object->SetBoolField(TEXT("Flag"), false);
		TArray<TSharedPtr<FJsonValue>> Items;
		Items.Add(MakeShared<FJsonValueNumber>(-2.5));
		Items.Add(MakeShared<FJsonValueNull>());
		Object->SetArrayField(TEXT("Items"), Items);
		TSharedPtr<FJsonObject> Inner = MakeShared<FJsonObject>();
		Inner->SetStringField(TEXT("Name"), TEXT("inner"));
		Object->SetObjectField(TEXT("Inner"), Inner);

		FString Pretty;
		ASSERT_TRUE(FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&Pretty)));
		FString Condensed;
		ASSERT_TRUE(FJsonSerializer::Serialize(
		    Object, TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Condensed)));
		// The pretty form indents by one tab per level and puts a space after the colon; the
		// condensed form has neither. Whole numbers carry no decimal point, and 0.1 is written in
		// its short form.
		EXPECT_NE(ToUtf8(Pretty).find("\n\t\"Whole\": 3,"), std::string::npos) << ToUtf8(Pretty);
		EXPECT_NE(ToUtf8(Condensed).find("\"Fraction\":0.1,"), std::string::npos) << ToUtf8(Condensed);

		for (const FString& Text : {Pretty, Condensed})
		{
			TSharedPtr<FJsonObject> Back;
			FString Error;
			ASSERT_TRUE(Parse(Text, Back, Error)) << ToUtf8(Error) << ToUtf8(Text);
			// The objects are wrapped as values because the comparison takes values.
			EXPECT_TRUE(FJsonValue::CompareEqual(FJsonValueObject(Object), FJsonValueObject(Back)));
		}
	}
} // namespace
