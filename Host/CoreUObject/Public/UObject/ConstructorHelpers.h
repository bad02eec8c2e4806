// Stands in for the engine's UObject/ConstructorHelpers.h: finding assets and classes from inside object constructors.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/GCObject.h"
#include "Templates/SubclassOf.h"

namespace ConstructorHelpersInternal
{
	// "Class'/Path/To.Asset'" -> "/Path/To.Asset"; "/Path/To/Asset" -> "/Path/To/Asset.Asset".
	COREUOBJECT_API FString NormaliseObjectPath(const TCHAR* ObjectToFind);
	// Finds or loads the object (rooting it so it outlives the constructor); null when missing.
	COREUOBJECT_API UObject* FindOrLoadObject(UClass* Class, const FString& PathName, uint32 LoadFlags);
	COREUOBJECT_API UClass* FindOrLoadClass(UClass* BaseClass, const FString& PathName);
} // namespace ConstructorHelpersInternal

struct COREUOBJECT_API ConstructorHelpers
{
	template <class T> struct FObjectFinder : public FGCObject
	{
		T* Object = nullptr;

		// Only valid in a constructor run by NewObject (fatal otherwise). A missing object logs
		// "CDO Constructor (<class>): Failed to find <path>" at Error and leaves Object null.
		FObjectFinder(const TCHAR* ObjectToFind)
		{
			CheckIfIsInConstructor(ObjectToFind);
			const FString PathName = ConstructorHelpersInternal::NormaliseObjectPath(ObjectToFind);
			Object = (T*)ConstructorHelpersInternal::FindOrLoadObject(T::StaticClass(), PathName, LOAD_None);
			ValidateObject(Object, PathName, ObjectToFind);
		}
		bool Succeeded() const { return !!Object; }
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		FString GetReferencerName() const override { return TEXT("FObjectFinder"); }
	};

	template <class T> struct FObjectFinderOptional : public FGCObject
	{
		FObjectFinderOptional(const TCHAR* InObjectToFind) : ObjectToFind(InObjectToFind) {}
		T* Get()
		{
			if (!Object && ObjectToFind && *ObjectToFind)
			{
				CheckIfIsInConstructor(ObjectToFind);
				const FString PathName = ConstructorHelpersInternal::NormaliseObjectPath(ObjectToFind);
				Object = (T*)ConstructorHelpersInternal::FindOrLoadObject(T::StaticClass(), PathName, LOAD_None);
				ValidateObject(Object, PathName, ObjectToFind);
				ObjectToFind = nullptr;
			}
			return Object;
		}
		bool Succeeded() { return !!Get(); }
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }

	private:
		T* Object = nullptr;
		const TCHAR* ObjectToFind;
	};

	template <class T> struct FClassFinder : public FGCObject
	{
		TSubclassOf<T> Class;
		FClassFinder(const TCHAR* ClassToFind)
		{
			CheckIfIsInConstructor(ClassToFind);
			Class = ConstructorHelpersInternal::FindOrLoadClass(T::StaticClass(), FString(ClassToFind));
			ValidateObject(*Class, FString(ClassToFind), ClassToFind);
		}
		bool Succeeded() { return !!*Class; }
		void AddReferencedObjects(FReferenceCollector& Collector) override
		{
			UClass* ReferencedClass = *Class;
			Collector.AddReferencedObject(ReferencedClass);
			Class = ReferencedClass;
		}
	};

	static void ValidateObject(UObject* Object, const FString& PathName, const TCHAR* ObjectToFind);
	static void CheckIfIsInConstructor(const TCHAR* ObjectToFind);
	static void StripObjectClass(FString& PathName, bool bAssertOnBadPath = false);
};
