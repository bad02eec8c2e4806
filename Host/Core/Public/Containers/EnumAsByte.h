// Stands in for the engine's TEnumAsByte: an enumeration value stored in one byte.
#pragma once

#include "CoreTypes.h"

#include <type_traits>

// Keeps an enumeration value in a single byte and converts it back on reading, so it can stand
// where the plain enumeration is expected. Plain enumeration values convert in implicitly, while
// integers need an explicit construction.
template <class TEnum> class TEnumAsByte
{
public:
	typedef TEnum EnumType;

	TEnumAsByte() = default;
	TEnumAsByte(const TEnumAsByte&) = default;
	TEnumAsByte& operator=(const TEnumAsByte&) = default;

	FORCEINLINE TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	// Only the low eight bits survive: 257 is stored as 1.
	explicit FORCEINLINE TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit FORCEINLINE TEnumAsByte(uint8 InValue) : Value(InValue) {}

	FORCEINLINE bool operator==(TEnum InValue) const { return static_cast<TEnum>(Value) == InValue; }
	FORCEINLINE bool operator!=(TEnum InValue) const { return static_cast<TEnum>(Value) != InValue; }
	FORCEINLINE bool operator==(TEnumAsByte InValue) const { return Value == InValue.Value; }
	FORCEINLINE bool operator!=(TEnumAsByte InValue) const { return Value != InValue.Value; }

	FORCEINLINE operator TEnum() const { return static_cast<TEnum>(Value); }
	FORCEINLINE TEnum GetValue() const { return static_cast<TEnum>(Value); }
	FORCEINLINE uint8 GetIntValue() const { return Value; }

private:
	uint8 Value = 0;
};

// Hashes the same byte that operator== compares, so equal values get equal hashes.
template <class T> FORCEINLINE uint32 GetTypeHash(const TEnumAsByte<T>& Enum)
{
	return Enum.GetIntValue();
}
