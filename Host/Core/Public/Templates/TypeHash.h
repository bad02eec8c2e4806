// Stands in for the engine's GetTypeHash overloads for scalar keys and HashCombine.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

// Turns scalar keys and pointers into 32-bit hashes and mixes two hashes into one, relying on
// unsigned wraparound. The mix is not symmetric, so the argument order matters.
inline constexpr uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9;
	A += B;
	A -= B;
	A -= C;
	A ^= (C >> 13);
	B -= C;
	B -= A;
	B ^= (A << 8);
	C -= A;
	C -= B;
	C ^= (B >> 13);
	A -= B;
	A -= C;
	A ^= (C >> 12);
	B -= C;
	B -= A;
	B ^= (A << 16);
	C -= A;
	C -= B;
	C ^= (B >> 5);
	A -= B;
	A -= C;
	A ^= (C >> 3);
	B -= C;
	B -= A;
	B ^= (A << 10);
	C -= A;
	C -= B;
	C ^= (B >> 15);
	return C;
}

inline uint32 PointerHash(const void* Key, uint32 C = 0)
{
	// Drops the low four bits, which are zero for 16-byte aligned objects, and then folds the
	// upper half into the lower.
	const UPTRINT PtrInt = reinterpret_cast<UPTRINT>(Key) >> 4;
	return HashCombine(static_cast<uint32>(PtrInt) ^ static_cast<uint32>(PtrInt >> 32), C);
}

template <typename T> inline std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, uint32> GetTypeHash(T Value)
{
	// Small non-negative values hash to themselves; an int32 of -1 sign-extends and gives
	// 0xFFFFFFE8.
	const uint64 V = static_cast<uint64>(Value);
	return static_cast<uint32>(V) + static_cast<uint32>(V >> 32) * 23;
}

inline uint32 GetTypeHash(float Value)
{
	// 0.0 and -0.0 compare equal but differ in bits, so both must hash to 0.
	return Value == 0.0f ? 0u : __builtin_bit_cast(uint32, Value);
}

inline uint32 GetTypeHash(double Value)
{
	return Value == 0.0 ? 0u : GetTypeHash(__builtin_bit_cast(uint64, Value));
}

template <typename T> inline uint32 GetTypeHash(T* Value)
{
	return PointerHash(Value);
}
