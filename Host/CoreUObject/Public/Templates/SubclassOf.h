// Stands in for the engine's Templates/SubclassOf.h: a class pointer restricted to T and its subclasses.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

template <class TClass> class TSubclassOf
{
public:
	TSubclassOf() = default;
	TSubclassOf(TYPE_OF_NULLPTR) {}
	TSubclassOf(UClass* From) : Class(From) {}
	template <class TClassA, typename = decltype((TClass*)(TClassA*)nullptr)>
	TSubclassOf(const TSubclassOf<TClassA>& From) : Class(*From)
	{
	}

	TSubclassOf& operator=(UClass* From)
	{
		Class = From;
		return *this;
	}

	// The class when it is TClass or derives from it, else null.
	UClass* operator*() const { return (Class && Class->IsChildOf(TClass::StaticClass())) ? Class : nullptr; }
	UClass* Get() const { return **this; }
	UClass* operator->() const { return **this; }
	operator UClass*() const { return **this; }
	TClass* GetDefaultObject() const { return Class ? (TClass*)Class->GetDefaultObject() : nullptr; }

	friend uint32 GetTypeHash(const TSubclassOf& Subclass) { return ::GetTypeHash((const void*)Subclass.Class); }

private:
	UClass* Class = nullptr;
};
