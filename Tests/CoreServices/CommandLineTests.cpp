// The command line and the parsing of switches and values in it.

#include "CoreMinimal.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// The tests for values and switches share this line. It mixes quoted values, a comma, a slash
	// switch and a quoted "-game", so changing one part can affect several checks.
	const TCHAR* const Line = TEXT("Demo.uproject /Game/Maps/Main -game -Frames=120 -ratio=0.5 -abslog=\"/tmp/a "
	                               "log.txt\" -name=first,second -neg=-7 /D3D12 -notgame -x=\"-game\"");

	TEST(ParseTest, Values)
	{
		FString Text;
		// A quoted value runs to its closing quote, spaces included, and comes back without the
		// quotes.
		EXPECT_TRUE(FParse::Value(Line, TEXT("-abslog="), Text));
		EXPECT_EQ(ToUtf8(Text), "/tmp/a log.txt");
		// By default an unquoted value also ends at a comma. Passing false as the last argument
		// reads on through it.
		EXPECT_TRUE(FParse::Value(Line, TEXT("-name="), Text));
		EXPECT_EQ(ToUtf8(Text), "first");
		EXPECT_TRUE(FParse::Value(Line, TEXT("-name="), Text, false));
		EXPECT_EQ(ToUtf8(Text), "first,second");
		EXPECT_FALSE(FParse::Value(Line, TEXT("-missing="), Text));

		int32 Frames = 0;
		EXPECT_TRUE(FParse::Value(Line, TEXT("-frames="), Frames)) << "matches without regard to case";
		EXPECT_EQ(Frames, 120);
		uint32 Unsigned = 0;
		EXPECT_TRUE(FParse::Value(Line, TEXT("-frames="), Unsigned));
		EXPECT_EQ(Unsigned, 120u);
		int32 Negative = 0;
		EXPECT_TRUE(FParse::Value(Line, TEXT("-neg="), Negative));
		EXPECT_EQ(Negative, -7);
		float Ratio = 0;
		EXPECT_TRUE(FParse::Value(Line, TEXT("-ratio="), Ratio));
		EXPECT_FLOAT_EQ(Ratio, 0.5f);
	}

	TEST(ParseTest, Params)
	{
		// A switch has to match as a whole word, so -notgame doesn't stand in for -game, and
		// letter case is ignored.
		EXPECT_TRUE(FParse::Param(Line, TEXT("game")));
		EXPECT_TRUE(FParse::Param(Line, TEXT("GAME")));
		EXPECT_TRUE(FParse::Param(Line, TEXT("d3d12"))) << "a slash marks a switch too";
		EXPECT_TRUE(FParse::Param(Line, TEXT("notgame")));
		EXPECT_FALSE(FParse::Param(Line, TEXT("d3d11")));
		EXPECT_FALSE(FParse::Param(Line, TEXT("frames"))) << "-Frames=120 is a value, not the switch";
		EXPECT_FALSE(FParse::Param(TEXT("-x=\"-only\""), TEXT("only"))) << "quoted text holds no switch";
		// The dash must start the text or follow a separator; one in the middle of a word marks no
		// switch.
		EXPECT_FALSE(FParse::Param(TEXT("x-game"), TEXT("game")));
		EXPECT_TRUE(FParse::Param(TEXT("-game"), TEXT("game")));
		EXPECT_FALSE(FParse::Param(TEXT(""), TEXT("game")));
	}

	TEST(ParseTest, Tokens)
	{
		// Each Token call moves Stream past what it has read, so the calls below depend on their
		// order.
		const TCHAR* Stream = TEXT("  first \"second part\" \"with \\\"escape\\\"\" -abslog=\"a b/run.log\" last");
		EXPECT_EQ(ToUtf8(FParse::Token(Stream, false)), "first");
		EXPECT_EQ(ToUtf8(FParse::Token(Stream, false)), "second part");
		// With escapes enabled, \" inside a quoted token becomes a plain quote instead of ending
		// it.
		EXPECT_EQ(ToUtf8(FParse::Token(Stream, true)), "with \"escape\"");
		EXPECT_EQ(ToUtf8(FParse::Token(Stream, false)), "-abslog=\"a b/run.log\"")
		    << "a quoted value stays in its switch";
		FString Token;
		// This overload reports whether a token was found, so it returns false once the stream is
		// used up.
		EXPECT_TRUE(FParse::Token(Stream, Token, false));
		EXPECT_EQ(ToUtf8(Token), "last");
		EXPECT_FALSE(FParse::Token(Stream, Token, false));
	}

	TEST(CommandLineTest, SetAppendGet)
	{
		FCommandLine::Set(TEXT("Demo.uproject -game"));
		// Append adds the text exactly as given, so the caller supplies the leading space. The
		// command line is process-wide and stays set after this test.
		FCommandLine::Append(TEXT(" -frames=3"));
		EXPECT_EQ(ToUtf8(FCommandLine::Get()), "Demo.uproject -game -frames=3");
		EXPECT_TRUE(FCommandLine::IsInitialized());
		int32 Frames = 0;
		EXPECT_TRUE(FParse::Value(FCommandLine::Get(), TEXT("-frames="), Frames));
		EXPECT_EQ(Frames, 3);
	}
} // namespace
