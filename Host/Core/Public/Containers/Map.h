// Stands in for the engine's TMap: a hash map of TPair<Key, Value> keyed by GetTypeHash and operator== of the key (so
// FString keys ignore letter case); iteration follows insertion order, and Add on a present key replaces the pair in
// place.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Tuple.h"

#include <initializer_list>
#include <utility>

// Maps keys to values by storing pairs in the hash table that also backs TSet, with hashing and
// comparison seeing only the pair's key. The Add overloads and a FindOrAdd miss go through
// Emplace, while lookups ask the table for a slot index and return the value in that slot.
// References and pointers to values point into the table's slot storage, so adding a new key or
// sorting can invalidate them. Removing a key leaves the other pairs where they are.
template <typename KeyType, typename ValueType> struct TDefaultMapKeyFuncs : SetDetail::TEqualityKeyFuncs<KeyType>
{
	typedef TPair<KeyType, ValueType> ElementType;
	static constexpr bool bAllowDuplicateKeys = false;

	static const KeyType& GetSetKey(const ElementType& Element) { return Element.Key; }
};

template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
          typename KeyFuncs = TDefaultMapKeyFuncs<InKeyType, InValueType>>
class TMap
{
	// The table reads KeyType from its key functions; adding it here means a map's KeyFuncs need
	// not declare it.
	struct FTableKeyFuncs : public KeyFuncs
	{
		typedef InKeyType KeyType;
	};

public:
	typedef InKeyType KeyType;
	typedef InValueType ValueType;
	typedef TPair<KeyType, ValueType> ElementType;
	typedef SetDetail::THashTable<ElementType, FTableKeyFuncs> TableType;

	template <typename TableRef, typename PairRef>
	class TPairIterator : public SetDetail::TTableIterator<TableRef, PairRef>
	{
		typedef SetDetail::TTableIterator<TableRef, PairRef> Super;

	public:
		using Super::Super;
		// The parentheses make decltype(auto) return a reference; without them the key would be
		// copied. A key must not be changed through it, because the slot keeps the hash of the old
		// key.
		decltype(auto) Key() const { return (this->Table->At(this->Index).Key); }
		decltype(auto) Value() const { return (this->Table->At(this->Index).Value); }
	};

	typedef TPairIterator<TableType, ElementType&> TIterator;
	typedef TPairIterator<const TableType, const ElementType&> TConstIterator;

	TMap() = default;
	// A key repeated in the list keeps its first position but takes the last value.
	TMap(std::initializer_list<ElementType> List)
	{
		for (const ElementType& Element : List)
		{
			Add(Element.Key, Element.Value);
		}
	}

	ValueType& Add(const KeyType& InKey, const ValueType& InValue) { return Emplace(InKey, InValue); }
	ValueType& Add(const KeyType& InKey, ValueType&& InValue) { return Emplace(InKey, std::move(InValue)); }
	ValueType& Add(KeyType&& InKey, const ValueType& InValue) { return Emplace(std::move(InKey), InValue); }
	ValueType& Add(KeyType&& InKey, ValueType&& InValue) { return Emplace(std::move(InKey), std::move(InValue)); }
	// On a present key this resets the value to a default one; FindOrAdd leaves it alone.
	ValueType& Add(const KeyType& InKey) { return Emplace(InKey, ValueType()); }
	ValueType& Add(KeyType&& InKey) { return Emplace(std::move(InKey), ValueType()); }
	ValueType& Add(const ElementType& Pair) { return Emplace(Pair.Key, Pair.Value); }

	template <typename InitKeyType, typename InitValueType>
	ValueType& Emplace(InitKeyType&& InKey, InitValueType&& InValue)
	{
		// The whole pair is replaced, key included, so adding "abc" over an equal FString key
		// "ABC" also changes the stored spelling. The value is fetched by the returned id because
		// the insertion may have moved the slots.
		const FSetElementId Id =
		    Table.Emplace(ElementType(std::forward<InitKeyType>(InKey), std::forward<InitValueType>(InValue)));
		return Table.At(Id.AsInteger()).Value;
	}

	template <typename InitKeyType> ValueType& Emplace(InitKeyType&& InKey)
	{
		return Emplace(std::forward<InitKeyType>(InKey), ValueType());
	}

	ValueType& FindOrAdd(const KeyType& InKey)
	{
		const int32 Index = Table.FindIndex(InKey);
		// Both branches are lvalues, so the caller gets a reference to the stored value and can
		// write through it. The default value is built only when the key is absent.
		return Index != INDEX_NONE ? Table.At(Index).Value : Emplace(InKey, ValueType());
	}

	ValueType& FindOrAdd(KeyType&& InKey)
	{
		const int32 Index = Table.FindIndex(InKey);
		return Index != INDEX_NONE ? Table.At(Index).Value : Emplace(std::move(InKey), ValueType());
	}

	// InValue is used only for a new key; a present key keeps its value.
	ValueType& FindOrAdd(const KeyType& InKey, const ValueType& InValue)
	{
		const int32 Index = Table.FindIndex(InKey);
		return Index != INDEX_NONE ? Table.At(Index).Value : Emplace(InKey, InValue);
	}

	ValueType* Find(const KeyType& InKey)
	{
		const int32 Index = Table.FindIndex(InKey);
		return Index != INDEX_NONE ? &Table.At(Index).Value : nullptr;
	}

