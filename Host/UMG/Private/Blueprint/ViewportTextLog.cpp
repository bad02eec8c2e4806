/*
 * Writes the visible texts of the viewport's widgets to a file, as a block per change. Open starts
 * the file, CaptureFrame adds a block when the description differs from the last one written, and
 * CaptureExit adds a final block and closes. File doubles as the state: while it is null, captures
 * do nothing, which is also how a failed write ends the log.
 */
#include "Blueprint/ViewportTextLog.h"

#include "Blueprint/GameViewportWidgets.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/PanelWidget.h"
#include "Components/TextBlock.h"
#include "UMGLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace
{
	// Escapes quotes, backslashes, line breaks and tabs, so that a text always stays on one line
	// of the log and its end can be told from a quote inside it.
	FString QuoteText(const FString& Text)
	{
		FString Quoted = TEXT("\"");
		for (const TCHAR Character : Text)
		{
			switch (Character)
			{
			case '"':
				Quoted += TEXT("\\\"");
				break;
			case '\\':
				Quoted += TEXT("\\\\");
				break;
			case '\n':
				Quoted += TEXT("\\n");
				break;
			case '\r':
				Quoted += TEXT("\\r");
				break;
			case '\t':
				Quoted += TEXT("\\t");
				break;
			default:
				Quoted.AppendChar(Character);
			}
		}
		return Quoted + TEXT("\"");
	}

	/** The text lines of Widget and the widgets inside it; nothing when it cannot be seen. */
	void DescribeWidget(const UWidget* Widget, FString& Out)
	{
		// Returning before the recursion hides everything inside as well: a text in a collapsed
		// panel is not listed, whatever its own visibility.
		if (Widget == nullptr || !Widget->IsVisible() || Widget->GetRenderOpacity() <= 0.0f)
		{
			return;
		}
		if (const UTextBlock* Text = Cast<UTextBlock>(Widget))
		{
			Out += FString::Printf(TEXT("    %s %s\n"), *QuoteText(Text->GetText().ToString()),
			                       *FViewportTextLog::DescribeColor(Text->ColorAndOpacity));
		}
		else if (const UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			// A user widget keeps its content in its own tree, so the walk goes on from that
			// tree's root.
			if (User->WidgetTree != nullptr)
			{
				DescribeWidget(User->WidgetTree->RootWidget, Out);
			}
		}
		else if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
			{
				DescribeWidget(Panel->GetChildAt(Index), Out);
			}
		}
	}
} // namespace

FViewportTextLog::~FViewportTextLog()
{
	Close();
}

FString FViewportTextLog::DescribeViewport()
{
	const TArray<UUserWidget*> Widgets = FGameViewportWidgets::GetWidgets();
	if (Widgets.Num() == 0)
	{
		return TEXT("  (no widgets)\n");
	}
	FString Body;
	for (const UUserWidget* Widget : Widgets)
	{
		// The name line is written before the visibility test in DescribeWidget, so a hidden user
		// widget still shows up here, just without texts.
		Body += FString::Printf(TEXT("  %s at %s\n"), *Widget->GetName(), *Widget->GetPositionInViewport().ToString());
		DescribeWidget(Widget, Body);
	}
	return Body;
}

FString FViewportTextLog::DescribeColor(const FSlateColor& Color)
{
	if (!Color.IsColorSpecified())
	{
		return TEXT("foreground");
	}
	struct FNamedColor
	{
		const TCHAR* Name;
		FLinearColor Color;
	};
	// These colours have an alpha of 1, the default of FLinearColor.
	static const FNamedColor Known[] = {
	    {TEXT("white"), FLinearColor(1.0f, 1.0f, 1.0f)},   {TEXT("black"), FLinearColor(0.0f, 0.0f, 0.0f)},
	    {TEXT("gray"), FLinearColor(0.5f, 0.5f, 0.5f)},    {TEXT("red"), FLinearColor(1.0f, 0.0f, 0.0f)},
	    {TEXT("green"), FLinearColor(0.0f, 1.0f, 0.0f)},   {TEXT("blue"), FLinearColor(0.0f, 0.0f, 1.0f)},
	    {TEXT("yellow"), FLinearColor(1.0f, 1.0f, 0.0f)},  {TEXT("cyan"), FLinearColor(0.0f, 1.0f, 1.0f)},
	    {TEXT("magenta"), FLinearColor(1.0f, 0.0f, 1.0f)}, {TEXT("orange"), FLinearColor(1.0f, 0.5f, 0.0f)},
	};
	const FLinearColor Specified = Color.GetSpecifiedColor();
	for (const FNamedColor& Entry : Known)
	{
		// The match is exact and includes alpha: white at alpha 0.5 is not "white" and is printed
		// by its components.
		if (Specified == Entry.Color)
		{
			return Entry.Name;
		}
	}
	return Specified.ToString();
}

bool FViewportTextLog::Open(const FString& InFilename)
{
	// Allows reopening: an earlier file is closed and its last body forgotten, so the first
	// capture always writes.
	Close();
	Filename = InFilename;
	LastBody.Empty();
	bWroteBlock = false;

	const std::filesystem::path Path(TCHAR_TO_UTF8(*Filename));
	std::error_code Ignored;
	// The error is not reported here because a missing directory makes the fopen below fail, and
	// that is logged.
	if (Path.has_parent_path())
	{
		std::filesystem::create_directories(Path.parent_path(), Ignored);
	}
	// Truncates an existing file; binary mode keeps line ends as a plain \n.
	File = std::fopen(Path.c_str(), "wb");
	if (File == nullptr)
	{
		UE_LOG(LogUMG, Error, TEXT("Cannot write the viewport text file '%s': %s"), *Filename,
		       UTF8_TO_TCHAR(std::strerror(errno)));
		return false;
	}
	return true;
}

void FViewportTextLog::CaptureFrame(uint64 FrameNumber)
{
	if (File == nullptr)
	{
		return;
	}
	FString Body = DescribeViewport();
	// If frames 1 to 3 look alike and frame 4 differs, only frames 1 and 4 get a block.
	if (bWroteBlock && Body == LastBody)
	{
		return;
	}
	Append(FString::Printf(TEXT("frame %llu"), FrameNumber), Body);
	// Moved only after Append has used Body.
	LastBody = MoveTemp(Body);
}

void FViewportTextLog::CaptureExit(uint64 FramesRun)
{
	if (File == nullptr)
	{
		return;
	}
	// Written without comparing to LastBody, so the final state is recorded even when nothing
	// changed.
	Append(FString::Printf(TEXT("exit after %llu frames"), FramesRun), DescribeViewport());
	Close();
}

void FViewportTextLog::Append(const FString& Header, const FString& Body)
{
	const FTCHARToUTF8 Utf8(*(Header + TEXT("\n") + Body));
	// Needs an open File. Flushing after each block keeps the file current if the process ends
	// abruptly.
	if (std::fwrite(Utf8.Get(), 1, Utf8.Length(), File) != std::size_t(Utf8.Length()) || std::fflush(File) != 0)
	{
		UE_LOG(LogUMG, Error, TEXT("Cannot write the viewport text file '%s': %s"), *Filename,
		       UTF8_TO_TCHAR(std::strerror(errno)));
		// Leaves File null, so later captures return at once instead of repeating the error.
		Close();
		return;
	}
	bWroteBlock = true;
}

void FViewportTextLog::Close()
{
	// Makes a second call harmless, as when CaptureExit closes after Append already did.
	if (File != nullptr)
	{
		std::fclose(File);
		File = nullptr;
	}
}
