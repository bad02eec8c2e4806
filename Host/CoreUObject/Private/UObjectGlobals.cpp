/*
 * Global entry points for making, finding, loading and destroying objects, most of them thin
 * layers over the shared FObjectRegistry. FObjectInitializer collects overrides for default
 * subobjects, which CreateDefaultSubobject applies before it constructs through
 * StaticConstructObject_Internal. Lookups by text strip a class prefix, split the path and walk it
 * outer by outer in ResolvePath. StaticLoadObject first completes the path and searches memory,
 * and only then loads the package and searches again; StaticLoadClass adds a base class check on
 * top.
 */
#include "UObject/UObjectGlobals.h"

#include "ObjectRegistry.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "Misc/PackageName.h"

#include <unordered_map>

FCoreUObjectDelegates::FPreLoadMapDelegate FCoreUObjectDelegates::PreLoadMap;
FCoreUObjectDelegates::FPostLoadMapDelegate FCoreUObjectDelegates::PostLoadMapWithWorld;
FCoreUObjectDelegates::FOnObjectPropertyChanged FCoreUObjectDelegates::OnObjectPropertyChanged;
FCoreUObjectDelegates::FOnObjectModified FCoreUObjectDelegates::OnObjectModified;
FCoreUObjectDelegates::FOnAssetLoaded FCoreUObjectDelegates::OnAssetLoaded;

FObjectInitializer::FObjectInitializer() {}

FObjectInitializer::FObjectInitializer(UObject* InObj, UObject* InObjectArchetype,
                                       bool bInCopyTransientsFromClassDefaults, bool bInShouldInitializeProps,
                                       FObjectInstancingGraph* InInstanceGraph)
    : Obj(InObj), ObjectArchetype(InObjectArchetype),
      bCopyTransientsFromClassDefaults(bInCopyTransientsFromClassDefaults),
      bShouldInitializePropsFromArchetype(bInShouldInitializeProps), InstanceGraph(InInstanceGraph)
{
}

FObjectInitializer::~FObjectInitializer() {}

UClass* FObjectInitializer::GetClass() const
{
	// With no object set, the answer comes from PendingClass.
	return Obj ? Obj->GetClass() : PendingClass;
}

// Returns the entry pushed last. The check matters because back() on an empty vector is undefined.
FObjectInitializer& FObjectInitializer::Get()
{
	std::vector<FObjectInitializer*>& Stack = FObjectRegistry::ConstructionStack();
	checkf(!Stack.empty(),
	       TEXT("FObjectInitializer::Get() can only be used inside of UObject-derived class constructor."));
	return *Stack.back();
}

// Keeps one entry per subobject name: a later call replaces the class and also cancels an earlier
// DoNotCreateDefaultSubobject. Returning the initializer itself lets calls be chained.
const FObjectInitializer& FObjectInitializer::SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const
{
	for (FOverride& Override : Overrides)
	{
		if (Override.Name == SubobjectName)
		{
			Override.Class = Class;
			Override.bDoNotCreate = false;
			return *this;
		}
	}
	Overrides.Add(FOverride{SubobjectName, Class, false});
	return *this;
}

const FObjectInitializer& FObjectInitializer::DoNotCreateDefaultSubobject(FName SubobjectName) const
{
	for (FOverride& Override : Overrides)
	{
		if (Override.Name == SubobjectName)
		{
			// A class set earlier stays in the entry but has no effect while this flag is set, as
			// CreateDefaultSubobject tests the flag first.
			Override.bDoNotCreate = true;
			return *this;
		}
	}
	Overrides.Add(FOverride{SubobjectName, nullptr, true});
	return *this;
}

