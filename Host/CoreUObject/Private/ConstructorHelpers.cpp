/*
 * Finds or loads the assets and classes that constructors ask for by path. Paths are first
 * stripped of a quoted class prefix and completed, and whatever is found is added to the root set
 * so that garbage collection leaves it alone. Failures come back as null, and ValidateObject logs
 * them.
 */
#include "UObject/ConstructorHelpers.h"

#include "ObjectRegistry.h"

FString ConstructorHelpersInternal::NormaliseObjectPath(const TCHAR* ObjectToFind)
{
	FString PathName(ObjectToFind);
	ConstructorHelpers::StripObjectClass(PathName, true);
	int32 Dot = INDEX_NONE;
	// "/Game/Props/Cube" becomes "/Game/Props/Cube.Cube"; a path that has a dot already, or no
	// slash, is left alone.
	if (!PathName.FindChar(TEXT('.'), Dot))
	{
		int32 Slash = INDEX_NONE;
		if (PathName.FindLastChar(TEXT('/'), Slash))
		{
			PathName += TEXT(".") + PathName.Mid(Slash + 1);
		}
	}
	return PathName;
}

UObject* ConstructorHelpersInternal::FindOrLoadObject(UClass* Class, const FString& PathName, uint32 LoadFlags)
{
	Class->GetDefaultObject();
	UObject* Object = StaticLoadObject(Class, nullptr, *PathName, nullptr, LoadFlags | LOAD_NoWarn);
	if (Object)
	{
		Object->AddToRoot();
	}
	return Object;
}

UClass* ConstructorHelpersInternal::FindOrLoadClass(UClass* BaseClass, const FString& InPathName)
{
	FString PathName = InPathName;
	ConstructorHelpers::StripObjectClass(PathName, true);
	UClass* Class = LoadClass<UObject>(nullptr, *PathName, nullptr, LOAD_NoWarn);
	// A Blueprint's generated class carries the suffix "_C", so a path to the Blueprint itself is
	// tried again with it.
	if (!Class && !PathName.EndsWith(TEXT("_C")))
	{
		Class = LoadClass<UObject>(nullptr, *(PathName + TEXT("_C")), nullptr, LOAD_NoWarn);
	}
	// A class of the wrong kind counts as not found and is not rooted.
	if (Class && !Class->IsChildOf(BaseClass))
	{
		return nullptr;
	}
	if (Class)
	{
		Class->AddToRoot();
	}
	return Class;
}

void ConstructorHelpers::ValidateObject(UObject* Object, const FString& PathName, const TCHAR* ObjectToFind)
{
	if (!Object)
	{
		// The top of the stack is the innermost object under construction, so its class is the one
		// named in the log.
		std::vector<FObjectInitializer*>& Stack = FObjectRegistry::ConstructionStack();
		const UClass* Class = Stack.empty() ? nullptr : Stack.back()->GetClass();
		UE_LOG(LogUObjectGlobals, Error, TEXT("CDO Constructor (%s): Failed to find %s"),
		       Class ? *Class->GetName() : TEXT("Unknown"), ObjectToFind);
	}
}

void ConstructorHelpers::CheckIfIsInConstructor(const TCHAR* ObjectToFind)
{
	checkf(!FObjectRegistry::ConstructionStack().empty(),
	       TEXT("FObjectFinders can't be used outside of constructors to find %s"), ObjectToFind);
}

void ConstructorHelpers::StripObjectClass(FString& PathName, bool bAssertOnBadPath)
{
	int32 NameStartIndex = INDEX_NONE;
	PathName.FindChar(TCHAR('\''), NameStartIndex);
	if (NameStartIndex != INDEX_NONE)
	{
		int32 NameEndIndex = INDEX_NONE;
		PathName.FindLastChar(TCHAR('\''), NameEndIndex);
		if (NameEndIndex > NameStartIndex)
		{
			// For "StaticMesh'/Game/Cube.Cube'" the quotes are at 10 and 26, so the 15 characters
			// from 11 on remain: "/Game/Cube.Cube".
			PathName = PathName.Mid(NameStartIndex + 1, NameEndIndex - NameStartIndex - 1);
		}
		else
		{
			// Both searches found the same, single quote.
			checkf(!bAssertOnBadPath, TEXT("Bad path name: %s, missing ' or an incorrect format"), *PathName);
		}
	}
}
