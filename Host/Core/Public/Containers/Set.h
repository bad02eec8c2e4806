// Stands in for the engine's TSet: a hash set keyed by GetTypeHash and operator== (so FString elements ignore letter
// case); iteration follows insertion order, and adding an element equal to a present one replaces it in place, as the
// engine does.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

/** Identifies an element of a set by its slot. */
class FSetElementId
{
public:
	FSetElementId() = default;
	// Tells only that the id was set. Whether its slot still holds an element is answered by
	// TSet::IsValidId.
	bool IsValidId() const { return Index != INDEX_NONE; }
	int32 AsInteger() const { return Index; }
	static FSetElementId FromInteger(int32 Integer) { return FSetElementId(Integer); }
	bool operator==(const FSetElementId& Other) const { return Index == Other.Index; }
	bool operator!=(const FSetElementId& Other) const { return Index != Other.Index; }

private:
	explicit FSetElementId(int32 InIndex) : Index(InIndex) {}
	int32 Index = INDEX_NONE;
};

namespace SetDetail
{
	/** Keys compared with == and hashed with GetTypeHash: the default key functions of TSet and TMap. */
	template <typename KeyType> struct TEqualityKeyFuncs
	{
		// A lookup may use another type than the stored key, provided that it compares with == and
		// hashes to the same number as the equal key.
		template <typename ComparableKey> static bool Matches(const KeyType& A, const ComparableKey& B)
		{
			return A == B;
		}
		template <typename ComparableKey> static uint32 GetKeyHash(const ComparableKey& Key)
		{
			return GetTypeHash(Key);
		}
	};
} // namespace SetDetail

// Treats the whole element as its own key. A replacement whose GetSetKey returns one member makes
// a TSet keyed by that member.
template <typename ElementType> struct DefaultKeyFuncs : SetDetail::TEqualityKeyFuncs<ElementType>
{
	typedef ElementType KeyType;
	typedef const ElementType& KeyInitType;
	typedef const ElementType& ElementInitType;
	static constexpr bool bAllowDuplicateKeys = false;

	static const KeyType& GetSetKey(const ElementType& Element) { return Element; }
};

namespace SetDetail
{
	/** The hash table behind TSet and TMap: slots in insertion order (removed ones left empty until the next
	 * compaction) chained into buckets by hash. */
	template <typename ElementType, typename KeyFuncs> class THashTable
	{
	public:
		typedef typename KeyFuncs::KeyType KeyType;

		int32 Num() const { return NumElements; }

		template <typename ArgType> FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
		{
			// The element is built before the lookup because its key is read from it. This also
			// makes it independent of the table, so the argument may refer to an element already
			// stored.
			ElementType NewElement(std::forward<ArgType>(Arg));
			const uint32 Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(NewElement));
			const int32 Existing = FindIndex(KeyFuncs::GetSetKey(NewElement), Hash);
			if (bIsAlreadyInSetPtr)
			{
				*bIsAlreadyInSetPtr = Existing != INDEX_NONE;
			}
			if (Existing != INDEX_NONE)
			{
				// The slot's hash and chain link stay as they are, since FindIndex matched the
				// same hash. The element therefore keeps its id and its place in the iteration
				// order.
				Slots[Existing].Value.emplace(std::move(NewElement));
				return FSetElementId::FromInteger(Existing);
			}
			return FSetElementId::FromInteger(Append(std::move(NewElement), Hash));
		}

		template <typename ComparableKey> int32 FindIndex(const ComparableKey& Key) const
		{
			return FindIndex(Key, KeyFuncs::GetKeyHash(Key));
		}

