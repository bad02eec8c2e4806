// Stands in for the engine's TTuple and TPair (a two-element tuple with Key and Value members), MakeTuple and Tie.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <tuple>
#include <utility>

// Builds tuples on std::tuple, except that exactly two elements use a specialization with named
// members, which TPair also names. MakeTuple therefore yields a pair when given two values.
// Hashing is defined here for pairs only.
template <typename... Types> struct TTuple : public std::tuple<Types...>
{
	using std::tuple<Types...>::tuple;
	TTuple() = default;

	template <int32 Index> decltype(auto) Get() & { return std::get<Index>(static_cast<std::tuple<Types...>&>(*this)); }
	template <int32 Index> decltype(auto) Get() const&
	{
		return std::get<Index>(static_cast<const std::tuple<Types...>&>(*this));
	}
	static constexpr int32 Num() { return sizeof...(Types); }
};

template <typename KeyType, typename ValueType> struct TTuple<KeyType, ValueType>
{
	KeyType Key;
	ValueType Value;

	TTuple() = default;
	template <typename K, typename V>
	TTuple(K&& InKey, V&& InValue) : Key(std::forward<K>(InKey)), Value(std::forward<V>(InValue))
	{
	}

	// The branch must be if constexpr: Key and Value may differ in type, and the deduced return
	// type allows just one.
	template <int32 Index> auto& Get()
	{
		static_assert(Index == 0 || Index == 1);
		if constexpr (Index == 0)
			return Key;
		else
			return Value;
	}
	template <int32 Index> const auto& Get() const
	{
		static_assert(Index == 0 || Index == 1);
		if constexpr (Index == 0)
			return Key;
		else
			return Value;
	}
	static constexpr int32 Num() { return 2; }

	bool operator==(const TTuple& Other) const { return Key == Other.Key && Value == Other.Value; }
	bool operator!=(const TTuple& Other) const { return !(*this == Other); }
	// Orders by Key, then Value, using only operator<: (1, 9) comes before (2, 0), and (1, 3)
	// before (1, 5).
	bool operator<(const TTuple& Other) const
	{
		if (Key < Other.Key)
			return true;
		if (Other.Key < Key)
			return false;
		return Value < Other.Value;
	}
};

template <typename KeyType, typename ValueType> using TPair = TTuple<KeyType, ValueType>;

// The order of the elements matters to HashCombine, so swapping Key and Value generally changes
// the hash.
template <typename KeyType, typename ValueType> uint32 GetTypeHash(const TTuple<KeyType, ValueType>& Pair)
{
	return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
}

template <typename... Types> TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	return TTuple<std::decay_t<Types>...>(std::forward<Types>(Args)...);
}

// Returns a plain std::tuple of references, so the arguments must outlive it.
template <typename... Types> auto Tie(Types&... Args)
{
	return std::tie(Args...);
}
