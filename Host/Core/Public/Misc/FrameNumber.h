// Stands in for the engine's FFrameNumber: a whole frame of some frame rate, as a signed 32-bit count.
#pragma once

#include "CoreTypes.h"

struct FFrameNumber
{
	FFrameNumber() : Value(0) {}
	FFrameNumber(int32 InValue) : Value(InValue) {}

	int32 Value;

	bool operator==(FFrameNumber Other) const { return Value == Other.Value; }
	bool operator!=(FFrameNumber Other) const { return Value != Other.Value; }
	bool operator<(FFrameNumber Other) const { return Value < Other.Value; }
	FFrameNumber operator+(FFrameNumber Other) const { return FFrameNumber(Value + Other.Value); }
	FFrameNumber operator-(FFrameNumber Other) const { return FFrameNumber(Value - Other.Value); }
};
