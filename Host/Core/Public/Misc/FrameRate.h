// Stands in for the engine's FFrameRate: a rate of frames per second as a numerator and a denominator (30000/1001 is
// 29.97 frames a second). A rate whose numerator or denominator is not above zero is not valid.
#pragma once

#include "CoreTypes.h"
#include "Misc/FrameTime.h"

struct FFrameRate
{
	FFrameRate() : Numerator(60000), Denominator(1000) {}
	FFrameRate(uint32 InNumerator, uint32 InDenominator)
	    : Numerator(static_cast<int32>(InNumerator)), Denominator(static_cast<int32>(InDenominator))
	{
	}

	int32 Numerator;
	int32 Denominator;

	bool IsValid() const { return Numerator > 0 && Denominator > 0; }
	/** Frames per second. */
	double AsDecimal() const { return static_cast<double>(Numerator) / static_cast<double>(Denominator); }
	/** Seconds per frame. */
	double AsInterval() const { return static_cast<double>(Denominator) / static_cast<double>(Numerator); }
	double AsSeconds(FFrameTime FrameTime) const { return FrameTime.AsDecimal() * AsInterval(); }

	bool operator==(const FFrameRate& Other) const
	{
		return Numerator == Other.Numerator && Denominator == Other.Denominator;
	}
	bool operator!=(const FFrameRate& Other) const { return !(*this == Other); }
};
