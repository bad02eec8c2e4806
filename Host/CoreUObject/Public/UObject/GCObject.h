// Stands in for the engine's UObject/GCObject.h: how code outside reflected properties keeps objects alive through
// garbage collection (FReferenceCollector, FGCObject).
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class FProperty;

// Receives the references a collection follows. A reference to an object that is pending kill is set
// to null as it is reported.
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() {}

	virtual void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject,
	                                   const FProperty* InReferencingProperty) = 0;

	template <class UObjectType>
	void AddReferencedObject(UObjectType*& Object, const UObject* ReferencingObject = nullptr,
	                         const FProperty* ReferencingProperty = nullptr)
	{
		HandleObjectReference(*(UObject**)&Object, ReferencingObject, ReferencingProperty);
	}
	template <class UObjectType>
	void AddReferencedObject(const UObjectType*& Object, const UObject* ReferencingObject = nullptr,
	                         const FProperty* ReferencingProperty = nullptr)
	{
		HandleObjectReference(*(UObject**)&Object, ReferencingObject, ReferencingProperty);
	}
	template <class UObjectType>
	void AddReferencedObjects(TArray<UObjectType*>& ObjectArray, const UObject* ReferencingObject = nullptr,
	                          const FProperty* ReferencingProperty = nullptr)
	{
		for (UObjectType*& Object : ObjectArray)
		{
			HandleObjectReference(*(UObject**)&Object, ReferencingObject, ReferencingProperty);
		}
	}
	template <class UObjectType>
	void AddReferencedObjects(TSet<UObjectType*>& ObjectSet, const UObject* ReferencingObject = nullptr,
	                          const FProperty* ReferencingProperty = nullptr)
	{
		for (UObjectType* const& Object : ObjectSet)
		{
			UObject* Copy = (UObject*)Object;
			HandleObjectReference(Copy, ReferencingObject, ReferencingProperty);
		}
	}
	// Reports the object references held in the reflected properties of a struct value.
	void AddPropertyReferences(const class UStruct* Struct, void* StructValue,
	                           const UObject* ReferencingObject = nullptr);
};

// A non-object that holds object references: registered while it exists, asked for its references at
// every garbage collection.
class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject&);
	FGCObject& operator=(const FGCObject&) { return *this; }
	virtual ~FGCObject();

	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	virtual FString GetReferencerName() const { return TEXT("FGCObject"); }
};