		template <typename ComparableKey> int32 FindIndex(const ComparableKey& Key, uint32 Hash) const
		{
			// With no buckets the mask below would wrap around and index outside the vector.
			if (Buckets.empty())
			{
				return INDEX_NONE;
			}
			// The bucket count is a power of two, so the mask acts as a remainder: hash 27 falls
			// into bucket 3 of 8 (27 & 7) and bucket 11 of 16 (27 & 15).
			for (int32 Index = Buckets[Hash & (Buckets.size() - 1)]; Index != INDEX_NONE; Index = Slots[Index].Next)
			{
				// Comparing the stored hashes first spares most key comparisons. Dereferencing
				// Value needs no test because removal unlinks a slot before emptying it.
				if (Slots[Index].Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slots[Index].Value), Key))
				{
					return Index;
				}
			}
			return INDEX_NONE;
		}

		template <typename ComparableKey> int32 RemoveKey(const ComparableKey& Key)
		{
			const int32 Index = FindIndex(Key);
			if (Index == INDEX_NONE)
			{
				return 0;
			}
			RemoveIndex(Index);
			return 1;
		}

		void RemoveIndex(int32 Index)
		{
			// An emptied slot is in no chain, so the walk below would run past the chain's end
			// looking for it.
			check(IsValidIndex(Index));
			// Link points at the number that leads to the slot, either the bucket head or the
			// previous slot's Next, so both cases unlink alike. In a chain 7, 5, 2, removing 5
			// stops at slot 7's Next, which then becomes 2.
			int32* Link = &Buckets[Slots[Index].Hash & (Buckets.size() - 1)];
			while (*Link != Index)
			{
				Link = &Slots[*Link].Next;
			}
			*Link = Slots[Index].Next;
			// The slot itself stays, so the other indices, ids and running iterators remain
			// usable.
			Slots[Index].Value.reset();
			Slots[Index].Next = INDEX_NONE;
			--NumElements;
		}

		bool IsValidIndex(int32 Index) const
		{
			return Index >= 0 && Index < static_cast<int32>(Slots.size()) && Slots[Index].Value.has_value();
		}

		// Does no check of its own; the index must belong to a live slot, as one from FindIndex
		// does.
		ElementType& At(int32 Index) { return *Slots[Index].Value; }
		const ElementType& At(int32 Index) const { return *Slots[Index].Value; }
		int32 SlotCount() const { return static_cast<int32>(Slots.size()); }

		// Returns Index itself if that slot is live, and the slot count if no live slot follows,
		// which is also the end iterator's position.
		int32 NextValid(int32 Index) const
		{
			while (Index < static_cast<int32>(Slots.size()) && !Slots[Index].Value.has_value())
			{
				++Index;
			}
			return Index;
		}

		void Empty(int32 ExpectedNumElements = 0)
		{
			Slots.clear();
			Buckets.clear();
			NumElements = 0;
			if (ExpectedNumElements > 0)
			{
				Reserve(ExpectedNumElements);
			}
		}

		// Reserves slots only; the buckets still grow step by step in Append.
		void Reserve(int32 Number) { Slots.reserve(static_cast<size_t>(Number)); }

		/** Reorders the elements by a predicate on the elements and rebuilds the buckets. */
		template <typename PredicateType> void SortElements(const PredicateType& Predicate)
		{
			std::vector<ElementType> Values = TakeValues();
			// The sort is stable, so elements the predicate ranks equal keep their previous order.
			std::stable_sort(Values.begin(), Values.end(), Predicate);
			Rebuild(std::move(Values));
		}

	private:
		// An empty Value marks a removed slot. Hash is kept so that regrouping into more buckets
		// need not hash the keys again, and Next is the following slot in the same bucket.
		struct FSlot
		{
			std::optional<ElementType> Value;
			uint32 Hash = 0;
			int32 Next = INDEX_NONE;
		};

		// Requires that the key is not yet in the table; Emplace checks that beforehand.
		int32 Append(ElementType&& Element, uint32 Hash)
		{
			const int32 Removed = static_cast<int32>(Slots.size()) - NumElements;
			// Compacts when removed slots number over 16 and outnumber the live ones: 17 removed
			// with 16 live triggers it, 17 with 20 does not. Compaction renumbers the slots, so
			// ids and indices held from before an insertion may no longer fit.
			if (Removed > 16 && Removed > NumElements)
			{
				Rebuild(TakeValues());
			}
			// Keeps at least one bucket per slot, empty slots included: the ninth slot grows 8
			// buckets to 16. It follows the compaction, which may have left no buckets at all.
			if (Slots.size() + 1 > Buckets.size())
			{
				Rehash(std::max<size_t>(8, Buckets.size() * 2));
			}
			const int32 Index = static_cast<int32>(Slots.size());
			FSlot& Slot = Slots.emplace_back();
			Slot.Value.emplace(std::move(Element));
			Slot.Hash = Hash;
			int32& Head = Buckets[Hash & (Buckets.size() - 1)];
			// The new slot becomes the head of its chain, so no walk to the chain's end is needed.
			Slot.Next = Head;
			Head = Index;
			++NumElements;
			return Index;
		}

		void Rehash(size_t NewBucketCount)
		{
			Buckets.assign(NewBucketCount, INDEX_NONE);
			// Each slot is pushed to the front of its chain, so walking backwards leaves the
			// chains in ascending slot order. NewBucketCount must be a power of two for the mask.
			for (int32 Index = static_cast<int32>(Slots.size()) - 1; Index >= 0; --Index)
			{
				if (Slots[Index].Value.has_value())
				{
					int32& Head = Buckets[Slots[Index].Hash & (NewBucketCount - 1)];
					Slots[Index].Next = Head;
					Head = Index;
				}
			}
		}

		// Leaves moved-from elements in the slots, so a Rebuild has to follow before the table is
		// used again.
		std::vector<ElementType> TakeValues()
		{
			std::vector<ElementType> Values;
			Values.reserve(static_cast<size_t>(NumElements));
			for (FSlot& Slot : Slots)
			{
				if (Slot.Value.has_value())
				{
					Values.push_back(std::move(*Slot.Value));
				}
			}
			return Values;
		}

		void Rebuild(std::vector<ElementType>&& Values)
		{
			Slots.clear();
			Buckets.clear();
			NumElements = 0;
			// With the counters cleared first, Append sees no removed slots and cannot start
			// another compaction. No duplicate search is needed because the values come from a
			// table with unique keys.
			for (ElementType& Value : Values)
			{
				const uint32 Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(Value));
				Append(std::move(Value), Hash);
			}
		}

		std::vector<FSlot> Slots;
		// First slot of each chain, or INDEX_NONE. The size is zero or a power of two from 8 up.
		std::vector<int32> Buckets;
		int32 NumElements = 0;
	};

	/** Iterates the live slots of a hash table. */
	template <typename TableType, typename ElementRefType> class TTableIterator
	{
	public:
		TTableIterator(TableType& InTable, int32 StartIndex) : Table(&InTable), Index(InTable.NextValid(StartIndex)) {}

		TTableIterator& operator++()
		{
			// Skips emptied slots, including the one just left by RemoveCurrent. After that call
			// the iterator must be advanced before it is dereferenced.
			Index = Table->NextValid(Index + 1);
			return *this;
		}
		ElementRefType operator*() const { return Table->At(Index); }
		auto* operator->() const { return &Table->At(Index); }
		explicit operator bool() const { return Index < Table->SlotCount(); }
		bool operator!() const { return !static_cast<bool>(*this); }
		bool operator==(const TTableIterator& Other) const { return Index == Other.Index; }
		bool operator!=(const TTableIterator& Other) const { return Index != Other.Index; }
		FSetElementId GetId() const { return FSetElementId::FromInteger(Index); }
		/** Removes the current element; the iterator then moves on with the next increment. */
		void RemoveCurrent() { Table->RemoveIndex(Index); }

	protected:
		TableType* Table;
		int32 Index;
	};
} // namespace SetDetail

