// Stands in for looking at the game viewport: a headless run writes the text its widgets show to a file instead.
// The engine has no such file; its format (below) is the host's own, for people and diffs to read.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"

#include <cstdio>

/**
 * The text file of a viewport (pivora-host -ViewportText=FILE). The file is UTF-8 and made of blocks:
 *
 *     frame 0
 *       PivoraStatusWidget_0 at X=10.000 Y=10.000
 *         "Pivora Status" white
 *         "Initialising stream" orange
 *     frame 42
 *       ...
 *     exit after 120 frames
 *       ...
 *
 * A block starts with "frame N" (GFrameCounter of the frame whose viewport draw it shows) or, once at the end, "exit
 * after N frames". Its body lists the widgets in the viewport in ZOrder, lowest first, each by object name and
 * position, followed by the text blocks of its widget tree that can be seen (parents before children); "(no widgets)"
 * stands for an empty viewport. A widget that is collapsed or hidden, or whose render opacity is 0, hides itself and
 * everything in it. Each text block is written as its text in double quotes (with \" \\ \n \r \t escapes) and the
 * colour of its ColorAndOpacity (see DescribeColor); the opacity of the panels around it is not applied.
 */
class UMG_API FViewportTextLog
{
public:
	FViewportTextLog() = default;
	~FViewportTextLog();
	FViewportTextLog(const FViewportTextLog&) = delete;
	FViewportTextLog& operator=(const FViewportTextLog&) = delete;

	/** The body of a block for the viewport as it is now: the widget and text lines described above. */
	static FString DescribeViewport();

	/**
	 * A colour as the file writes it: "foreground" for a colour taken from the widget's foreground, the name of a known
	 * colour (white, black, gray, red, green, blue, yellow, cyan, magenta, orange (1, 0.5, 0)) when the colour is
	 * exactly that colour with alpha 1, else the engine's FLinearColor text
	 * "(R=1.000000,G=0.250000,B=0.000000,A=1.000000)".
	 */
	static FString DescribeColor(const FSlateColor& Color);

	/** Starts the file afresh (making its folder when missing); false, with the reason logged, when it cannot be
	 * written. */
	bool Open(const FString& InFilename);
	bool IsOpen() const { return File != nullptr; }
	const FString& GetFilename() const { return Filename; }

	/** Appends a "frame N" block when the viewport's text differs from the last block written, and always for the
	 * first block of the file. */
	void CaptureFrame(uint64 FrameNumber);

	/** Appends the "exit after N frames" block whatever changed, then closes the file. */
	void CaptureExit(uint64 FramesRun);

private:
	void Append(const FString& Header, const FString& Body);
	void Close();

	FString Filename;
	std::FILE* File = nullptr;
	FString LastBody;
	bool bWroteBlock = false;
};
