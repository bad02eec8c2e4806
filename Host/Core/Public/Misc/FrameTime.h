// Stands in for the engine's FFrameTime: a frame number and a fraction of the next frame (the sub-frame, 0 to
// just below 1).
#pragma once

#include "CoreTypes.h"
#include "Misc/FrameNumber.h"

struct FFrameTime
{
	FFrameTime() : FrameNumber(0), SubFrame(0.0f) {}
	FFrameTime(int32 InFrameNumber) : FrameNumber(InFrameNumber), SubFrame(0.0f) {}
	FFrameTime(FFrameNumber InFrameNumber) : FrameNumber(InFrameNumber), SubFrame(0.0f) {}
	FFrameTime(FFrameNumber InFrameNumber, float InSubFrame) : FrameNumber(InFrameNumber), SubFrame(InSubFrame) {}

	FFrameNumber GetFrame() const { return FrameNumber; }
	float GetSubFrame() const { return SubFrame; }
	double AsDecimal() const { return static_cast<double>(FrameNumber.Value) + SubFrame; }

	bool operator==(const FFrameTime& Other) const
	{
		return FrameNumber == Other.FrameNumber && SubFrame == Other.SubFrame;
	}
	bool operator!=(const FFrameTime& Other) const { return !(*this == Other); }

	FFrameNumber FrameNumber;

private:
	float SubFrame;
};