// Starts from ClassToCreateByDefault and lets an override for the name skip the subobject or swap
// its class. An override that cannot be honoured is logged and the default class is used, so a
// required subobject is still attempted.
UObject* FObjectInitializer::CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, UClass* ReturnType,
                                                    UClass* ClassToCreateByDefault, bool bIsRequired,
                                                    bool bIsTransient) const
{
	checkf(!SubobjectFName.IsNone(), TEXT("Illegal default subobject name: None"));
	UClass* Class = ClassToCreateByDefault;
	for (const FOverride& Override : Overrides)
	{
		if (Override.Name != SubobjectFName)
		{
			continue;
		}
		if (Override.bDoNotCreate)
		{
			if (!bIsRequired)
			{
				return nullptr;
			}
			UE_LOG(LogObj, Error, TEXT("Default subobject %s %s cannot be skipped: it is required"),
			       *ClassToCreateByDefault->GetName(), *SubobjectFName.ToString());
		}
		else if (Override.Class)
		{
			// Callers treat the result as a ReturnType, so a replacement class has to derive from
			// it.
			if (Override.Class->IsChildOf(ReturnType))
			{
				Class = Override.Class;
			}
			else
			{
				UE_LOG(LogObj, Error, TEXT("Default subobject class %s for %s is not a %s"), *Override.Class->GetName(),
				       *SubobjectFName.ToString(), *ReturnType->GetName());
			}
		}
	}
	// Tested after the overrides, so that it applies to the class finally chosen: a concrete
	// override makes an abstract default usable.
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogObj, Error, TEXT("Can't create default subobject %s of abstract class %s"),
		       *SubobjectFName.ToString(), *Class->GetName());
		return nullptr;
	}
	// The subobject takes over only those flags of its outer that are in RF_PropagateToSubObjects.
	EObjectFlags SubobjectFlags = EObjectFlags(Outer->GetMaskedFlags(RF_PropagateToSubObjects) | RF_DefaultSubObject);
	if (bIsTransient)
	{
		SubobjectFlags = EObjectFlags(SubobjectFlags | RF_Transient);
	}
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = SubobjectFName;
	Params.SetFlags = SubobjectFlags;
	UObject* Result = StaticConstructObject_Internal(Params);
	CreatedSubobjects.Add(Result);
	return Result;
}

UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params)
{
	return FObjectRegistry::Get().Construct(Params);
}

void HostCheckNewObjectClass(const UClass* Class, const UClass* Base)
{
	checkf(Class, TEXT("NewObject called with a null class"));
	checkf(Class->IsChildOf(Base), TEXT("NewObject called with class %s, which is not a %s"), *Class->GetName(),
	       *Base->GetName());
}

UPackage* GetTransientPackage()
{
	return FObjectRegistry::Get().GetTransientPackage();
}

// Counts up per class, whatever the outer or base name, until the name is free within Outer. If
// numbers 1 and 2 are taken, the first call returns 3 and the next one starts at 4. The name is
// not reserved: the caller still has to create the object.
FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName)
{
	static std::unordered_map<const UClass*, int32> Counters;
	FObjectRegistry& Registry = FObjectRegistry::Get();
	// Guards the static Counters map as well as the lookup, so two threads cannot draw the same
	// number for a class.
	std::lock_guard<std::recursive_mutex> Lock(Registry.GetMutex());
	const FName Base = BaseName.IsNone() ? Class->GetFName() : BaseName;
	for (;;)
	{
		const int32 Number = ++Counters[Class];
		const FName Candidate(Base, Number);
		if (!Registry.FindFast(nullptr, Outer, Candidate, false, false, RF_NoFlags))
		{
			return Candidate;
		}
	}
}

namespace
{
	// "Class'/Path.Object'" -> "/Path.Object".
	FString StripClassPrefix(const FString& InPath)
	{
		int32 Quote = INDEX_NONE;
		// Quote > 0 demands a class name before the first quote. For "World'/Game/A.A'" the quote
		// is at 5 and the length is 16, so Mid(6, 9) gives "/Game/A.A".
		if (InPath.FindChar(TEXT('\''), Quote) && Quote > 0 && InPath.EndsWith(TEXT("'")))
		{
			return InPath.Mid(Quote + 1, InPath.Len() - Quote - 2);
		}
		return InPath;
	}

