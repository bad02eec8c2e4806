// The counting replacement of the global operator new and delete.

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
	std::atomic<uint64_t> Allocations{0};

	// Out of line, so that the compiler pairs no allocation with this release.
	__attribute__((noinline)) void Release(void* Block) noexcept
	{
		std::free(Block);
	}
} // namespace

uint64_t PivoraBenchmark::AllocationCount()
{
	return Allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t Size)
{
	Allocations.fetch_add(1, std::memory_order_relaxed);
	if (void* Block = std::malloc(Size ? Size : 1))
	{
		return Block;
	}
	throw std::bad_alloc();
}

void* operator new[](std::size_t Size)
{
	return ::operator new(Size);
}

void operator delete(void* Block) noexcept
{
	Release(Block);
}

void operator delete[](void* Block) noexcept
{
	Release(Block);
}

void operator delete(void* Block, std::size_t) noexcept
{
	Release(Block);
}

void operator delete[](void* Block, std::size_t) noexcept
{
	Release(Block);
}