	const ValueType* Find(const KeyType& InKey) const
	{
		const int32 Index = Table.FindIndex(InKey);
		return Index != INDEX_NONE ? &Table.At(Index).Value : nullptr;
	}

	// Returns a copy, and a default value for an absent key, so a caller who must tell absent from
	// default needs Find or Contains.
	ValueType FindRef(const KeyType& InKey) const
	{
		const ValueType* Found = Find(InKey);
		return Found ? *Found : ValueType();
	}

	ValueType& FindChecked(const KeyType& InKey)
	{
		ValueType* Found = Find(InKey);
		check(Found != nullptr);
		return *Found;
	}

	const ValueType& FindChecked(const KeyType& InKey) const
	{
		const ValueType* Found = Find(InKey);
		check(Found != nullptr);
		return *Found;
	}

	// Walks the pairs comparing values, so the cost grows with the map; when several keys share
	// the value, the first in iteration order wins.
	const KeyType* FindKey(const ValueType& InValue) const
	{
		for (const ElementType& Pair : *this)
		{
			if (Pair.Value == InValue)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}

	// Requires the key to be present; unlike std::map, indexing does not insert.
	ValueType& operator[](const KeyType& InKey) { return FindChecked(InKey); }

	const ValueType& operator[](const KeyType& InKey) const { return FindChecked(InKey); }

	bool Contains(const KeyType& InKey) const { return Table.FindIndex(InKey) != INDEX_NONE; }

	int32 Remove(const KeyType& InKey) { return Table.RemoveKey(InKey); }

	bool RemoveAndCopyValue(const KeyType& InKey, ValueType& OutRemovedValue)
	{
		const int32 Index = Table.FindIndex(InKey);
		if (Index == INDEX_NONE)
		{
			return false;
		}
		// The value is moved out first because RemoveIndex destroys the pair. For an absent key
		// the output argument stays untouched.
		OutRemovedValue = std::move(Table.At(Index).Value);
		Table.RemoveIndex(Index);
		return true;
	}

	ValueType FindAndRemoveChecked(const KeyType& InKey)
	{
		const int32 Index = Table.FindIndex(InKey);
		check(Index != INDEX_NONE);
		ValueType Result = std::move(Table.At(Index).Value);
		Table.RemoveIndex(Index);
		return Result;
	}

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }
	void Empty(int32 ExpectedNumElements = 0) { Table.Empty(ExpectedNumElements); }
	void Reset() { Table.Empty(); }
	void Reserve(int32 Number) { Table.Reserve(Number); }
	void Shrink() {}
	// Nothing to do here: the table drops its empty slots itself, during a later insertion or a
	// sort.
	void Compact() {}

	int32 GenerateKeyArray(TArray<KeyType>& OutArray) const
	{
		OutArray.Reset(Num());
		for (const ElementType& Pair : *this)
		{
			OutArray.Add(Pair.Key);
		}
		return OutArray.Num();
	}

	int32 GenerateValueArray(TArray<ValueType>& OutArray) const
	{
		OutArray.Reset(Num());
		for (const ElementType& Pair : *this)
		{
			OutArray.Add(Pair.Value);
		}
		return OutArray.Num();
	}

	int32 GetKeys(TArray<KeyType>& OutKeys) const { return GenerateKeyArray(OutKeys); }

	int32 GetKeys(TSet<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : *this)
		{
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}

	// On keys present in both maps the value from Other wins, while the pair keeps its position in
	// this map.
	void Append(const TMap& Other)
	{
		for (const ElementType& Pair : Other)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	// Sorts once and rebuilds the table in that order. Keys added later go to the end, so the map
	// does not stay sorted.
	template <typename PredicateType> void KeySort(const PredicateType& Predicate)
	{
		Table.SortElements([&Predicate](const ElementType& A, const ElementType& B)
		                   { return Predicate(A.Key, B.Key); });
	}

	template <typename PredicateType> void ValueSort(const PredicateType& Predicate)
	{
		Table.SortElements([&Predicate](const ElementType& A, const ElementType& B)
		                   { return Predicate(A.Value, B.Value); });
	}

	bool OrderIndependentCompareEqual(const TMap& Other) const
	{
		// Keys are unique, so with equal counts it is enough to find each pair of this map in
		// Other; no reverse pass is needed.
		if (Num() != Other.Num())
		{
			return false;
		}
		for (const ElementType& Pair : *this)
		{
			const ValueType* OtherValue = Other.Find(Pair.Key);
			if (!OtherValue || !(*OtherValue == Pair.Value))
			{
				return false;
			}
		}
		return true;
	}

	TIterator CreateIterator() { return TIterator(Table, 0); }
	TConstIterator CreateConstIterator() const { return TConstIterator(Table, 0); }
	TIterator begin() { return TIterator(Table, 0); }
	// The end is the slot count, not Num(): after 2 removals from 5 slots, Num() is 3 but the last
	// pair may still be in slot 4.
	TIterator end() { return TIterator(Table, Table.SlotCount()); }
	TConstIterator begin() const { return TConstIterator(Table, 0); }
	TConstIterator end() const { return TConstIterator(Table, Table.SlotCount()); }

private:
	TableType Table;
};