// Forwards storage and lookup to the hash table and adds the set operations. Elements reached
// through Find, an id or a non-const iterator are writable, but the part that serves as key must
// not change, as its hash is already stored.
template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>,
          typename Allocator = FDefaultSetAllocator>
class TSet
{
public:
	typedef InElementType ElementType;
	typedef typename KeyFuncs::KeyType KeyType;
	typedef SetDetail::THashTable<ElementType, KeyFuncs> TableType;
	typedef SetDetail::TTableIterator<TableType, ElementType&> TIterator;
	typedef SetDetail::TTableIterator<const TableType, const ElementType&> TConstIterator;

	TSet() = default;
	TSet(std::initializer_list<ElementType> List)
	{
		for (const ElementType& Element : List)
		{
			Add(Element);
		}
	}
	explicit TSet(const TArray<ElementType>& Array) { Append(Array); }

	FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Table.Emplace(Element, bIsAlreadyInSetPtr);
	}
	FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Table.Emplace(std::move(Element), bIsAlreadyInSetPtr);
	}
	template <typename ArgType> FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSetPtr = nullptr)
	{
		return Table.Emplace(std::forward<ArgType>(Arg), bIsAlreadyInSetPtr);
	}

	void Append(const TArray<ElementType>& Array)
	{
		for (const ElementType& Element : Array)
		{
			Add(Element);
		}
	}
	void Append(const TSet& Other)
	{
		for (const ElementType& Element : Other)
		{
			Add(Element);
		}
	}

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }
	void Empty(int32 ExpectedNumElements = 0) { Table.Empty(ExpectedNumElements); }
	void Reset() { Table.Empty(); }
	void Reserve(int32 Number) { Table.Reserve(Number); }
	void Shrink() {}
	void Compact() {}

	bool Contains(const KeyType& Key) const { return Table.FindIndex(Key) != INDEX_NONE; }

	ElementType* Find(const KeyType& Key)
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? &Table.At(Index) : nullptr;
	}

	const ElementType* Find(const KeyType& Key) const
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? &Table.At(Index) : nullptr;
	}

	FSetElementId FindId(const KeyType& Key) const
	{
		const int32 Index = Table.FindIndex(Key);
		return Index != INDEX_NONE ? FSetElementId::FromInteger(Index) : FSetElementId();
	}

	int32 Remove(const KeyType& Key) { return Table.RemoveKey(Key); }

	// Unlike removal by key, which returns 0 for an absent one, this requires the id of a live
	// element.
	void Remove(FSetElementId Id) { Table.RemoveIndex(Id.AsInteger()); }

	bool IsValidId(FSetElementId Id) const { return Table.IsValidIndex(Id.AsInteger()); }
	ElementType& operator[](FSetElementId Id)
	{
		check(IsValidId(Id));
		return Table.At(Id.AsInteger());
	}
	const ElementType& operator[](FSetElementId Id) const
	{
		check(IsValidId(Id));
		return Table.At(Id.AsInteger());
	}

	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const ElementType& Element : *this)
		{
			Result.Add(Element);
		}
		return Result;
	}

	TSet Union(const TSet& Other) const
	{
		// Elements equal in both sets end up as Other's copy at this set's position: {1, 2} with
		// {2, 3} iterates as 1, 2, 3.
		TSet Result = *this;
		Result.Append(Other);
		return Result;
	}

	TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			// The result takes its elements and order from this set: {1, 2, 3} with {3, 2} gives
			// 2, 3.
			if (Other.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	// One-sided: {1, 2} minus {2, 3} gives 1, and the 3 is not reported.
	TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (!Other.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	// True for an empty Other, since there is nothing to miss.
	bool Includes(const TSet& Other) const
	{
		for (const ElementType& Element : Other)
		{
			if (!Contains(KeyFuncs::GetSetKey(Element)))
			{
				return false;
			}
		}
		return true;
	}

	template <typename PredicateType> void Sort(const PredicateType& Predicate) { Table.SortElements(Predicate); }

	TIterator CreateIterator() { return TIterator(Table, 0); }
	TConstIterator CreateConstIterator() const { return TConstIterator(Table, 0); }
	TIterator begin() { return TIterator(Table, 0); }
	TIterator end() { return TIterator(Table, Table.SlotCount()); }
	TConstIterator begin() const { return TConstIterator(Table, 0); }
	TConstIterator end() const { return TConstIterator(Table, Table.SlotCount()); }

private:
	TableType Table;
};
