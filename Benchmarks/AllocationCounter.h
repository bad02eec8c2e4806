// Counts the heap allocations of a benchmark executable: linking AllocationCounter.cpp replaces the
// global operator new and delete, and every operator new call (of any thread) is counted.

#pragma once

#include <cstdint>

namespace PivoraBenchmark
{
	// operator new calls since the program started.
	uint64_t AllocationCount();
} // namespace PivoraBenchmark
