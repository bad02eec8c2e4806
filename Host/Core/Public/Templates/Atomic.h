// Stands in for the engine's TAtomic: a sequentially consistent atomic value with the engine's
// Load/Store/Exchange/CompareExchange names.
#pragma once

#include "CoreTypes.h"

#include <atomic>

enum class EMemoryOrder
{
	Relaxed,
	SequentiallyConsistent
};

template <typename T> class TAtomic : public std::atomic<T>
{
	typedef std::atomic<T> Super;

public:
	TAtomic() : Super(T()) {}
	constexpr TAtomic(T Value) : Super(Value) {}
	TAtomic(const TAtomic&) = delete;
	TAtomic& operator=(const TAtomic&) = delete;

	using Super::operator=;

	T Load(EMemoryOrder Order = EMemoryOrder::SequentiallyConsistent) const
	{
		return Super::load(Order == EMemoryOrder::Relaxed ? std::memory_order_relaxed : std::memory_order_seq_cst);
	}
	void Store(T Value, EMemoryOrder Order = EMemoryOrder::SequentiallyConsistent)
	{
		Super::store(Value, Order == EMemoryOrder::Relaxed ? std::memory_order_relaxed : std::memory_order_seq_cst);
	}
	T Exchange(T Value) { return Super::exchange(Value); }
	/** Replaces the value with New when it equals Expected; otherwise writes the current value into Expected. */
	bool CompareExchange(T& Expected, T New) { return Super::compare_exchange_strong(Expected, New); }
};
