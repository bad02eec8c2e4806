// Stands in for the engine's UObject/UObjectBase.h: the low-level part of every object (flags, index in the object
// array, class, name, outer).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;

// The identity of an object, set from the object initializer of the NewObject call that builds it
// before any constructor body runs. Objects exist only through NewObject (or the loaders built on it).
class COREUOBJECT_API UObjectBase
{
public:
	UObjectBase();
	virtual ~UObjectBase();

	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;

	FORCEINLINE UClass* GetClass() const { return ClassPrivate; }
	FORCEINLINE UObject* GetOuter() const { return OuterPrivate; }
	FORCEINLINE FName GetFName() const { return NamePrivate; }
	FORCEINLINE uint32 GetUniqueID() const { return (uint32)InternalIndex; }
	FORCEINLINE EObjectFlags GetFlags() const { return ObjectFlags; }

	// True when the object is registered in the object array with a class and a name.
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const;

protected:
	FORCEINLINE void SetFlagsTo(EObjectFlags NewFlags) { ObjectFlags = NewFlags; }

private:
	friend class FObjectRegistry;
	friend class UObjectBaseUtility;

	EObjectFlags ObjectFlags;
	int32 InternalIndex;
	UClass* ClassPrivate;
	FName NamePrivate;
	UObject* OuterPrivate;
};

// Registers the reflected types of libraries loaded since the last call (the header tool's
// registration records). Lookups by name and iteration call it on their own.
COREUOBJECT_API void ProcessNewlyLoadedUObjects();

// True once the object system's own classes exist.
COREUOBJECT_API bool UObjectInitialized();
