#include "HAL/PlatformTime.h"

#include <atomic>
#include <chrono>

namespace
{
	std::atomic<bool> GTimeFixed{false};
	std::atomic<double> GFixedSeconds{0.0};

	double SteadySeconds()
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}
} // namespace

double FPlatformTime::Seconds()
{
	return GTimeFixed.load() ? GFixedSeconds.load() : SteadySeconds();
}

uint32 FPlatformTime::Cycles()
{
	return static_cast<uint32>(static_cast<uint64>(Seconds() / GetSecondsPerCycle()));
}

uint64 FPlatformTime::Cycles64()
{
	return static_cast<uint64>(Seconds() / GetSecondsPerCycle64());
}

void FPlatformTime::SetFixedSecondsForTesting(double InSeconds)
{
	GFixedSeconds.store(InSeconds);
	GTimeFixed.store(true);
}

void FPlatformTime::ClearFixedSecondsForTesting()
{
	GTimeFixed.store(false);
}

bool FPlatformTime::IsTimeFixedForTesting()
{
	return GTimeFixed.load();
}
