// Stands in for the engine's TArrayView: a non-owning view of contiguous elements (a TArray, a C array or a pointer and
// a count), bounds-checked like TArray.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"

#include <initializer_list>
#include <type_traits>

// Couples a pointer with an element count, so code can read or change contiguous elements without
// owning them. Constructors and MakeArrayView only record where the elements are, so a view must
// not outlive them, nor a reallocation of the array behind it. Indexing, Last and Slice check
// their bounds; GetData and the iterators do not. Constness is shallow: a const view still hands
// out writable elements unless ElementType itself is const.
template <typename InElementType> class TArrayView
{
public:
	typedef InElementType ElementType;

	TArrayView() = default;
	TArrayView(ElementType* InData, int32 InNum) : Data(InData), ArrayNum(InNum) { check(InNum >= 0); }

	// The pointer-to-array test lets a view add const but rejects derived-to-base conversions,
	// where stepping by the base size would land inside the wrong element.
	template <typename OtherElementType, typename Allocator,
	          typename = std::enable_if_t<std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(TArray<OtherElementType, Allocator>& Other) : Data(Other.GetData()), ArrayNum(Other.Num())
	{
	}

	template <typename OtherElementType, typename Allocator,
	          typename = std::enable_if_t<std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(const TArray<OtherElementType, Allocator>& Other) : Data(Other.GetData()), ArrayNum(Other.Num())
	{
	}

	template <typename OtherElementType,
	          typename = std::enable_if_t<std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>>>
	TArrayView(const TArrayView<OtherElementType>& Other) : Data(Other.GetData()), ArrayNum(Other.Num())
	{
	}

	template <size_t N> TArrayView(ElementType (&InArray)[N]) : Data(InArray), ArrayNum(static_cast<int32>(N)) {}

	// The list's backing array normally dies with the full expression, so this suits a function
	// argument, not a view kept in a variable.
	TArrayView(std::initializer_list<std::remove_const_t<ElementType>> List) requires std::is_const_v<ElementType>
	    : Data(List.begin()), ArrayNum(static_cast<int32>(List.size()))
	{
	}

	ElementType* GetData() const { return Data; }
	int32 Num() const { return ArrayNum; }
	bool IsEmpty() const { return ArrayNum == 0; }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < ArrayNum; }

	ElementType& operator[](int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("Array index out of bounds: %i from an array of size %i"), Index, ArrayNum);
		return Data[Index];
	}

	// With 5 elements, Last(1) reads index 3. On an empty view the index becomes -1, which
	// operator[] rejects.
	ElementType& Last(int32 IndexFromTheEnd = 0) const { return (*this)[ArrayNum - IndexFromTheEnd - 1]; }

	TArrayView Slice(int32 Index, int32 InNum) const
	{
		// A slice may start at the very end if it is empty: Slice(4, 0) of 4 elements passes,
		// Slice(2, 3) does not.
		checkf(InNum >= 0 && Index >= 0 && Index + InNum <= ArrayNum,
		       TEXT("Slice out of bounds: index %i count %i of a view of size %i"), Index, InNum, ArrayNum);
		return TArrayView(Data + Index, InNum);
	}

	// Linear search for the first match; KeyType may differ from ElementType as long as == accepts
	// both.
	template <typename KeyType> int32 Find(const KeyType& Item) const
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

	template <typename KeyType> bool Contains(const KeyType& Item) const { return Find(Item) != INDEX_NONE; }

	template <typename PredicateType> ElementType* FindByPredicate(PredicateType Pred) const
	{
		for (int32 Index = 0; Index < ArrayNum; ++Index)
		{
			if (Pred(Data[Index]))
			{
				return Data + Index;
			}
		}
		return nullptr;
	}

	ElementType* begin() const { return Data; }
	ElementType* end() const { return Data + ArrayNum; }

private:
	ElementType* Data = nullptr;
	int32 ArrayNum = 0;
};

template <typename ElementType> TArrayView<ElementType> MakeArrayView(ElementType* Pointer, int32 Size)
{
	return TArrayView<ElementType>(Pointer, Size);
}

template <typename ElementType, typename Allocator>
TArrayView<ElementType> MakeArrayView(TArray<ElementType, Allocator>& Array)
{
	return TArrayView<ElementType>(Array);
}

template <typename ElementType, typename Allocator>
TArrayView<const ElementType> MakeArrayView(const TArray<ElementType, Allocator>& Array)
{
	return TArrayView<const ElementType>(Array);
}
