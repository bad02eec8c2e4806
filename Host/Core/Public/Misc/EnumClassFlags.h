// Stands in for the engine's ENUM_CLASS_FLAGS: bitwise operators for scoped enumerations used as flags.
#pragma once

#include <type_traits>

// Gives a scoped enumeration the bitwise operators that the language withholds from it, by casting
// to the underlying integer type and back. The macro defines free functions, so expand it at
// namespace scope, in the enumeration's own namespace, where argument-dependent lookup finds them.
// The ! operator is true when no bit is set, and ~ also sets bits that no enumerator names, so its
// result is best used as a mask with &. The function templates below do their own casts and work
// on enumerations for which the macro was not expanded.
#define ENUM_CLASS_FLAGS(Enum)                                                                                         \
	inline Enum& operator|=(Enum& Lhs, Enum Rhs)                                                                       \
	{                                                                                                                  \
		return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs);                    \
	}                                                                                                                  \
	inline Enum& operator&=(Enum& Lhs, Enum Rhs)                                                                       \
	{                                                                                                                  \
		return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs);                    \
	}                                                                                                                  \
	inline Enum& operator^=(Enum& Lhs, Enum Rhs)                                                                       \
	{                                                                                                                  \
		return Lhs = (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs);                    \
	}                                                                                                                  \
	inline constexpr Enum operator|(Enum Lhs, Enum Rhs)                                                                \
	{                                                                                                                  \
		return (Enum)((std::underlying_type_t<Enum>)Lhs | (std::underlying_type_t<Enum>)Rhs);                          \
	}                                                                                                                  \
	inline constexpr Enum operator&(Enum Lhs, Enum Rhs)                                                                \
	{                                                                                                                  \
		return (Enum)((std::underlying_type_t<Enum>)Lhs & (std::underlying_type_t<Enum>)Rhs);                          \
	}                                                                                                                  \
	inline constexpr Enum operator^(Enum Lhs, Enum Rhs)                                                                \
	{                                                                                                                  \
		return (Enum)((std::underlying_type_t<Enum>)Lhs ^ (std::underlying_type_t<Enum>)Rhs);                          \
	}                                                                                                                  \
	inline constexpr bool operator!(Enum E)                                                                            \
	{                                                                                                                  \
		return !(std::underlying_type_t<Enum>)E;                                                                       \
	}                                                                                                                  \
	inline constexpr Enum operator~(Enum E)                                                                            \
	{                                                                                                                  \
		return (Enum) ~(std::underlying_type_t<Enum>)E;                                                                \
	}

// True when every bit of Contains is set in Flags: with Flags 5 (binary 101), Contains 4 passes
// but 6 (110) fails because bit 2 is missing. An empty Contains gives true.
template <typename Enum> constexpr bool EnumHasAllFlags(Enum Flags, Enum Contains)
{
	// The parentheses around the & are needed because == binds more tightly.
	return (((std::underlying_type_t<Enum>)Flags) & (std::underlying_type_t<Enum>)Contains) ==
	       ((std::underlying_type_t<Enum>)Contains);
}

// One shared bit is enough: Flags 5 and Contains 6 share bit 4, so this is true where
// EnumHasAllFlags is false. An empty Contains gives false, the opposite of EnumHasAllFlags.
template <typename Enum> constexpr bool EnumHasAnyFlags(Enum Flags, Enum Contains)
{
	return (((std::underlying_type_t<Enum>)Flags) & (std::underlying_type_t<Enum>)Contains) != 0;
}

// Changes Flags in place; bits already set stay set, so adding a flag twice has no further effect.
template <typename Enum> void EnumAddFlags(Enum& Flags, Enum FlagsToAdd)
{
	Flags = (Enum)((std::underlying_type_t<Enum>)Flags | (std::underlying_type_t<Enum>)FlagsToAdd);
}

// Clears bits in place by masking with the complement: 7 without 2 is 5. Flags that are not set
// are left alone, unlike with an exclusive or, which would turn them on.
template <typename Enum> void EnumRemoveFlags(Enum& Flags, Enum FlagsToRemove)
{
	// For a narrow underlying type, ~ works on the promoted int and sets its high bits too; the &
	// with Flags and the cast back bring the result into range.
	Flags = (Enum)((std::underlying_type_t<Enum>)Flags & ~(std::underlying_type_t<Enum>)FlagsToRemove);
}
