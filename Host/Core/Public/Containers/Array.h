// Stands in for the engine's TArray: a contiguous, growable array with int32 indices, bounds-checked access and the
// engine's member names; sorting an array of pointers compares the pointed-to values as the engine does.
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace ArrayDetail
{
	/** Compares through pointers, so that sorting an array of pointers orders the pointed-to values. */
	template <typename T, typename PredicateType> struct TDereferenceWrapper
	{
		const PredicateType& Predicate;
		bool operator()(const T& A, const T& B) const { return Predicate(A, B); }
	};

	// Chosen for arrays of pointers. Both pointers are dereferenced without a test, so such an
	// array must hold no null when sorted.
	template <typename T, typename PredicateType> struct TDereferenceWrapper<T*, PredicateType>
	{
		const PredicateType& Predicate;
		bool operator()(T* A, T* B) const { return Predicate(*A, *B); }
	};

	struct FLess
	{
		template <typename T> bool operator()(const T& A, const T& B) const { return A < B; }
	};
} // namespace ArrayDetail

// Owns one heap block. Slots from 0 to ArrayNum - 1 hold constructed elements, and those up to
// ArrayMax are raw memory, so new elements are made there with placement new rather than assigned.
// Anything that grows, shrinks or reorders the array can invalidate pointers, references and
// iterators into it.
template <typename InElementType, typename InAllocator = FDefaultAllocator> class TArray
{
	// Lets the constructor that moves from an array with another allocator reach that array's
	// private members.
	template <typename OtherElementType, typename OtherAllocator> friend class TArray;

public:
	typedef InElementType ElementType;
	typedef InAllocator Allocator;
	typedef int32 SizeType;

	TArray() = default;

	TArray(const ElementType* Ptr, int32 Count)
	{
		check(Count >= 0 && (Ptr != nullptr || Count == 0));
		Append(Ptr, Count);
	}

	TArray(std::initializer_list<ElementType> List)
	{
		Reserve(static_cast<int32>(List.size()));
		for (const ElementType& Element : List)
		{
			Add(Element);
		}
	}

	// Append sizes the block through GrowTo, so copying 2 elements reserves 4 slots, while copying
	// 10 reserves exactly 10.
	TArray(const TArray& Other) { Append(Other.Data, Other.ArrayNum); }

	// Converts element by element, so OtherElementType only has to be able to construct an
	// ElementType.
	template <typename OtherElementType, typename OtherAllocator>
	explicit TArray(const TArray<OtherElementType, OtherAllocator>& Other)
	{
		Reserve(Other.Num());
		for (const OtherElementType& Element : Other)
		{
			Emplace(Element);
		}
	}

	// Takes over the block without touching the elements. The source must be left empty, or both
	// destructors would free the same block.
	TArray(TArray&& Other) noexcept : Data(Other.Data), ArrayNum(Other.ArrayNum), ArrayMax(Other.ArrayMax)
	{
		Other.Data = nullptr;
		Other.ArrayNum = 0;
		Other.ArrayMax = 0;
	}

	template <typename OtherAllocator>
	TArray(TArray<ElementType, OtherAllocator>&& Other) noexcept
	    : Data(Other.Data), ArrayNum(Other.ArrayNum), ArrayMax(Other.ArrayMax)
	{
		Other.Data = nullptr;
		Other.ArrayNum = 0;
		Other.ArrayMax = 0;
	}

	// Elements are destroyed before their memory is released; an array that never allocated passes
	// null, which operator delete accepts.
	~TArray()
	{
		DestroyRange(0, ArrayNum);
		::operator delete(static_cast<void*>(Data));
	}

	TArray& operator=(const TArray& Other)
	{
		if (this != &Other)
		{
			// Keeps the current block if it is large enough. Otherwise Reset replaces it after the
			// old elements are gone, so none are moved needlessly.
			Reset(Other.ArrayNum);
			Append(Other.Data, Other.ArrayNum);
		}
		return *this;
	}

	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			// The old contents are released first, which is why assigning an array to itself has
			// to be excluded above.
			DestroyRange(0, ArrayNum);
			::operator delete(static_cast<void*>(Data));
			Data = Other.Data;
			ArrayNum = Other.ArrayNum;
			ArrayMax = Other.ArrayMax;
			Other.Data = nullptr;
			Other.ArrayNum = 0;
			Other.ArrayMax = 0;
		}
		return *this;
	}

	TArray& operator=(std::initializer_list<ElementType> List)
	{
		Reset(static_cast<int32>(List.size()));
		for (const ElementType& Element : List)
		{
			Add(Element);
		}
		return *this;
	}

	FORCEINLINE ElementType* GetData() { return Data; }
	FORCEINLINE const ElementType* GetData() const { return Data; }
	FORCEINLINE static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }
	FORCEINLINE SIZE_T GetAllocatedSize() const { return static_cast<SIZE_T>(ArrayMax) * sizeof(ElementType); }
	FORCEINLINE int32 GetSlack() const { return ArrayMax - ArrayNum; }
	FORCEINLINE int32 Num() const { return ArrayNum; }
	FORCEINLINE int32 Max() const { return ArrayMax; }
	FORCEINLINE bool IsEmpty() const { return ArrayNum == 0; }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }

	FORCEINLINE void CheckInvariants() const { checkSlow((ArrayNum >= 0) & (ArrayMax >= ArrayNum)); }

	// The single bounds test behind indexing, Last, Pop and Swap. Valid indices run from 0 to
	// ArrayNum - 1, so every index fails on an empty array.
	FORCEINLINE void RangeCheck(int32 Index) const
	{
		checkf((Index >= 0) & (Index < ArrayNum), TEXT("Array index out of bounds: %i from an array of size %i"), Index,
		       ArrayNum);
	}

	FORCEINLINE ElementType& operator[](int32 Index)
	{
		RangeCheck(Index);
		return Data[Index];
	}

	FORCEINLINE const ElementType& operator[](int32 Index) const
	{
		RangeCheck(Index);
		return Data[Index];
	}

	// Counts from the back: in an array of 5, Last(0) is index 4 and Last(4) is index 0. On an
	// empty array the index is -1 and the check fails.
	ElementType& Last(int32 IndexFromTheEnd = 0)
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}

	const ElementType& Last(int32 IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}

	ElementType& Top() { return Last(); }
	const ElementType& Top() const { return Last(); }

	ElementType Pop(bool bAllowShrinking = true)
	{
		// Index 0 exists exactly when the array is not empty, so this rejects popping from an
		// empty one.
		RangeCheck(0);
		// The value is moved out before RemoveAt destroys its slot and possibly reallocates.
		ElementType Result = MoveTemp(Data[ArrayNum - 1]);
		RemoveAt(ArrayNum - 1, 1, bAllowShrinking);
		return Result;
	}

	void Push(const ElementType& Item) { Add(Item); }
	void Push(ElementType&& Item) { Add(MoveTemp(Item)); }

	// Adding ---------------------------------------------------------------------------------------

	int32 AddUninitialized(int32 Count = 1)
	{
		check(Count >= 0);
		const int32 OldNum = ArrayNum;
		GrowTo(ArrayNum + Count);
		// Types with a real default constructor are still constructed, because later assignment
		// and destruction need live objects. Only trivial types are left with indeterminate
		// values.
		if constexpr (!std::is_trivially_default_constructible_v<ElementType>)
		{
			for (int32 Index = OldNum; Index < OldNum + Count; ++Index)
			{
				::new (static_cast<void*>(Data + Index)) ElementType();
			}
		}
		ArrayNum += Count;
		return OldNum;
	}

	int32 AddZeroed(int32 Count = 1)
	{
		const int32 Index = AddUninitialized(Count);
		if (Count > 0)
		{
			// Overwrites even elements that were just constructed, so this suits only types for
			// which all-zero bytes are a valid value.
			std::memset(static_cast<void*>(Data + Index), 0, sizeof(ElementType) * Count);
		}
		return Index;
	}

	int32 AddDefaulted(int32 Count = 1)
	{
		check(Count >= 0);
		const int32 OldNum = ArrayNum;
		GrowTo(ArrayNum + Count);
		for (int32 Index = OldNum; Index < OldNum + Count; ++Index)
		{
			::new (static_cast<void*>(Data + Index)) ElementType();
		}
		ArrayNum += Count;
		return OldNum;
	}

	// The index is taken before the element is read: adding may move the storage.
	ElementType& AddDefaulted_GetRef()
	{
		const int32 Index = AddDefaulted();
		return Data[Index];
	}
	ElementType& AddZeroed_GetRef()
	{
		// Takes the index first, since the call may move the storage.
		const int32 Index = AddZeroed();
		return Data[Index];
	}

	template <typename... ArgsType> int32 Emplace(ArgsType&&... Args)
	{
		if (ArrayNum == ArrayMax)
		{
			// The arguments may refer into this array: build the element before the storage moves.
			ElementType Temp(std::forward<ArgsType>(Args)...);
			GrowTo(ArrayNum + 1);
			::new (static_cast<void*>(Data + ArrayNum)) ElementType(MoveTemp(Temp));
		}
		else
		{
			::new (static_cast<void*>(Data + ArrayNum)) ElementType(std::forward<ArgsType>(Args)...);
		}
		// Counts the element only after its construction, and returns the index it was built at.
		return ArrayNum++;
	}

	template <typename... ArgsType> ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		const int32 Index = Emplace(std::forward<ArgsType>(Args)...);
		return Data[Index];
	}

	int32 Add(const ElementType& Item) { return Emplace(Item); }
	int32 Add(ElementType&& Item) { return Emplace(MoveTemp(Item)); }
	ElementType& Add_GetRef(const ElementType& Item) { return Emplace_GetRef(Item); }
	ElementType& Add_GetRef(ElementType&& Item) { return Emplace_GetRef(MoveTemp(Item)); }

	// Scans the whole array with ==, so filling an array this way takes quadratic time. Returns
	// the existing index for a duplicate.
	int32 AddUnique(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(Item);
	}

	int32 AddUnique(ElementType&& Item)
	{
		const int32 Index = Find(Item);
		return Index != INDEX_NONE ? Index : Add(MoveTemp(Item));
	}

	template <typename... ArgsType> void EmplaceAt(int32 Index, ArgsType&&... Args)
	{
		// Built before the gap is opened, because the arguments may refer to an element that is
		// about to move.
		ElementType Temp(std::forward<ArgsType>(Args)...);
		InsertUninitializedSlots(Index, 1);
		::new (static_cast<void*>(Data + Index)) ElementType(MoveTemp(Temp));
	}

	int32 Insert(const ElementType& Item, int32 Index)
	{
		EmplaceAt(Index, Item);
		return Index;
	}

	int32 Insert(ElementType&& Item, int32 Index)
	{
		EmplaceAt(Index, MoveTemp(Item));
		return Index;
	}

	int32 Insert(const TArray& Items, int32 Index)
	{
		// Opening the gap would move or free the very elements being copied, so an array cannot be
		// inserted into itself.
		check(this != &Items);
		InsertUninitializedSlots(Index, Items.ArrayNum);
		for (int32 Offset = 0; Offset < Items.ArrayNum; ++Offset)
		{
			::new (static_cast<void*>(Data + Index + Offset)) ElementType(Items.Data[Offset]);
		}
		return Index;
	}

	void InsertZeroed(int32 Index, int32 Count = 1)
	{
		InsertUninitializedSlots(Index, Count);
		// Writes zero bytes into raw slots without running a constructor; all-zero bytes must be a
		// valid ElementType.
		std::memset(static_cast<void*>(Data + Index), 0, sizeof(ElementType) * Count);
	}

	void InsertDefaulted(int32 Index, int32 Count = 1)
	{
		InsertUninitializedSlots(Index, Count);
		for (int32 Offset = 0; Offset < Count; ++Offset)
		{
			::new (static_cast<void*>(Data + Index + Offset)) ElementType();
		}
	}

	// The new slots are constructed all the same, so the array never exposes raw memory to its
	// destructor.
	void InsertUninitialized(int32 Index, int32 Count = 1) { InsertDefaulted(Index, Count); }

	void Init(const ElementType& Element, int32 Number)
	{
		// Element must not live in this array, as the old elements are destroyed before the first
		// copy is made.
		Empty(Number);
		for (int32 Index = 0; Index < Number; ++Index)
		{
			Add(Element);
		}
	}

	void Append(const ElementType* Ptr, int32 Count)
	{
		check(Count >= 0 && (Ptr != nullptr || Count == 0));
		if (Count == 0)
		{
			return;
		}
		// The source lies inside this array, and growing would free it before it is read. A
		// separate copy is made first and then moved in.
		if (Ptr >= Data && Ptr < Data + ArrayNum)
		{
			TArray Copy(Ptr, Count);
			Append(MoveTemp(Copy));
			return;
		}
		GrowTo(ArrayNum + Count);
		std::uninitialized_copy(Ptr, Ptr + Count, Data + ArrayNum);
		ArrayNum += Count;
	}

	template <typename OtherAllocator> void Append(const TArray<ElementType, OtherAllocator>& Source)
	{
		Append(Source.GetData(), Source.Num());
	}

	void Append(TArray&& Source)
	{
		if (this == &Source)
		{
			return;
		}
		// An empty array simply takes over the source's block, dropping its own spare capacity,
		// instead of moving elements one by one.
		if (ArrayNum == 0)
		{
			*this = MoveTemp(Source);
			return;
		}
		GrowTo(ArrayNum + Source.ArrayNum);
		std::uninitialized_move(Source.Data, Source.Data + Source.ArrayNum, Data + ArrayNum);
		ArrayNum += Source.ArrayNum;
		// The moved-from elements still exist and need destroying; Empty does that and frees the
		// block too.
		Source.Empty();
	}

	void Append(std::initializer_list<ElementType> List)
	{
		Reserve(ArrayNum + static_cast<int32>(List.size()));
		for (const ElementType& Element : List)
		{
			Add(Element);
		}
	}

	TArray& operator+=(const TArray& Other)
	{
		Append(Other);
		return *this;
	}

	TArray& operator+=(TArray&& Other)
	{
		Append(MoveTemp(Other));
		return *this;
	}

	// Removing -------------------------------------------------------------------------------------

	void RemoveAt(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		// A zero count returns before the range check, so Index is not validated in that case.
		if (Count == 0)
		{
			return;
		}
		checkf((Count > 0) & (Index >= 0) & (Index + Count <= ArrayNum),
		       TEXT("Array range out of bounds: index %i count %i from an array of size %i"), Index, Count, ArrayNum);
		// Removing 2 at index 1 from [a, b, c, d, e] moves d and e to slots 1 and 2, then destroys
		// slots 3 and 4.
		std::move(Data + Index + Count, Data + ArrayNum, Data + Index);
		DestroyRange(ArrayNum - Count, ArrayNum);
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ShrinkIfSparse();
		}
	}

	// Fills the hole from the end instead of shifting everything, which is cheaper but changes the
	// order.
	void RemoveAtSwap(int32 Index, int32 Count = 1, bool bAllowShrinking = true)
	{
		if (Count == 0)
		{
			return;
		}
		checkf((Count > 0) & (Index >= 0) & (Index + Count <= ArrayNum),
		       TEXT("Array range out of bounds: index %i count %i from an array of size %i"), Index, Count, ArrayNum);
		const int32 NumAfterHole = ArrayNum - (Index + Count);
		// Removing 1 at index 1 of 5 moves only the last element. Removing 3 there leaves just one
		// element behind the hole, so only that one is moved.
		const int32 NumToMove = std::min(Count, NumAfterHole);
		for (int32 Offset = 0; Offset < NumToMove; ++Offset)
		{
			Data[Index + Offset] = MoveTemp(Data[ArrayNum - NumToMove + Offset]);
		}
		DestroyRange(ArrayNum - Count, ArrayNum);
		ArrayNum -= Count;
		if (bAllowShrinking)
		{
			ShrinkIfSparse();
		}
	}

	// Keeps the order of the survivors and, unlike RemoveAt, never gives memory back. remove_if
	// gathers the survivors at the front, and the leftover tail is then destroyed.
	template <typename PredicateType> int32 RemoveAll(const PredicateType& Predicate)
	{
		ElementType* NewEnd = std::remove_if(Data, Data + ArrayNum,
		                                     [&Predicate](const ElementType& Element) { return !!Predicate(Element); });
		const int32 NewNum = static_cast<int32>(NewEnd - Data);
		const int32 Removed = ArrayNum - NewNum;
		DestroyRange(NewNum, ArrayNum);
		ArrayNum = NewNum;
		return Removed;
	}

	template <typename PredicateType> int32 RemoveAllSwap(const PredicateType& Predicate, bool bAllowShrinking = true)
	{
		int32 Removed = 0;
		for (int32 Index = 0; Index < ArrayNum;)
		{
			if (Predicate(Data[Index]))
			{
				// Index stays put, because the element swapped in from the end has not been tested
				// yet. Shrinking waits until after the loop, so at most one reallocation happens.
				RemoveAtSwap(Index, 1, false);
				++Removed;
			}
			else
			{
				++Index;
			}
		}
		if (bAllowShrinking)
		{
			ShrinkIfSparse();
		}
		return Removed;
	}

	int32 Remove(const ElementType& Item)
	{
		// Item may be an element of this array, whose slot is overwritten during the removal, so
		// the comparison uses a copy.
		const ElementType Copy = Item;
		return RemoveAll([&Copy](const ElementType& Element) { return Element == Copy; });
	}

	// Needs no copy of Item, as the search is over before anything moves. Only the first match
	// goes, and the order is kept.
	int32 RemoveSingle(const ElementType& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index, 1);
		return 1;
	}

	int32 RemoveSwap(const ElementType& Item)
	{
		const ElementType Copy = Item;
		return RemoveAllSwap([&Copy](const ElementType& Element) { return Element == Copy; });
	}

	int32 RemoveSingleSwap(const ElementType& Item, bool bAllowShrinking = true)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index, 1, bAllowShrinking);
		return 1;
	}

	// Destroys the elements but keeps the block for reuse, growing it only if NewSize needs more
	// room.
	void Reset(int32 NewSize = 0)
	{
		DestroyRange(0, ArrayNum);
		ArrayNum = 0;
		if (NewSize > ArrayMax)
		{
			Reallocate(NewSize);
		}
	}

	// Sets the capacity to exactly Slack, up or down; with 0 the block is freed. ArrayNum is
	// cleared first so that Reallocate has nothing to move.
	void Empty(int32 Slack = 0)
	{
		DestroyRange(0, ArrayNum);
		ArrayNum = 0;
		if (ArrayMax != Slack)
		{
			Reallocate(Slack);
		}
	}

	// Allocates exactly the requested capacity, without the headroom that GrowTo adds, and never
	// shrinks.
	void Reserve(int32 Number)
	{
		if (Number > ArrayMax)
		{
			Reallocate(Number);
		}
	}

	void Shrink()
	{
		if (ArrayMax != ArrayNum)
		{
			Reallocate(ArrayNum);
		}
	}

	// Growing default-constructs the new elements. Going from 5 to 3 removes indices 3 and 4.
	void SetNum(int32 NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void SetNumZeroed(int32 NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddZeroed(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	void SetNumUninitialized(int32 NewNum, bool bAllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddUninitialized(NewNum - ArrayNum);
		}
		else if (NewNum < ArrayNum)
		{
			RemoveAt(NewNum, ArrayNum - NewNum, bAllowShrinking);
		}
	}

	// Can only lower the count, and leaves the capacity alone.
	void SetNumUnsafeInternal(int32 NewNum)
	{
		check(NewNum <= ArrayNum && NewNum >= 0);
		DestroyRange(NewNum, ArrayNum);
		ArrayNum = NewNum;
	}

	// Searching ------------------------------------------------------------------------------------

	int32 Find(const ElementType& Item) const
	{
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	bool Find(const ElementType& Item, int32& Index) const
	{
		Index = Find(Item);
		return Index != INDEX_NONE;
	}

	int32 FindLast(const ElementType& Item) const
	{
		for (int32 Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	bool FindLast(const ElementType& Item, int32& Index) const
	{
		Index = FindLast(Item);
		return Index != INDEX_NONE;
	}

	// Key may be of another type, provided that an element can be compared with it using ==. The
	// first match wins.
	template <typename KeyType> int32 IndexOfByKey(const KeyType& Key) const
	{
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename PredicateType> int32 IndexOfByPredicate(PredicateType Pred) const
	{
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (Pred(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename PredicateType> int32 FindLastByPredicate(PredicateType Pred) const
	{
		for (int32 Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Pred(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	template <typename KeyType> ElementType* FindByKey(const KeyType& Key)
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	template <typename KeyType> const ElementType* FindByKey(const KeyType& Key) const
	{
		const int32 Index = IndexOfByKey(Key);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	// Returns a pointer into the array, or null without a match. It is good only until the storage
	// moves or the element is removed.
	template <typename PredicateType> ElementType* FindByPredicate(PredicateType Pred)
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	template <typename PredicateType> const ElementType* FindByPredicate(PredicateType Pred) const
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index != INDEX_NONE ? Data + Index : nullptr;
	}

	template <typename PredicateType> TArray FilterByPredicate(PredicateType Pred) const
	{
		TArray Result;
		for (const ElementType& Element : *this)
		{
			if (Pred(Element))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}

	template <typename ComparisonType> bool Contains(const ComparisonType& Item) const
	{
		return IndexOfByKey(Item) != INDEX_NONE;
	}

	template <typename PredicateType> bool ContainsByPredicate(PredicateType Pred) const
	{
		return IndexOfByPredicate(Pred) != INDEX_NONE;
	}

	// Ordering -------------------------------------------------------------------------------------

	void Sort() { Sort(ArrayDetail::FLess()); }

	// Does not keep equal elements in their order; StableSort does. The predicate must be a strict
	// ordering: true only if the first argument goes before the second.
	template <typename PredicateType> void Sort(const PredicateType& Predicate)
	{
		std::sort(Data, Data + ArrayNum, ArrayDetail::TDereferenceWrapper<ElementType, PredicateType>{Predicate});
	}

	void StableSort() { StableSort(ArrayDetail::FLess()); }

	template <typename PredicateType> void StableSort(const PredicateType& Predicate)
	{
		std::stable_sort(Data, Data + ArrayNum,
		                 ArrayDetail::TDereferenceWrapper<ElementType, PredicateType>{Predicate});
	}

	// Both indices are checked even when they are equal and nothing needs swapping.
	void Swap(int32 FirstIndex, int32 SecondIndex)
	{
		RangeCheck(FirstIndex);
		RangeCheck(SecondIndex);
		if (FirstIndex != SecondIndex)
		{
			std::swap(Data[FirstIndex], Data[SecondIndex]);
		}
	}

	void SwapMemory(int32 FirstIndex, int32 SecondIndex) { Swap(FirstIndex, SecondIndex); }

	bool operator==(const TArray& Other) const
	{
		if (ArrayNum != Other.ArrayNum)
		{
			return false;
		}
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(Data[Index] == Other.Data[Index]))
			{
				return false;
			}
		}
		return true;
	}

	bool operator!=(const TArray& Other) const { return !(*this == Other); }

	// Iteration ------------------------------------------------------------------------------------

	FORCEINLINE ElementType* begin() { return Data; }
	FORCEINLINE const ElementType* begin() const { return Data; }
	FORCEINLINE ElementType* end() { return Data + ArrayNum; }
	FORCEINLINE const ElementType* end() const { return Data + ArrayNum; }

	// Holds an index rather than a pointer, so it survives a reallocation. Access goes through the
	// container's checked operator[].
	template <typename ContainerType, typename ElementRefType> class TIndexedIterator
	{
	public:
		TIndexedIterator(ContainerType& InContainer, int32 StartIndex = 0) : Container(InContainer), Index(StartIndex)
		{
		}

		TIndexedIterator& operator++()
		{
			++Index;
			return *this;
		}
		TIndexedIterator& operator--()
		{
			--Index;
			return *this;
		}
		ElementRefType operator*() const { return Container[Index]; }
		auto* operator->() const { return &Container[Index]; }
		explicit operator bool() const { return Container.IsValidIndex(Index); }
		int32 GetIndex() const { return Index; }
		void Reset() { Index = 0; }
		void SetToEnd() { Index = Container.Num(); }
		void RemoveCurrent()
		{
			Container.RemoveAt(Index);
			// The next element has slid into this index. Stepping back lets the loop's ++ land on
			// it; after removing index 0, the index is -1 until then.
			--Index;
		}

	private:
		ContainerType& Container;
		int32 Index;
	};

	typedef TIndexedIterator<TArray, ElementType&> TIterator;
	typedef TIndexedIterator<const TArray, const ElementType&> TConstIterator;

	TIterator CreateIterator() { return TIterator(*this); }
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }

private:
	void DestroyRange(int32 From, int32 To)
	{
		// For trivial types the loop is compiled out, so clearing them costs nothing per element.
		if constexpr (!std::is_trivially_destructible_v<ElementType>)
		{
			for (int32 Index = From; Index < To; ++Index)
			{
				Data[Index].~ElementType();
			}
		}
	}

	// Moves the elements to a block of exactly NewMax slots. Callers that discard elements must
	// lower ArrayNum first, as the check demands. With NewMax 0 there is no block and Data becomes
	// null.
	void Reallocate(int32 NewMax)
	{
		check(NewMax >= ArrayNum);
		ElementType* NewData =
		    NewMax > 0 ? static_cast<ElementType*>(::operator new(sizeof(ElementType) * static_cast<SIZE_T>(NewMax)))
		               : nullptr;
		if (ArrayNum > 0 && NewData != nullptr)
		{
			std::uninitialized_move(Data, Data + ArrayNum, NewData);
			// Moved-from elements are still live objects, so their destructors run before the
			// block is freed.
			DestroyRange(0, ArrayNum);
		}
		::operator delete(static_cast<void*>(Data));
		Data = NewData;
		ArrayMax = NewMax;
	}

	void GrowTo(int32 NewNum)
	{
		checkf(NewNum >= 0, TEXT("Array size overflow: %i"), NewNum);
		if (NewNum > ArrayMax)
		{
			// Adds half the capacity plus 4, so growing one at a time gives capacities 4, 10, 19
			// and 32. The sum is made in 64 bits and capped at the largest int32; a larger request
			// is met exactly.
			const int64 Grown = static_cast<int64>(ArrayMax) + ArrayMax / 2 + 4;
			Reallocate(static_cast<int32>(std::max<int64>(NewNum, std::min<int64>(Grown, 0x7fffffff))));
		}
	}

	void ShrinkIfSparse()
	{
		// A capacity of 32 is cut once fewer than 8 elements remain: 8 stay put, 7 reallocate to
		// exactly 7. Blocks of 16 slots or less are left alone.
		if (ArrayMax > 16 && ArrayNum < ArrayMax / 4)
		{
			Reallocate(ArrayNum);
		}
	}

	/** Opens Count unconstructed slots at Index; the caller constructs them. */
	void InsertUninitializedSlots(int32 Index, int32 Count)
	{
		// Index may equal ArrayNum, which inserts at the end.
		checkf((Index >= 0) & (Index <= ArrayNum) & (Count >= 0),
		       TEXT("Array insert out of bounds: index %i count %i into an array of size %i"), Index, Count, ArrayNum);
		if (Count == 0)
		{
			return;
		}
		const int32 NewNum = ArrayNum + Count;
		if (NewNum > ArrayMax)
		{
			const int64 Grown = static_cast<int64>(ArrayMax) + ArrayMax / 2 + 4;
			const int32 NewMax = static_cast<int32>(std::max<int64>(NewNum, std::min<int64>(Grown, 0x7fffffff)));
			ElementType* NewData =
			    static_cast<ElementType*>(::operator new(sizeof(ElementType) * static_cast<SIZE_T>(NewMax)));
			// The two halves go straight to their final places on either side of the gap, so no
			// element moves twice.
			std::uninitialized_move(Data, Data + Index, NewData);
			std::uninitialized_move(Data + Index, Data + ArrayNum, NewData + Index + Count);
			DestroyRange(0, ArrayNum);
			::operator delete(static_cast<void*>(Data));
			Data = NewData;
			ArrayMax = NewMax;
		}
		else
		{
			// Runs from the back so that no element is overwritten before it has moved. Opening 1
			// slot at index 1 in [a, b, c] moves c to 3, then b to 2, and leaves slot 1 raw.
			for (int32 Source = ArrayNum - 1; Source >= Index; --Source)
			{
				::new (static_cast<void*>(Data + Source + Count)) ElementType(MoveTemp(Data[Source]));
				Data[Source].~ElementType();
			}
		}
		// The count already includes the raw slots, so the caller must construct them before
		// anything reads or destroys the array.
		ArrayNum = NewNum;
	}

	// Null as long as the capacity is 0.
	ElementType* Data = nullptr;
	int32 ArrayNum = 0;
	// Capacity in elements, not bytes; never below ArrayNum.
	int32 ArrayMax = 0;
};

// Folds the element hashes in index order, starting from 0, which is also the hash of an empty
// array. ElementType needs its own GetTypeHash.
template <typename ElementType, typename Allocator> uint32 GetTypeHash(const TArray<ElementType, Allocator>& Array)
{
	uint32 Hash = 0;
	for (const ElementType& Element : Array)
	{
		Hash = HashCombine(Hash, GetTypeHash(Element));
	}
	return Hash;
}

template <typename ElementType, typename Allocator>
FORCEINLINE ElementType* GetData(TArray<ElementType, Allocator>& Array)
{
	return Array.GetData();
}

template <typename ElementType, typename Allocator>
FORCEINLINE const ElementType* GetData(const TArray<ElementType, Allocator>& Array)
{
	return Array.GetData();
}

template <typename ElementType, typename Allocator>
FORCEINLINE int32 GetNum(const TArray<ElementType, Allocator>& Array)
{
	return Array.Num();
}
