// Stands in for the engine's FThreadSafeCounter: an atomic 32-bit counter; Increment/Decrement answer the new value, Add/Subtract/Set the old one, as the engine's do.
#pragma once

#include "CoreTypes.h"

#include <atomic>

class FThreadSafeCounter
{
public:
	typedef int32 IntegerType;

	FThreadSafeCounter() = default;
	FThreadSafeCounter(int32 Value) : Counter(Value) {}
	FThreadSafeCounter(const FThreadSafeCounter& Other) : Counter(Other.GetValue()) {}
	FThreadSafeCounter& operator=(const FThreadSafeCounter&) = delete;

	int32 Increment() { return ++Counter; }
	int32 Add(int32 Amount) { return Counter.fetch_add(Amount); }
	int32 Decrement() { return --Counter; }
	int32 Subtract(int32 Amount) { return Counter.fetch_sub(Amount); }
	int32 Set(int32 Value) { return Counter.exchange(Value); }
	int32 Reset() { return Counter.exchange(0); }
	int32 GetValue() const { return Counter.load(); }

private:
	std::atomic<int32> Counter{0};
};
