// Stands in for the engine's UObject/ObjectKey.h: an object's identity (its index and serial number) as plain data, for
// telling objects apart where they must not be touched, such as on the rendering thread.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class UObject;

struct FObjectKey
{
	FObjectKey() = default;
	FObjectKey(const UObject* Object)
	{
		const FWeakObjectPtr Weak(Object);
		ObjectIndex = Weak.GetObjectIndex();
		ObjectSerialNumber = Weak.GetObjectSerialNumber();
	}

	bool operator==(const FObjectKey& Other) const
	{
		return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber;
	}
	bool operator!=(const FObjectKey& Other) const { return !(*this == Other); }

	friend uint32 GetTypeHash(const FObjectKey& Key)
	{
		return uint32(Key.ObjectIndex) ^ uint32(Key.ObjectSerialNumber);
	}

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};
