// Stands in for the engine's FThreadSafeCounter: an atomic 32-bit counter; Increment/Decrement answer the new value,
// Add/Subtract/Set the old one, as the engine's do.
#pragma once

#include "CoreTypes.h"

#include <atomic>

namespace HostThreadSafeCounter
{
	/** The atomic counter behind FThreadSafeCounter and FThreadSafeCounter64. */
	template <typename InIntegerType> class TCounter
	{
	public:
		typedef InIntegerType IntegerType;

		TCounter() = default;
		TCounter(IntegerType Value) : Counter(Value) {}
		TCounter(const TCounter& Other) : Counter(Other.GetValue()) {}
		TCounter& operator=(const TCounter&) = delete;

		IntegerType Increment() { return ++Counter; }
		IntegerType Add(IntegerType Amount) { return Counter.fetch_add(Amount); }
		IntegerType Decrement() { return --Counter; }
		IntegerType Subtract(IntegerType Amount) { return Counter.fetch_sub(Amount); }
		IntegerType Set(IntegerType Value) { return Counter.exchange(Value); }
		IntegerType Reset() { return Counter.exchange(0); }
		IntegerType GetValue() const { return Counter.load(); }

	private:
		std::atomic<IntegerType> Counter{0};
	};
} // namespace HostThreadSafeCounter

class FThreadSafeCounter : public HostThreadSafeCounter::TCounter<int32>
{
public:
	using TCounter::TCounter;
};
