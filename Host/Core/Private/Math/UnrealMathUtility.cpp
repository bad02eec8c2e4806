/*
 * Supplies random numbers from one shared engine; GRandMutex must be held whenever RandomEngine is
 * used.
 */
#include "Math/UnrealMathUtility.h"

#include <mutex>
#include <random>

namespace
{
	std::mutex GRandMutex;
	std::mt19937& RandomEngine()
	{
		// The fixed seed repeats the same sequence on each run until RandInit is called.
		static std::mt19937 Engine(0x5eed);
		return Engine;
	}
} // namespace

void FMath::RandInit(int32 Seed)
{
	std::lock_guard Lock(GRandMutex);
	RandomEngine().seed(static_cast<uint32>(Seed));
}

float FMath::FRand()
{
	std::lock_guard Lock(GRandMutex);
	return std::uniform_real_distribution<float>(0.f, 1.f)(RandomEngine());
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
	// An empty range returns Min without advancing the engine; otherwise both ends are included.
	if (Max <= Min)
	{
		return Min;
	}
	std::lock_guard Lock(GRandMutex);
	return std::uniform_int_distribution<int32>(Min, Max)(RandomEngine());
}
