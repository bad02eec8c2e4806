// Stands in for the engine's FDateTime: a point in time as 100-nanosecond ticks since 1 January 0001. The host uses it
// only as a value passed through (a package's time stamp); there is no calendar arithmetic.
#pragma once

#include "CoreTypes.h"

struct CORE_API FDateTime
{
	FDateTime() = default;
	explicit FDateTime(int64 InTicks) : Ticks(InTicks) {}

	int64 GetTicks() const { return Ticks; }
	static FDateTime MinValue() { return FDateTime(0); }

	bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	bool operator!=(const FDateTime& Other) const { return Ticks != Other.Ticks; }

private:
	int64 Ticks = 0;
};
