// Stands in for the engine's FThreadSafeCounter64: the 64-bit counter with FThreadSafeCounter's answers.
#pragma once

#include "HAL/ThreadSafeCounter.h"

class FThreadSafeCounter64 : public HostThreadSafeCounter::TCounter<int64>
{
public:
	using TCounter::TCounter;
};