	// Splits "A.B:C.D" into its names; the first one (the package) may contain '/'.
	TArray<FString> SplitObjectPath(const FString& Path)
	{
		TArray<FString> Parts;
		FString Current;
		for (const TCHAR C : Path)
		{
			if (C == TEXT('.') || C == TEXT(':'))
			{
				Parts.Add(Current);
				Current.Reset();
			}
			else
			{
				Current.AppendChar(C);
			}
		}
		// Added even when empty, so "A." gives "A" and an empty part, which ResolvePath rejects.
		Parts.Add(Current);
		return Parts;
	}

	// Each object found becomes the outer for the next name: "/Game/Maps/Arena.Arena:Sub" takes
	// three lookups, the package, the asset and the subobject. A null Start makes the first name a
	// top-level one.
	UObject* ResolvePath(UClass* Class, UObject* Start, const FString& Path, bool bExactClass)
	{
		FObjectRegistry& Registry = FObjectRegistry::Get();
		const TArray<FString> Parts = SplitObjectPath(Path);
		UObject* Current = Start;
		for (int32 Index = 0; Index < Parts.Num(); ++Index)
		{
			if (Parts[Index].IsEmpty())
			{
				return nullptr;
			}
			// FNAME_Find does not add the text to the name table. A name that is not there cannot
			// belong to an object, so the search ends early.
			const FName PartName(*Parts[Index], FNAME_Find);
			if (PartName.IsNone())
			{
				return nullptr;
			}
			// Class and bExactClass restrict only the last name, since the outers on the way may
			// be of other classes.
			const bool bLast = Index == Parts.Num() - 1;
			Current =
			    Registry.FindFast(bLast ? Class : nullptr, Current, PartName, bLast && bExactClass, false, RF_NoFlags);
			if (!Current)
			{
				return nullptr;
			}
		}
		return Current;
	}
} // namespace

UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass, bool AnyPackage,
                              EObjectFlags ExclusiveFlags, EInternalObjectFlags ExclusiveInternalFlags)
{
	FObjectRegistry& Registry = FObjectRegistry::Get();
	// Objects still waiting to be registered could not be found otherwise.
	Registry.ProcessPendingRegistrations();
	UObject* Found = Registry.FindFast(Class, InOuter, InName, ExactClass,
	                                   AnyPackage || InOuter == (UObject*)ANY_PACKAGE, ExclusiveFlags);
	// FindFast takes no internal flags, so they are tested here on its result.
	if (Found && ExclusiveInternalFlags != EInternalObjectFlags::None &&
	    Found->HasAnyInternalFlags(ExclusiveInternalFlags))
	{
		return nullptr;
	}
	return Found;
}

// A path is resolved from InOuter, or from the top for null or ANY_PACKAGE. A short name is looked
// up directly inside InOuter, in any outer for ANY_PACKAGE, or as a top-level object for null.
UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
	FObjectRegistry& Registry = FObjectRegistry::Get();
	Registry.ProcessPendingRegistrations();
	if (!Name || !*Name)
	{
		return nullptr;
	}
	const FString Path = StripClassPrefix(FString(Name));
	const bool bIsPath = Path.Contains(TEXT(".")) || Path.Contains(TEXT(":"));
	// ANY_PACKAGE is a marker and not a real object, so it must be sorted out before InOuter is
	// used as an outer.
	if (InOuter == (UObject*)ANY_PACKAGE)
	{
		if (bIsPath)
		{
			return ResolvePath(Class, nullptr, Path, ExactClass);
		}
		const FName ShortName(*Path, FNAME_Find);
		return ShortName.IsNone() ? nullptr
		                          : Registry.FindFast(Class, nullptr, ShortName, ExactClass, true, RF_NoFlags);
	}
	if (bIsPath || !InOuter)
	{
		return ResolvePath(Class, InOuter, Path, ExactClass);
	}
	const FName ShortName(*Path, FNAME_Find);
	return ShortName.IsNone() ? nullptr : Registry.FindFast(Class, InOuter, ShortName, ExactClass, false, RF_NoFlags);
}

