// Stands in for the engine's UObject/UObjectIterator.h: iteration over the live objects (of a class), in the order of
// the object array.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"

// Iterates the live objects, optionally of one class; objects made during the iteration may be visited.
// Pending-kill objects and objects with any of the exclusion flags (class default objects by default)
// are skipped.
class COREUOBJECT_API FObjectIterator
{
public:
	explicit FObjectIterator(UClass* InClass = UObject::StaticClass(), bool bOnlyGCedObjects = false,
	                         EObjectFlags AdditionalExclusionFlags = RF_NoFlags,
	                         EInternalObjectFlags InInternalExclusionFlags = EInternalObjectFlags::None);

	FORCEINLINE explicit operator bool() const { return Current != nullptr; }
	FORCEINLINE bool operator!() const { return Current == nullptr; }
	FORCEINLINE UObject* operator*() const { return Current; }
	FORCEINLINE UObject* operator->() const { return Current; }
	void operator++() { Advance(); }

protected:
	FObjectIterator(UClass* InClass, EObjectFlags InExclusionFlags, EInternalObjectFlags InInternalExclusionFlags,
	                bool bInIncludeDerived);
	void Advance();

	UClass* Class;
	EObjectFlags ExclusionFlags;
	EInternalObjectFlags InternalExclusionFlags;
	bool bIncludeDerived = true;
	int32 Index = -1;
	UObject* Current = nullptr;
};

template <class T> class TObjectIterator : public FObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject,
	                         bool bIncludeDerivedClasses = true,
	                         EInternalObjectFlags InInternalExclusionFlags = EInternalObjectFlags::None)
	    : FObjectIterator(T::StaticClass(), AdditionalExclusionFlags, InInternalExclusionFlags, bIncludeDerivedClasses)
	{
	}
	FORCEINLINE T* operator*() const { return (T*)Current; }
	FORCEINLINE T* operator->() const { return (T*)Current; }
};

template <class T> struct TObjectRange
{
	TObjectRange(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject, bool bIncludeDerivedClasses = true)
	    : It(AdditionalExclusionFlags, bIncludeDerivedClasses)
	{
	}
	struct FEnd
	{
	};
	struct FIt
	{
		TObjectIterator<T> Inner;
		T* operator*() const { return *Inner; }
		void operator++() { ++Inner; }
		bool operator!=(const FEnd&) const { return (bool)Inner; }
	};
	FIt begin() const { return FIt{It}; }
	FEnd end() const { return FEnd{}; }
	TObjectIterator<T> It;
};
