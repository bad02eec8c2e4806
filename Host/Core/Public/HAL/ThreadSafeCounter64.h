// Stands in for the engine's FThreadSafeCounter64: the 64-bit counter with FThreadSafeCounter's answers.
#pragma once

#include "CoreTypes.h"

#include <atomic>

class FThreadSafeCounter64
{
public:
	typedef int64 IntegerType;

	FThreadSafeCounter64() = default;
	FThreadSafeCounter64(int64 Value) : Counter(Value) {}
	FThreadSafeCounter64(const FThreadSafeCounter64& Other) : Counter(Other.GetValue()) {}
	FThreadSafeCounter64& operator=(const FThreadSafeCounter64&) = delete;

	int64 Increment() { return ++Counter; }
	int64 Add(int64 Amount) { return Counter.fetch_add(Amount); }
	int64 Decrement() { return --Counter; }
	int64 Subtract(int64 Amount) { return Counter.fetch_sub(Amount); }
	int64 Set(int64 Value) { return Counter.exchange(Value); }
	int64 Reset() { return Counter.exchange(0); }
	int64 GetValue() const { return Counter.load(); }

private:
	std::atomic<int64> Counter{0};
};
