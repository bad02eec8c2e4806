// Stands in for the engine's FTimecode: hours, minutes, seconds and frames of a frame rate, with the drop-frame form
// of 29.97 and 59.94 frames a second, in which the first two (four at 59.94) frame labels of every minute but each
// tenth are skipped so that the labels keep up with the wall clock. A negative timecode has every field negative.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/FrameNumber.h"
#include "Misc/FrameRate.h"

struct CORE_API FTimecode
{
	FTimecode() : Hours(0), Minutes(0), Seconds(0), Frames(0), bDropFrameFormat(false) {}
	FTimecode(int32 InHours, int32 InMinutes, int32 InSeconds, int32 InFrames, bool bInDropFrame)
	    : Hours(InHours), Minutes(InMinutes), Seconds(InSeconds), Frames(InFrames), bDropFrameFormat(bInDropFrame)
	{
	}

	/** The timecode of a frame counted from zero; drop-frame only when asked and the rate supports it. A rate that is
	 * not valid gives the zero timecode. */
	static FTimecode FromFrameNumber(const FFrameNumber& InFrameNumber, const FFrameRate& InFrameRate,
	                                 bool bInDropFrame);
	/** As above, in the drop-frame form exactly when UseDropFormatTimecode(InFrameRate). */
	static FTimecode FromFrameNumber(const FFrameNumber& InFrameNumber, const FFrameRate& InFrameRate);
	/** The frame this timecode labels at the rate; fields past their range (61 seconds) carry into the next. A rate
	 * that is not valid gives frame 0. */
	FFrameNumber ToFrameNumber(const FFrameRate& InFrameRate) const;

	/** True for 29.97 and 59.94 frames a second (30000/1001, 60000/1001). */
	static bool IsDropFormatTimecodeSupported(const FFrameRate& InFrameRate);
	/** The console variable timecode.UseDropFormatTimecodeByDefaultWhenSupported, set as the engine sets console
	 * variables from its configuration: [SystemSettings] of the engine configuration; 1 (true) when not set. */
	static bool UseDropFormatTimecodeByDefaultWhenSupported();
	static bool UseDropFormatTimecode(const FFrameRate& InFrameRate)
	{
		return IsDropFormatTimecodeSupported(InFrameRate) && UseDropFormatTimecodeByDefaultWhenSupported();
	}

	/** "HH:MM:SS:FF", or "HH:MM:SS;FF" in the drop-frame form; a negative timecode starts with "-", and with
	 * bForceSignDisplay a positive one starts with "+". */
	FString ToString(bool bForceSignDisplay = false) const;

	bool operator==(const FTimecode& Other) const
	{
		return Hours == Other.Hours && Minutes == Other.Minutes && Seconds == Other.Seconds && Frames == Other.Frames &&
		       bDropFrameFormat == Other.bDropFrameFormat;
	}
	bool operator!=(const FTimecode& Other) const { return !(*this == Other); }

	int32 Hours;
	int32 Minutes;
	int32 Seconds;
	int32 Frames;
	bool bDropFrameFormat;
};
