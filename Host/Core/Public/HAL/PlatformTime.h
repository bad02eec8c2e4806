// Stands in for the engine's FPlatformTime on a steady clock: Seconds, Cycles (microseconds, 32-bit), Cycles64 (100 ns
// units) and their conversions. Tests may freeze time: SetFixedSecondsForTesting(S) makes Seconds() answer S and the
// cycle counters answer S in their units until ClearFixedSecondsForTesting().
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTime
{
	static double InitTiming() { return Seconds(); }
	static double Seconds();
	static uint32 Cycles();
	static uint64 Cycles64();
	static double GetSecondsPerCycle() { return 1.0e-6; }
	static double GetSecondsPerCycle64() { return 1.0e-7; }
	static float ToMilliseconds(uint32 Cycles) { return static_cast<float>(Cycles * GetSecondsPerCycle() * 1000.0); }
	static float ToSeconds(uint32 Cycles) { return static_cast<float>(Cycles * GetSecondsPerCycle()); }
	static double ToMilliseconds64(uint64 Cycles)
	{
		return static_cast<double>(Cycles) * GetSecondsPerCycle64() * 1000.0;
	}
	static double ToSeconds64(uint64 Cycles) { return static_cast<double>(Cycles) * GetSecondsPerCycle64(); }

	static void SetFixedSecondsForTesting(double InSeconds);
	static void ClearFixedSecondsForTesting();
	static bool IsTimeFixedForTesting();
};
