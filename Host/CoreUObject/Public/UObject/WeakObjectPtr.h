// Stands in for the engine's UObject/WeakObjectPtr.h: a reference to an object by its index and serial number that goes
// stale (never dangles) when the object is destroyed.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

struct COREUOBJECT_API FWeakObjectPtr
{
	FWeakObjectPtr() = default;
	FWeakObjectPtr(TYPE_OF_NULLPTR) {}
	FWeakObjectPtr(const UObject* Object) { (*this) = Object; }
	FWeakObjectPtr(const FWeakObjectPtr& Other) = default;
	FWeakObjectPtr& operator=(const FWeakObjectPtr& Other) = default;

	void operator=(const UObject* Object);

	FORCEINLINE void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	// The object while it exists (and, unless bEvenIfPendingKill, is not pending kill); null otherwise.
	UObject* Get(bool bEvenIfPendingKill = false) const;
	UObject* GetEvenIfUnreachable() const { return Get(true); }
	bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const
	{
		return Get(bEvenIfPendingKill) != nullptr;
	}
	// True when the pointer was set to an object that no longer exists (or is pending kill when
	// bIncludingIfPendingKill); a null pointer is not stale.
	bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const;
	FORCEINLINE bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

	// Equal when both name the same object, or when neither refers to a live object.
	FORCEINLINE bool operator==(const FWeakObjectPtr& Other) const
	{
		return (ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber) ||
		       (!IsValid() && !Other.IsValid());
	}
	FORCEINLINE bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

	FORCEINLINE uint32 GetTypeHash() const { return uint32(ObjectIndex ^ ObjectSerialNumber); }
	friend uint32 GetTypeHash(const FWeakObjectPtr& WeakObjectPtr) { return WeakObjectPtr.GetTypeHash(); }

	FORCEINLINE int32 GetObjectIndex() const { return ObjectIndex; }
	FORCEINLINE int32 GetObjectSerialNumber() const { return ObjectSerialNumber; }

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};
