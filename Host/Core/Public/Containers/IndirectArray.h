// Stands in for the engine's TIndirectArray: an array that owns its elements through pointers, so elements keep their
// address while the array grows; removing an element deletes it.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"

// Holds each element in its own heap allocation and keeps only the pointers in a TArray, so growth
// moves pointers and not elements. Add and Insert take over objects made with new; RemoveAt, Empty
// and the destructor delete them. Copying clones each element as a T, while moving hands over the
// pointers.
template <typename T, typename Allocator = FDefaultAllocator> class TIndirectArray
{
public:
	typedef T ElementType;

	// Wraps a pointer into the pointer array and dereferences twice, so range-for yields elements.
	// Growing the array can invalidate the iterator even though the elements stay put.
	template <typename PointerIterator, typename Ref> class TDereferencingIterator
	{
	public:
		explicit TDereferencingIterator(PointerIterator InIt) : It(InIt) {}
		Ref operator*() const { return **It; }
		auto* operator->() const { return *It; }
		TDereferencingIterator& operator++()
		{
			++It;
			return *this;
		}
		bool operator!=(const TDereferencingIterator& Other) const { return It != Other.It; }
		bool operator==(const TDereferencingIterator& Other) const { return It == Other.It; }

	private:
		PointerIterator It;
	};

	TIndirectArray() = default;
	TIndirectArray(const TIndirectArray& Other)
	{
		for (const T& Element : Other)
		{
			Add(new T(Element));
		}
	}
	TIndirectArray(TIndirectArray&& Other) noexcept : Pointers(MoveTemp(Other.Pointers)) {}
	TIndirectArray& operator=(const TIndirectArray& Other)
	{
		// Without this test, self-assignment would delete the elements before copying them.
		if (this != &Other)
		{
			Empty();
			for (const T& Element : Other)
			{
				Add(new T(Element));
			}
		}
		return *this;
	}
	TIndirectArray& operator=(TIndirectArray&& Other) noexcept
	{
		if (this != &Other)
		{
			Empty();
			Pointers = MoveTemp(Other.Pointers);
		}
		return *this;
	}
	~TIndirectArray() { Empty(); }

	int32 Num() const { return Pointers.Num(); }
	bool IsValidIndex(int32 Index) const { return Pointers.IsValidIndex(Index); }
	T& operator[](int32 Index) { return *Pointers[Index]; }
	const T& operator[](int32 Index) const { return *Pointers[Index]; }
	T& Last(int32 IndexFromTheEnd = 0) { return *Pointers.Last(IndexFromTheEnd); }
	const T& Last(int32 IndexFromTheEnd = 0) const { return *Pointers.Last(IndexFromTheEnd); }
	// Exposes the owning pointers themselves; a pointer overwritten here is no longer deleted by
	// the array.
	T** GetData() { return Pointers.GetData(); }

	/** Takes ownership of Item. */
	int32 Add(T* Item) { return Pointers.Add(Item); }
	void Insert(T* Item, int32 Index) { Pointers.Insert(Item, Index); }

	void RemoveAt(int32 Index, int32 Count = 1)
	{
		for (int32 Offset = 0; Offset < Count; ++Offset)
		{
			// Deletion comes first, while the indices still match: RemoveAt(2, 3) deletes elements
			// 2, 3 and 4, then closes the gap in one step.
			delete Pointers[Index + Offset];
		}
		Pointers.RemoveAt(Index, Count);
	}

	void Empty(int32 Slack = 0)
	{
		for (T* Pointer : Pointers)
		{
			delete Pointer;
		}
		Pointers.Empty(Slack);
	}
	void Reset() { Empty(); }
	void Reserve(int32 Number) { Pointers.Reserve(Number); }

	TDereferencingIterator<T**, T&> begin() { return TDereferencingIterator<T**, T&>(Pointers.begin()); }
	TDereferencingIterator<T**, T&> end() { return TDereferencingIterator<T**, T&>(Pointers.end()); }
	// The const overload yields const T&, so a const array also protects the elements behind its
	// pointers.
	TDereferencingIterator<T* const*, const T&> begin() const
	{
		return TDereferencingIterator<T* const*, const T&>(Pointers.begin());
	}
	TDereferencingIterator<T* const*, const T&> end() const
	{
		return TDereferencingIterator<T* const*, const T&>(Pointers.end());
	}

private:
	TArray<T*> Pointers;
};