UObject* StaticFindObjectChecked(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass)
{
	UObject* Result = StaticFindObject(Class, InOuter, Name, ExactClass);
	checkf(Result, TEXT("Failed to find object '%s %s.%s'"), Class ? *Class->GetName() : TEXT("Object"),
	       InOuter ? *InOuter->GetPathName() : TEXT("None"), Name);
	return Result;
}

UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* InName, const TCHAR* Filename, uint32 LoadFlags,
                          UPackageMap* Sandbox, bool bAllowObjectReconciliation,
                          const FLinkerInstancingContext* InstancingContext)
{
	if (!Class)
	{
		Class = UObject::StaticClass();
	}
	FString Path = StripClassPrefix(FString(InName ? InName : TEXT("")));
	// "None" is the text form of an empty reference, so it gives null without a warning.
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		return nullptr;
	}
	// A relative name is put under its outer: "Arena" in "/Game/Maps/Arena" becomes
	// "/Game/Maps/Arena.Arena". A leading '/' marks a full path.
	if (InOuter && InOuter != (UObject*)ANY_PACKAGE && !Path.StartsWith(TEXT("/")))
	{
		Path = InOuter->GetPathName() + TEXT(".") + Path;
	}
	// A package name alone names the object called like the package's short name.
	if (!Path.Contains(TEXT(".")) && !Path.Contains(TEXT(":")) && !Class->IsChildOf(UPackage::StaticClass()))
	{
		// Package requests do not get here, because the bare name is already the package's own
		// path.
		Path = Path + TEXT(".") + FPackageName::GetShortName(Path);
	}
	// An object in memory is returned without loading. The outer is null because Path is complete
	// by now.
	if (UObject* Found = StaticFindObject(Class, nullptr, *Path, false))
	{
		return Found;
	}
	const FString PackageName = FPackageName::ObjectPathToPackageName(Path);
	// LOAD_NoWarn is added for this call only; the warning below still follows the caller's own
	// LoadFlags.
	UPackage* Package = LoadPackage(nullptr, *PackageName, LoadFlags | LOAD_NoWarn);
	// Loading gives back only the package, so the object in it has to be looked up by the same
	// path again.
	UObject* Result = Package ? StaticFindObject(Class, nullptr, *Path, false) : nullptr;
	if (!Result && Class->IsChildOf(UPackage::StaticClass()))
	{
		Result = Package;
	}
	if (!Result && !(LoadFlags & (LOAD_NoWarn | LOAD_Quiet)))
	{
		UE_LOG(LogUObjectGlobals, Warning, TEXT("Failed to find object '%s %s'"), *Class->GetName(), *Path);
	}
	return Result;
}

// The load asks for a UClass, which makes the cast valid. A class outside BaseClass is logged and
// refused; a null BaseClass accepts any class.
UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags,
                        UPackageMap* Sandbox)
{
	UClass* Class = (UClass*)StaticLoadObject(UClass::StaticClass(), InOuter, Name, Filename, LoadFlags, Sandbox);
	if (Class && BaseClass && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObjectGlobals, Error, TEXT("LoadClass<%s> for %s: %s is not a child class"), *BaseClass->GetName(),
		       Name, *Class->GetName());
		return nullptr;
	}
	return Class;
}

UObject* GetDefaultObjectOf(UClass* Class)
{
	return Class ? Class->GetDefaultObject() : nullptr;
}

// Null is ignored, so a caller need not test the pointer first.
void DestroyObjectImmediately(UObject* Object)
{
	if (Object)
	{
		FObjectRegistry::Get().DestroyObjects({Object}, false);
	}
}
