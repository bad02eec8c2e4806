// Stands in for the engine's FQualifiedFrameTime: a frame time together with the rate it counts in.
#pragma once

#include "CoreTypes.h"
#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"
#include "Misc/Timecode.h"

struct FQualifiedFrameTime
{
	/** Frame 0 at 24 frames a second. */
	FQualifiedFrameTime() : Time(0), Rate(24, 1) {}
	FQualifiedFrameTime(const FFrameTime& InTime, const FFrameRate& InRate) : Time(InTime), Rate(InRate) {}
	/** The frame the timecode labels at the rate, drop-frame aware. */
	FQualifiedFrameTime(const FTimecode& InTimecode, const FFrameRate& InRate)
	    : Time(InTimecode.ToFrameNumber(InRate)), Rate(InRate)
	{
	}

	double AsSeconds() const { return Rate.IsValid() ? Rate.AsSeconds(Time) : 0.0; }
	/** The timecode of the frame, drop-frame when FTimecode::UseDropFormatTimecode(Rate). */
	FTimecode ToTimecode() const { return FTimecode::FromFrameNumber(Time.GetFrame(), Rate); }

	FFrameTime Time;
	FFrameRate Rate;
};
