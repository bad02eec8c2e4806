// Stands in for the engine's UObject/UObjectArray.h: the array of all live objects; an object's index and the slot's
// serial number identify it for weak pointers.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObjectBase;
class UObject;

class COREUOBJECT_API FUObjectArray
{
public:
	static FUObjectArray& Get();

	// Number of slots (live and free).
	int32 GetObjectArrayNum() const;
	// The live object in that slot, or null.
	UObject* IndexToObject(int32 Index, bool bEvenIfPendingKill = false) const;
	int32 ObjectToIndex(const UObjectBase* Object) const;
	// The serial number of the object's slot; it changes whenever the slot is reused.
	int32 GetSerialNumber(int32 Index) const;
	// Objects currently alive.
	int32 GetObjectArrayNumMinusAvailable() const;
};
