// Stands in for the engine's TOptional: a value that may be unset.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

#include <optional>
#include <utility>

// Holds a value or nothing in a std::optional, with reads through GetValue, * and -> passing a
// checkf that the value is set. Get skips that check because it falls back to a default.
template <typename OptionalType> struct TOptional
{
	TOptional() = default;
	TOptional(const OptionalType& InValue) : Value(InValue) {}
	TOptional(OptionalType&& InValue) : Value(std::move(InValue)) {}

	template <typename... ArgTypes>
	explicit TOptional(EInPlace, ArgTypes&&... Args) : Value(std::in_place, std::forward<ArgTypes>(Args)...)
	{
	}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return Value.has_value(); }
	void Reset() { Value.reset(); }

	// Destroys a value already held before building the new one from Args, so references to the
	// old one end here. If the constructor throws, the optional is left unset.
	template <typename... ArgTypes> OptionalType& Emplace(ArgTypes&&... Args)
	{
		return Value.emplace(std::forward<ArgTypes>(Args)...);
	}

	OptionalType& GetValue()
	{
		checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or "
		                     "use Get(DefaultValue) instead."));
		return *Value;
	}
	const OptionalType& GetValue() const
	{
		checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or "
		                     "use Get(DefaultValue) instead."));
		return *Value;
	}
	// Returns a reference, to DefaultValue itself when unset, so copy the result of a call such as
	// Get(5) rather than keeping the reference.
	const OptionalType& Get(const OptionalType& DefaultValue) const { return IsSet() ? *Value : DefaultValue; }

	OptionalType* operator->() { return &GetValue(); }
	const OptionalType* operator->() const { return &GetValue(); }
	OptionalType& operator*() { return GetValue(); }
	const OptionalType& operator*() const { return GetValue(); }

	// Two unset optionals are equal and a set one never equals an unset one; the values are
	// compared only when both are set.
	bool operator==(const TOptional& Other) const { return Value == Other.Value; }
	bool operator!=(const TOptional& Other) const { return Value != Other.Value; }

private:
	std::optional<OptionalType> Value;
};
