// The viewport's text file: what it says the widgets on screen show, and when it writes a block.

#include "TestUserWidget.h"

#include "Blueprint/GameViewportWidgets.h"
#include "Blueprint/ViewportTextLog.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
	std::string ToUtf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	// Binary mode keeps the bytes as they are on disk, so the comparisons see exactly what was
	// written. A file that cannot be opened reads as an empty string.
	std::string ReadFile(const std::filesystem::path& Path)
	{
		std::ifstream Stream(Path, std::ios::binary);
		std::ostringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	}

	/** A folder of the test's own, removed with everything in it. */
	struct FTempFolder
	{
		FTempFolder()
		{
			std::string Template = (std::filesystem::temp_directory_path() / "viewport-text-XXXXXX").string();
			// mkdtemp overwrites the six trailing X's in place, which is why the template is a
			// local string that can be modified and not a literal.
			Path = mkdtemp(Template.data());
		}
		~FTempFolder() { std::filesystem::remove_all(Path); }
		std::filesystem::path Path;
	};

	// The block is constructed in Widget's tree but hung under Panel, and Panel may be attached
	// later, as the test does with the columns inside its borders. The block is returned so that a
	// test can go on changing it.
	UTextBlock* AddText(UTestUserWidget* Widget, UPanelWidget* Panel, const TCHAR* Text, FLinearColor Color)
	{
		UTextBlock* Block = Widget->WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass());
		Block->SetText(FText::FromString(Text));
		Block->SetColorAndOpacity(FSlateColor(Color));
		Panel->AddChild(Block);
		return Block;
	}

	/** A widget in the viewport whose tree is a column of text blocks; it leaves the viewport with the test. */
	struct FScreenWidget
	{
		FScreenWidget(const TCHAR* Name, int32 ZOrder)
		{
			// The name given here is what the log prints as the widget's heading, for example
			// "Bottom at ...".
			Widget = CreateWidget<UTestUserWidget>(GetTransientPackage(), UTestUserWidget::StaticClass(), Name);
			Column = Widget->WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
			Widget->WidgetTree->RootWidget = Column;
			Widget->AddToViewport(ZOrder);
		}
		// Without this the widget would stay on screen after its test, and the tests that expect
		// "(no widgets)" would depend on the order they run in.
		~FScreenWidget() { Widget->RemoveFromParent(); }

		UTestUserWidget* Widget;
		UVerticalBox* Column;
	};

	TEST(ViewportText, ListsTheTextThatCanBeSeenWidgetByWidgetInZOrder)
	{
		// Checked before either widget exists: an empty viewport still gives a line of its own,
		// not an empty string.
		EXPECT_EQ(ToUtf8(FViewportTextLog::DescribeViewport()), "  (no widgets)\n");

		// Top is made first but has the higher Z order, so listing Bottom before Top can come from
		// the Z order but not from the order of creation.
		FScreenWidget Top(TEXT("Top"), 5);
		FScreenWidget Bottom(TEXT("Bottom"), 0);
		Bottom.Widget->SetPositionInViewport(FVector2D(10.0f, 20.0f));
		// A quote, a line break and a backslash in one text. Each must come out escaped, so that a
		// block of text stays on one line of the file.
		AddText(Bottom.Widget, Bottom.Column, TEXT("Say \"hi\"\nnext\\line"), FLinearColor(1.0f, 0.5f, 0.0f));
		AddText(Bottom.Widget, Bottom.Column, TEXT("hidden"), FLinearColor::Red)
		    ->SetVisibility(ESlateVisibility::Hidden);
		// An empty text that is visible is still listed, as "" with its colour, unlike the hidden
		// one above.
		AddText(Bottom.Widget, Bottom.Column, TEXT(""), FLinearColor::White);

		// A panel that cannot be seen hides what it holds, however visible that is itself.
		UBorder* Collapsed = Bottom.Widget->WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass());
		Collapsed->SetVisibility(ESlateVisibility::Collapsed);
		Bottom.Column->AddChild(Collapsed);
		UBorder* Transparent = Bottom.Widget->WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass());
		// The second way to hide a subtree: the border's visibility is left alone and its opacity
		// is zero.
		Transparent->SetRenderOpacity(0.0f);
		Bottom.Column->AddChild(Transparent);
		UVerticalBox* Inner = Bottom.Widget->WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
		AddText(Bottom.Widget, Inner, TEXT("inside a collapsed border"), FLinearColor::White);
		// The column joins the tree here, when its text is already in it. The text keeps its own
		// default visibility, so its absence from the output is the border's doing.
		Collapsed->SetContent(Inner);
		UVerticalBox* Faded = Bottom.Widget->WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
		AddText(Bottom.Widget, Faded, TEXT("inside a transparent border"), FLinearColor::White);
		Transparent->SetContent(Faded);

		// A user widget inside another shows its own tree's text in place.
		UTestUserWidget* Nested =
		    Top.Widget->WidgetTree->ConstructWidget<UTestUserWidget>(UTestUserWidget::StaticClass());
		UVerticalBox* NestedColumn = Nested->WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
		// The nested widget has a tree of its own, and its text is reached through this root.
		Nested->WidgetTree->RootWidget = NestedColumn;
		AddText(Top.Widget, Top.Column, TEXT("before"), FLinearColor::Green);
		// Added between "before" and "after", so the expected order shows that the nested text is
		// written at the widget's place among its siblings and gets no heading.
		Top.Column->AddChild(Nested);
		AddText(Nested, NestedColumn, TEXT("nested"), FLinearColor::Blue);
		AddText(Top.Widget, Top.Column, TEXT("after"), FLinearColor::Green);

		// Two spaces lead a widget's line and four a text's line, and positions have three
		// decimals. Top was given no position and reads as zero. Of Bottom's five children just
		// the escaped text and the empty one appear.
		EXPECT_EQ(ToUtf8(FViewportTextLog::DescribeViewport()), "  Bottom at X=10.000 Y=20.000\n"
		                                                        "    \"Say \\\"hi\\\"\\nnext\\\\line\" orange\n"
		                                                        "    \"\" white\n"
		                                                        "  Top at X=0.000 Y=0.000\n"
		                                                        "    \"before\" green\n"
		                                                        "    \"nested\" blue\n"
		                                                        "    \"after\" green\n");

		// rfind with position 0 can match at the very start alone, so a result of 0 means the
		// description begins with this text. Top's heading directly after Bottom's leaves no room
		// for a text line between them.
		Bottom.Widget->SetVisibility(ESlateVisibility::Collapsed);
		EXPECT_EQ(ToUtf8(FViewportTextLog::DescribeViewport()).rfind("  Bottom at X=10.000 Y=20.000\n  Top at", 0), 0u)
		    << "a collapsed widget is listed without its text";
	}

	TEST(ViewportText, ColoursAreNamedWhenKnownAndWrittenAsLinearColoursOtherwise)
	{
		struct FCase
		{
			FSlateColor Color;
			const char* Expected;
		};
		// A name needs all four components to match: red at half alpha and orange with 0.25 for
		// 0.5 are both written out in numbers. The last two cases carry no colour of their own,
		// and both read "foreground".
		const FCase Cases[] = {
		    {FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)), "white"},
		    {FSlateColor(FLinearColor(1.0f, 0.0f, 0.0f, 1.0f)), "red"},
		    {FSlateColor(FLinearColor(0.0f, 1.0f, 0.0f, 1.0f)), "green"},
		    {FSlateColor(FLinearColor(1.0f, 0.5f, 0.0f, 1.0f)), "orange"},
		    {FSlateColor(FLinearColor(1.0f, 0.0f, 0.0f, 0.5f)), "(R=1.000000,G=0.000000,B=0.000000,A=0.500000)"},
		    {FSlateColor(FLinearColor(1.0f, 0.25f, 0.0f, 1.0f)), "(R=1.000000,G=0.250000,B=0.000000,A=1.000000)"},
		    {FSlateColor(), "foreground"},
		    {FSlateColor::UseSubduedForeground(), "foreground"},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(ToUtf8(FViewportTextLog::DescribeColor(Case.Color)), Case.Expected);
		}
	}

	TEST(ViewportText, FileGetsABlockForTheFirstFrameEachChangeAndTheExit)
	{
		// Declared before Log, so it is destroyed after it and the folder outlives the log that
		// writes into it.
		FTempFolder Temp;
		const std::filesystem::path File = Temp.Path / "out" / "viewport.txt";
		std::filesystem::create_directories(File.parent_path());
		// The temporary stream closes at the end of the statement, so the old line is on disk
		// before Open. It is missing from the expected text, so Open has to replace the contents
		// and not append to them.
		std::ofstream(File) << "left from an earlier run\n";

		FViewportTextLog Log;
		ASSERT_TRUE(Log.Open(UTF8_TO_TCHAR(File.string().c_str())));
		// The first frame gets a block even with nothing on screen. Frame 1 looks the same and
		// gets none.
		Log.CaptureFrame(0);
		Log.CaptureFrame(1);
		FScreenWidget Screen(TEXT("Overlay"), 0);
		UTextBlock* Line = AddText(Screen.Widget, Screen.Column, TEXT("Waiting"), FLinearColor(1.0f, 0.5f, 0.0f));
		Log.CaptureFrame(2);
		Log.CaptureFrame(3);
		// The text stays "Waiting" and just the colour changes, which is enough for a new block at
		// frame 4.
		Line->SetColorAndOpacity(FSlateColor(FLinearColor::Green));
		Log.CaptureFrame(4);
		// The exit block is written although nothing changed since frame 4. The argument is a
		// count, not an index: frames 0 to 4 make 5.
		Log.CaptureExit(5);
		// A change after the exit: were the log still capturing, the next call would add a "frame
		// 6" block.
		Line->SetText(FText::FromString(TEXT("after exit")));
		Log.CaptureFrame(6);
		EXPECT_FALSE(Log.IsOpen());

		// Read while Log is still in scope, so the blocks must have reached the disk without help
		// from its destructor.
		EXPECT_EQ(ReadFile(File), "frame 0\n"
		                          "  (no widgets)\n"
		                          "frame 2\n"
		                          "  Overlay at X=0.000 Y=0.000\n"
		                          "    \"Waiting\" orange\n"
		                          "frame 4\n"
		                          "  Overlay at X=0.000 Y=0.000\n"
		                          "    \"Waiting\" green\n"
		                          "exit after 5 frames\n"
		                          "  Overlay at X=0.000 Y=0.000\n"
		                          "    \"Waiting\" green\n");
	}

	TEST(ViewportText, AFileThatCannotBeWrittenIsReportedAndNothingIsCaptured)
	{
		FTempFolder Temp;
		// A plain file where a folder is needed makes the open fail for any user, which a folder
		// without write permission would not do for root.
		const std::filesystem::path NotAFolder = Temp.Path / "plain";
		std::ofstream(NotAFolder) << "a file, not a folder\n";

		FViewportTextLog Log;
		EXPECT_FALSE(Log.Open(UTF8_TO_TCHAR((NotAFolder / "viewport.txt").string().c_str())));
		EXPECT_FALSE(Log.IsOpen());
		// Captures after a failed Open must pass without effect, so a caller need not check IsOpen
		// before each one.
		Log.CaptureFrame(0);
		Log.CaptureExit(1);
		EXPECT_FALSE(std::filesystem::exists(NotAFolder / "viewport.txt"));
	}
} // namespace
