/*
 * Owns the table of live objects, the name and outer indexes over it, and the creation and
 * destruction of every object that passes through Construct and DestroyObjects. On first use it
 * builds the built-in classes by hand, since each of them is itself an object whose class must
 * already exist. Construct prepares storage and an initializer, runs the class constructor, during
 * which the object takes a slot, and then fills in property values. Destruction runs the reverse
 * path and frees the slot for reuse. A recursive mutex guards the indexes and the free list, while
 * slot contents are atomics that can be read without it.
 */
#include "ObjectRegistry.h"

#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

DEFINE_LOG_CATEGORY(LogUObjectGlobals);
DEFINE_LOG_CATEGORY(LogObj);

namespace
{
	// Every object's storage has this alignment (enough for any member type the host uses).
	constexpr size_t ObjectAlignment = 64;

	// These values index GIntrinsicClasses and the Names table in Bootstrap, so the order of both
	// must match.
	enum EIntrinsic
	{
		Intrinsic_Object,
		Intrinsic_Field,
		Intrinsic_Struct,
		Intrinsic_Class,
		Intrinsic_ScriptStruct,
		Intrinsic_Enum,
		Intrinsic_Function,
		Intrinsic_Package,
		Intrinsic_Count
	};

	UClass* GIntrinsicClasses[Intrinsic_Count] = {};
} // namespace

// The table entry is set as soon as Bootstrap has allocated storage, so calls made while the
// classes are still being constructed get the right address instead of starting the bootstrap
// again. Which must be below Intrinsic_Count.
UClass* HostGetIntrinsicClass(int32 Which)
{
	FObjectRegistry& Registry = FObjectRegistry::Get();
	if (!GIntrinsicClasses[Which])
	{
		Registry.EnsureBootstrapped();
	}
	return GIntrinsicClasses[Which];
}

UClass* UObject::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_Object);
}
UClass* UField::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_Field);
}
UClass* UStruct::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_Struct);
}
UClass* UClass::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_Class);
}
UClass* UScriptStruct::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_ScriptStruct);
}
UClass* UEnum::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_Enum);
}
UClass* UFunction::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_Function);
}
UClass* UPackage::GetPrivateStaticClass()
{
	return HostGetIntrinsicClass(Intrinsic_Package);
}

// The built-in classes are complete after the bootstrap, so these construct functions have nothing
// left to build and just return the class.
UClass* Z_Construct_UClass_UObject_NoRegister()
{
	return UObject::StaticClass();
}
UClass* Z_Construct_UClass_UField_NoRegister()
{
	return UField::StaticClass();
}
UClass* Z_Construct_UClass_UStruct_NoRegister()
{
	return UStruct::StaticClass();
}
UClass* Z_Construct_UClass_UClass_NoRegister()
{
	return UClass::StaticClass();
}
UClass* Z_Construct_UClass_UScriptStruct_NoRegister()
{
	return UScriptStruct::StaticClass();
}
UClass* Z_Construct_UClass_UEnum_NoRegister()
{
	return UEnum::StaticClass();
}
UClass* Z_Construct_UClass_UFunction_NoRegister()
{
	return UFunction::StaticClass();
}
UClass* Z_Construct_UClass_UPackage_NoRegister()
{
	return UPackage::StaticClass();
}

FObjectRegistry& FObjectRegistry::Get()
{
	// Never destroyed: objects may outlive static destruction order (and unloaded libraries).
	static FObjectRegistry* Registry = new FObjectRegistry();
	return *Registry;
}

FObjectRegistry::FObjectRegistry() = default;

// Constructors nest when one object creates another, so the initializers form a stack whose last
// entry belongs to the innermost object. Being per thread, it keeps constructions on different
// threads apart.
std::vector<FObjectInitializer*>& FObjectRegistry::ConstructionStack()
{
	thread_local std::vector<FObjectInitializer*> Stack;
	return Stack;
}

// The acquire load pairs with the release store of SlotCount, so a chunk is visible to any reader
// that sees an index inside it. Growing adds chunks and moves none, which keeps returned slot
// pointers valid. With a chunk size of 100, index 250 would be element 50 of chunk 2.
FObjectRegistry::FSlot* FObjectRegistry::GetSlot(int32 Index) const
{
	if (Index < 0 || Index >= SlotCount.load(std::memory_order_acquire))
	{
		return nullptr;
	}
	return &Chunks[Index / ChunkSize][Index % ChunkSize];
}

void FObjectRegistry::RegisterUnderConstruction(UObjectBase* Object)
{
	std::vector<FObjectInitializer*>& Stack = ConstructionStack();
	// The object under construction must be the one that the innermost initializer was made for;
	// an object created on the stack or with plain new fails here.
	checkf(!Stack.empty() && (void*)Stack.back()->Obj == (void*)Object,
	       TEXT("Objects must be created with NewObject (or CreateDefaultSubobject in a constructor)"));
	FObjectInitializer& Init = *Stack.back();
	// Class, name and outer must be set before AddToHash, which builds its keys from them.
	Object->ClassPrivate = Init.PendingClass;
	Object->NamePrivate = Init.PendingName;
	Object->OuterPrivate = Init.PendingOuter;
	Object->ObjectFlags = Init.PendingFlags;

	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	int32 Index;
	// Freed slots are reused first, the most recently freed one before the others.
	if (!FreeSlots.empty())
	{
		Index = FreeSlots.back();
		FreeSlots.pop_back();
	}
	else
	{
		Index = SlotCount.load(std::memory_order_relaxed);
		const int32 Chunk = Index / ChunkSize;
		checkf(Chunk < MaxChunks, TEXT("Too many objects"));
		if (!Chunks[Chunk])
		{
			Chunks[Chunk] = new FSlot[ChunkSize];
		}
		// Published only after the chunk exists, because GetSlot relies on the count alone.
		SlotCount.store(Index + 1, std::memory_order_release);
	}
	FSlot& Slot = Chunks[Index / ChunkSize][Index % ChunkSize];
	Slot.InternalFlags.store(0, std::memory_order_relaxed);
	// Every registration takes a new serial, so weak pointers to an earlier occupant of the slot
	// no longer match.
	Slot.SerialNumber.store(NextSerialNumber++, std::memory_order_relaxed);
	Slot.Object.store(AsObject(Object), std::memory_order_release);
	Object->InternalIndex = Index;
	AddToHash(Object);
	LiveCount.fetch_add(1, std::memory_order_relaxed);
}

// Clearing InternalIndex at the end makes a second call for the same object do nothing.
void FObjectRegistry::Unregister(UObjectBase* Object)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (Object->InternalIndex == INDEX_NONE)
	{
		return;
	}
	// Has to run while name and outer are unchanged, since they are the keys under which the
	// object is found.
	RemoveFromHash(Object);
	FSlot& Slot = *GetSlot(Object->InternalIndex);
	Slot.Object.store(nullptr, std::memory_order_release);
	Slot.SerialNumber.store(0, std::memory_order_release);
	Slot.InternalFlags.store(0, std::memory_order_relaxed);
	FreeSlots.push_back(Object->InternalIndex);
	Object->InternalIndex = INDEX_NONE;
	LiveCount.fetch_sub(1, std::memory_order_relaxed);
}

// Files the object under outer and name, under the name alone, and under its outer. Objects
// without an outer are missing from InnerMap. The caller holds Mutex.
void FObjectRegistry::AddToHash(UObjectBase* Base)
{
	UObject* Object = AsObject(Base);
	const UObjectBase* View = Base;
	NameHash[KeyOf(View->GetOuter(), View->GetFName())].push_back(Object);
	NameOnlyHash[{View->GetFName().GetComparisonIndex(), View->GetFName().GetNumber()}].push_back(Object);
	if (View->GetOuter())
	{
		InnerMap[View->GetOuter()].push_back(Object);
	}
}

void FObjectRegistry::RemoveFromHash(UObjectBase* Base)
{
	UObject* Object = AsObject(Base);
	const UObjectBase* View = Base;
	auto Erase = [Object](std::vector<UObject*>& List)
	{ List.erase(std::remove(List.begin(), List.end(), Object), List.end()); };
	const FNameKey Key = KeyOf(View->GetOuter(), View->GetFName());
	auto It = NameHash.find(Key);
	if (It != NameHash.end())
	{
		Erase(It->second);
		// Empty lists are dropped so that the maps do not keep an entry for each name or outer
		// that was ever used.
		if (It->second.empty())
		{
			NameHash.erase(It);
		}
	}
	auto NameIt = NameOnlyHash.find({View->GetFName().GetComparisonIndex(), View->GetFName().GetNumber()});
	if (NameIt != NameOnlyHash.end())
	{
		Erase(NameIt->second);
		if (NameIt->second.empty())
		{
			NameOnlyHash.erase(NameIt);
		}
	}
	if (View->GetOuter())
	{
		auto InnerIt = InnerMap.find(View->GetOuter());
		if (InnerIt != InnerMap.end())
		{
			Erase(InnerIt->second);
			if (InnerIt->second.empty())
			{
				InnerMap.erase(InnerIt);
			}
		}
	}
}

// The object is taken out under its old keys and added under the new ones, all under one lock, so
// a lookup sees it in either place but never in neither. Slot and serial stay the same, so weak
// pointers survive a rename, and its inners need no update because they are indexed by its
// address.
void FObjectRegistry::ChangeNameAndOuter(UObject* Object, FName NewName, UObject* NewOuter)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	RemoveFromHash(Object);
	Object->NamePrivate = NewName;
	Object->OuterPrivate = NewOuter;
	AddToHash(Object);
}

// Candidates are tried in the order in which they were added and the first that passes is
// returned. A null Class accepts every class, which Construct uses to detect any clash of names.
// With bAnyOuter, Outer is ignored.
UObject* FObjectRegistry::FindFast(const UClass* Class, const UObject* Outer, FName Name, bool bExactClass,
                                   bool bAnyOuter, EObjectFlags ExclusiveFlags) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const std::vector<UObject*>* Candidates = nullptr;
	if (bAnyOuter)
	{
		auto It = NameOnlyHash.find({Name.GetComparisonIndex(), Name.GetNumber()});
		Candidates = It != NameOnlyHash.end() ? &It->second : nullptr;
	}
	else
	{
		auto It = NameHash.find(KeyOf(Outer, Name));
		Candidates = It != NameHash.end() ? &It->second : nullptr;
	}
	if (!Candidates)
	{
		return nullptr;
	}
	for (UObject* Object : *Candidates)
	{
		if (ExclusiveFlags != RF_NoFlags && Object->HasAnyFlags(ExclusiveFlags))
		{
			continue;
		}
		if (Class && (bExactClass ? Object->GetClass() != Class : !Object->IsA(Class)))
		{
			continue;
		}
		return Object;
	}
	return nullptr;
}

void FObjectRegistry::ForEachWithOuter(const UObject* Outer, const TFunctionRef<void(UObject*)>& Visit) const
{
	// The list is copied so that Visit runs without this lock and may add or rename inners without
	// disturbing the loop. Visit must not destroy an inner that is still to come, as the copy
	// keeps its pointer.
	std::vector<UObject*> Inners;
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		auto It = InnerMap.find(Outer);
		if (It == InnerMap.end())
		{
			return;
		}
		Inners = It->second;
	}
	for (UObject* Inner : Inners)
	{
		Visit(Inner);
	}
}

void FObjectRegistry::AddPendingRegistration(UObject* (*Register)())
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	PendingRegistrations.push_back(Register);
}

void FObjectRegistry::RemovePendingRegistration(UObject* (*Register)())
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	PendingRegistrations.erase(std::remove(PendingRegistrations.begin(), PendingRegistrations.end(), Register),
	                           PendingRegistrations.end());
}

void FObjectRegistry::ProcessPendingRegistrations()
{
	EnsureBootstrapped();
	for (;;)
	{
		UObject* (*Register)() = nullptr;
		{
			std::lock_guard<std::recursive_mutex> Lock(Mutex);
			if (PendingRegistrations.empty())
			{
				return;
			}
			Register = PendingRegistrations.front();
			// The entry is removed before it runs and the lock is released first, so a
			// registration function may add further entries or enter this function again without
			// being run twice. The loop goes on until the queue is empty.
			PendingRegistrations.erase(PendingRegistrations.begin());
		}
		Register();
	}
}

void FObjectRegistry::EnsureBootstrapped()
{
	// Bootstrap itself reaches this function, and the recursive mutex would not stop the same
	// thread; bBootstrapping makes such nested calls return at once.
	if (bBootstrapped || bBootstrapping)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Tested again because another thread may have finished the bootstrap while this one waited
	// for the lock.
	if (!bBootstrapped && !bBootstrapping)
	{
		bBootstrapping = true;
		Bootstrap();
		bBootstrapping = false;
		bBootstrapped = true;
	}
}

namespace
{
	template <typename T> void FillIntrinsic(UClass* Class, UClass* Super, EClassCastFlags CastFlags)
	{
		Class->SetSuperStruct(Super);
		Class->PropertiesSize = (int32)sizeof(T);
		Class->MinAlignment = (int32)alignof(T);
		Class->ClassFlags = EClassFlags(T::StaticClassFlags | CLASS_Native | CLASS_Intrinsic);
		// Cast flags accumulate down the hierarchy, so Super must be filled in first. UFunction
		// ends up with its own flag plus those of UStruct and UField.
		Class->ClassCastFlags = EClassCastFlags(CastFlags | (Super ? Super->ClassCastFlags : CASTCLASS_None));
		Class->ClassConstructor = &T::__DefaultConstructor;
		Class->ClassAddReferencedObjects = &T::AddReferencedObjects;
		Class->ClassWithin = nullptr;
	}
} // namespace

// Resolves the circle that every class is an object of class UClass. Addresses come first, then
// construction, then the contents of the classes, and last the package that holds them, which can
// be made with Construct because UPackage is usable by then.
void FObjectRegistry::Bootstrap()
{
	static const TCHAR* const Names[Intrinsic_Count] = {TEXT("Object"),   TEXT("Field"),        TEXT("Struct"),
	                                                    TEXT("Class"),    TEXT("ScriptStruct"), TEXT("Enum"),
	                                                    TEXT("Function"), TEXT("Package")};
	// Storage first, so that UClass::StaticClass() is known while the class objects are constructed.
	for (int32 Index = 0; Index < Intrinsic_Count; ++Index)
	{
		// Each entry is an instance of UClass, whichever type it describes, so all have the same
		// size.
		void* Memory = ::operator new(sizeof(UClass), std::align_val_t(ObjectAlignment));
		std::memset(Memory, 0, sizeof(UClass));
		GIntrinsicClasses[Index] = (UClass*)Memory;
	}
	for (int32 Index = 0; Index < Intrinsic_Count; ++Index)
	{
		FObjectInitializer Init(GIntrinsicClasses[Index], nullptr, false, false);
		Init.PendingClass = GIntrinsicClasses[Intrinsic_Class];
		Init.PendingName = FName(Names[Index]);
		Init.PendingOuter = nullptr;
		Init.PendingFlags = EObjectFlags(RF_Public | RF_Standalone | RF_MarkAsNative);
		// Construct cannot be used yet, so the initializer is pushed by hand; registration reads
		// class, name and flags from it.
		ConstructionStack().push_back(&Init);
		UClass::__DefaultConstructor(Init);
		ConstructionStack().pop_back();
	}
	UClass** C = GIntrinsicClasses;
	// Parents come before children here, because each call copies cast flags from its super class.
	FillIntrinsic<UObject>(C[Intrinsic_Object], nullptr, CASTCLASS_None);
	FillIntrinsic<UField>(C[Intrinsic_Field], C[Intrinsic_Object], CASTCLASS_UField);
	FillIntrinsic<UStruct>(C[Intrinsic_Struct], C[Intrinsic_Field], CASTCLASS_UStruct);
	FillIntrinsic<UClass>(C[Intrinsic_Class], C[Intrinsic_Struct], CASTCLASS_UClass);
	FillIntrinsic<UScriptStruct>(C[Intrinsic_ScriptStruct], C[Intrinsic_Struct], CASTCLASS_UScriptStruct);
	FillIntrinsic<UEnum>(C[Intrinsic_Enum], C[Intrinsic_Field], CASTCLASS_UEnum);
	FillIntrinsic<UFunction>(C[Intrinsic_Function], C[Intrinsic_Struct], CASTCLASS_UFunction);
	FillIntrinsic<UPackage>(C[Intrinsic_Package], C[Intrinsic_Object], CASTCLASS_UPackage);
	for (int32 Index = 0; Index < Intrinsic_Count; ++Index)
	{
		HostLinkStruct(C[Index]);
	}

	FStaticConstructObjectParameters PackageParams(C[Intrinsic_Package]);
	PackageParams.Name = FName(TEXT("/Script/CoreUObject"));
	PackageParams.SetFlags = EObjectFlags(RF_Public | RF_Standalone | RF_MarkAsNative);
	UPackage* ScriptPackage = (UPackage*)Construct(PackageParams);
	ScriptPackage->SetPackageFlags(PKG_CompiledIn);
	ScriptPackage->MarkAsFullyLoaded();
	for (int32 Index = 0; Index < Intrinsic_Count; ++Index)
	{
		// The classes were registered without an outer, as no package existed. Moving them under
		// the package gives paths such as "/Script/CoreUObject.Object".
		ChangeNameAndOuter(C[Index], C[Index]->GetFName(), ScriptPackage);
	}
}

// Created on first use. Construct asks for this package when an object has no outer, but not for
// packages themselves, so making it here does not recurse. It is rooted to keep garbage collection
// from removing it.
UPackage* FObjectRegistry::GetTransientPackage()
{
	EnsureBootstrapped();
	if (!TransientPackage)
	{
		std::lock_guard<std::recursive_mutex> Lock(Mutex);
		if (!TransientPackage)
		{
			FStaticConstructObjectParameters Params(UPackage::StaticClass());
			Params.Name = FName(TEXT("/Engine/Transient"));
			Params.SetFlags = EObjectFlags(RF_Public | RF_Standalone | RF_Transient);
			UPackage* Package = (UPackage*)Construct(Params);
			Package->MarkAsFullyLoaded();
			Package->AddToRoot();
			TransientPackage = Package;
		}
	}
	return TransientPackage;
}

// Separates the properties that C++ constructors and destructors take care of from those that
// exist only as reflection data. Construct and DestroyOne must initialize and destroy the latter
// by hand. A property without an owner class counts as native.
bool HostIsNativeOwned(const FProperty* Property)
{
	const UClass* OwnerClass = Property->GetOwnerClass();
	return !OwnerClass || OwnerClass->HasAnyClassFlags(CLASS_Native);
}

namespace
{
	// A native class sets its values in its own constructor, so its instances need the default
	// object only for config properties, whose loaded values exist there alone.
	bool ClassNeedsArchetype(const UClass* Class)
	{
		if (!Class->HasAnyClassFlags(CLASS_Native))
		{
			return true;
		}
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (Property->HasAnyPropertyFlags(CPF_Config))
			{
				return true;
			}
		}
		return false;
	}

	// A reference from the archetype to one of its own default subobjects is not copied: the new
	// object made its own in its constructor.
	bool IsArchetypeSubobjectReference(const FProperty* Property, const void* ArchetypeValue, const UObject* Archetype)
	{
		const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property);
		if (!ObjectProperty)
		{
			return false;
		}
		// An object property that points anywhere inside the archetype, at whatever depth, is
		// treated as a subobject reference; null and outside references are copied as usual.
		const UObject* Value = ObjectProperty->GetObjectPropertyValue(ArchetypeValue);
		return Value && Value->IsIn(Archetype);
	}

	void CopyFromArchetype(UObject* Object, UObject* Archetype, UClass* Class, bool bCopyNativeProperties)
	{
		UClass* ArchetypeClass = Archetype->GetClass();
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			UStruct* Owner = Property->GetOwnerStruct();
			// The archetype may be of a parent class, as with a default object that starts from
			// its super's. Properties declared below that class do not exist in its memory and
			// must not be read.
			if (!Owner || !ArchetypeClass->IsChildOf(Owner))
			{
				continue;
			}
			// Without bCopyNativeProperties the values that the C++ constructor just set are kept,
			// except config properties, whose constructor values are older than the loaded ones.
			if (!bCopyNativeProperties && HostIsNativeOwned(Property) && !Property->HasAnyPropertyFlags(CPF_Config))
			{
				continue;
			}
			if (IsArchetypeSubobjectReference(Property, Property->ContainerPtrToValuePtr<void>(Archetype), Archetype))
			{
				continue;
			}
			Property->CopyCompleteValue_InContainer(Object, Archetype);
		}
	}
} // namespace

// Creates an object or rebuilds one of the same name in place. Values are applied from weak to
// strong: zeroed memory, the C++ constructor, initialization of non-native properties, the
// archetype's values, config for a default object, and finally PostInitProperties, which sees the
// result of all the others.
UObject* FObjectRegistry::Construct(const FStaticConstructObjectParameters& Params)
{
	if (!bBootstrapping)
	{
		EnsureBootstrapped();
	}
	UClass* Class = const_cast<UClass*>(Params.Class);
	checkf(Class && Class->ClassConstructor, TEXT("NewObject needs a class with a constructor"));
	const bool bIsCDO = (Params.SetFlags & RF_ClassDefaultObject) != 0;
	// An abstract class still gets a default object; only ordinary instances are refused.
	checkf(bIsCDO || !Class->HasAnyClassFlags(CLASS_Abstract), TEXT("Can't create object '%s': class %s is abstract"),
	       *Params.Name.ToString(), *Class->GetName());
	// All storage is allocated and freed with the one fixed alignment, so a class that needs more
	// cannot be served.
	checkf(Class->GetMinAlignment() <= (int32)ObjectAlignment,
	       TEXT("Class %s needs a larger alignment than objects have"), *Class->GetName());

	UObject* Outer = Params.Outer;
	// Packages stay without an outer. During the bootstrap the transient package must not be
	// requested, as the classes it needs are not ready.
	if (!Outer && !bBootstrapping && Class != UPackage::StaticClass() && !Class->IsChildOf(UPackage::StaticClass()))
	{
		Outer = GetTransientPackage();
	}
	FName Name = Params.Name;
	// Done after the outer is settled, because the generated name has to be unique within it.
	if (Name.IsNone())
	{
		Name = MakeUniqueObjectName(Outer, Class);
	}

	void* Memory = nullptr;
	if (UObject* Existing = FindFast(nullptr, Outer, Name, false, false, RF_NoFlags))
	{
		// The old storage is reused, so the class must be the same for the new object to fit.
		checkf(Existing->GetClass() == Class,
		       TEXT("Cannot replace existing object '%s' of class %s with an object of class %s"),
		       *Existing->GetPathName(), *Existing->GetClass()->GetName(), *Class->GetName());
		// Replaced in place, as the engine does, so that pointers to the old object see the new one.
		DestroyOne(Existing, false);
		// Raw pointers keep working since the address stays, but weak pointers to the old object
		// become null: the new one registers with a new serial.
		Memory = Existing;
	}
	const size_t Size = std::max<size_t>((size_t)Class->GetPropertiesSize(), sizeof(UObject));
	if (!Memory)
	{
		Memory = ::operator new(Size, std::align_val_t(ObjectAlignment));
	}
	// Clears reused storage as well, so members that no constructor sets start at zero rather than
	// with the old object's bytes.
	std::memset(Memory, 0, Size);

	UObject* Archetype = Params.Template;
	bool bCopyAll = Archetype != nullptr;
	if (!Archetype && !bIsCDO && ClassNeedsArchetype(Class))
	{
		Archetype = GetOrCreateDefaultObject(Class);
		// An instance of a native class takes only config values from its default object, and one
		// of a non-native class takes everything. An explicit template is always copied in full.
		bCopyAll = !Class->HasAnyClassFlags(CLASS_Native);
	}
	// The default object of a non-native class begins as a copy of its parent's defaults, even if
	// a template was passed.
	if (bIsCDO && !Class->HasAnyClassFlags(CLASS_Native) && Class->GetSuperClass())
	{
		Archetype = GetOrCreateDefaultObject(Class->GetSuperClass());
		bCopyAll = true;
	}

	FObjectInitializer Init((UObject*)Memory, Archetype, Params.bCopyTransientsFromClassDefaults, true,
	                        Params.InstanceGraph);
	Init.PendingClass = Class;
	Init.PendingOuter = Outer;
	Init.PendingName = Name;
	Init.PendingFlags = Params.SetFlags;
	// Must be on the stack before the constructor runs, because RegisterUnderConstruction finds
	// class, name and outer through the top entry.
	ConstructionStack().push_back(&Init);
	Class->ClassConstructor(Init);
	ConstructionStack().pop_back();

	UObject* Object = (UObject*)Memory;
	checkf(Object->GetClass() == Class && Object->GetUniqueID() != (uint32)INDEX_NONE,
	       TEXT("The constructor of %s did not construct a UObject"), *Class->GetName());
	if (Params.InternalSetFlags != EInternalObjectFlags::None)
	{
		Object->SetInternalFlags(Params.InternalSetFlags);
	}
	// The C++ constructor knows nothing of these properties. They are initialized before the copy
	// below so that it assigns to valid values.
	for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
	{
		if (!HostIsNativeOwned(Property))
		{
			Property->InitializeValue_InContainer(Object);
		}
	}
	if (bIsCDO)
	{
		// Set before LoadConfig and PostInitProperties, so that code which asks for the default
		// object from there gets this one and does not start building a second.
		Class->ClassDefaultObject = Object;
	}
	if (Archetype)
	{
		CopyFromArchetype(Object, Archetype, Class, bCopyAll);
	}
	// Only default objects read the config; instances receive these values through
	// CopyFromArchetype.
	if (bIsCDO && Class->HasAnyClassFlags(CLASS_Config))
	{
		Object->LoadConfig();
	}
	Object->PostInitProperties();
	return Object;
}

UObject* FObjectRegistry::GetOrCreateDefaultObject(UClass* Class)
{
	if (Class->ClassDefaultObject)
	{
		return Class->ClassDefaultObject;
	}
	if (UClass* Super = Class->GetSuperClass())
	{
		GetOrCreateDefaultObject(Super);
		// Building the parent's default object can run code that creates this one, so the pointer
		// is tested again to avoid replacing it.
		if (Class->ClassDefaultObject)
		{
			return Class->ClassDefaultObject;
		}
	}
	FStaticConstructObjectParameters Params(Class);
	// The default object lives beside its class, in the same outer.
	Params.Outer = Class->GetOuter();
	Params.Name = Class->GetDefaultObjectName();
	Params.SetFlags = EObjectFlags(RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject);
	return Construct(Params);
}

// Tears down one object completely. With bFreeStorage false the memory stays allocated for
// Construct to build the replacement in. The flag tests let DestroyObjects run both destroy steps
// in advance without repeating them here.
void FObjectRegistry::DestroyOne(UObject* Object, bool bFreeStorage)
{
	if (!Object->HasAnyFlags(RF_BeginDestroyed))
	{
		Object->ConditionalBeginDestroy();
	}
	if (!Object->HasAnyFlags(RF_FinishDestroyed))
	{
		Object->ConditionalFinishDestroy();
	}
	// Read before the destructor, since the property loop and the default object test below depend
	// on it.
	UClass* Class = Object->GetClass();
	// A default object that goes away must be forgotten by its class; the next request then builds
	// a new one.
	if (Class && Class->ClassDefaultObject == Object)
	{
		Class->ClassDefaultObject = nullptr;
	}
	// Comes before the members are destroyed, so lookups can no longer return the object.
	Unregister(Object);
	if (Class)
	{
		// Mirrors the initialization in Construct: native properties are left to the destructor,
		// the others have to be released while the object still exists.
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (!HostIsNativeOwned(Property))
			{
				Property->DestroyValue_InContainer(Object);
			}
		}
	}
	Object->~UObject();
	if (bFreeStorage)
	{
		::operator delete((void*)Object, std::align_val_t(ObjectAlignment));
	}
}

namespace
{
	// Clears references to the objects being destroyed.
	class FClearingCollector : public FReferenceCollector
	{
	public:
		// Keeps a reference to the caller's set, which must outlive the collector.
		explicit FClearingCollector(const std::unordered_set<const UObject*>& InDoomed) : Doomed(InDoomed) {}
		void HandleObjectReference(UObject*& InObject, const UObject* InReferencingObject,
		                           const FProperty* InReferencingProperty) override
		{
			if (InObject && Doomed.count(InObject))
			{
				InObject = nullptr;
			}
		}

	private:
		const std::unordered_set<const UObject*>& Doomed;
	};
} // namespace

void HostCollectGCObjectReferences(FReferenceCollector& Collector);

// Destroys the given objects and all that depends on them. Objects is taken by value because the
// list grows here. Each entry must be registered and appear once, since its slot is looked up and
// the object is freed.
void FObjectRegistry::DestroyObjects(std::vector<UObject*> Objects, bool bClearReferences)
{
	std::unordered_set<const UObject*> Doomed(Objects.begin(), Objects.end());
	// Everything inside a destroyed object goes with it, and so do the default objects and the
	// instances of a destroyed class.
	for (bool bGrew = true; bGrew;)
	{
		// Repeats until a pass adds nothing, because an object may sit in an earlier slot than the
		// one that dooms it. With an instance in slot 2 and its class, inside a doomed package, in
		// slot 5, the first pass adds the class, the second the instance, and the third ends the
		// loop.
		bGrew = false;
		const int32 Count = NumSlots();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			UObject* Object = GetSlot(Index)->Object.load(std::memory_order_acquire);
			if (!Object || Doomed.count(Object))
			{
				continue;
			}
			bool bGoes = Object->GetOuter() && Doomed.count(Object->GetOuter());
			// Walks up the super classes, so instances of classes derived from a doomed class go
			// as well.
			for (const UClass* Class = Object->GetClass(); !bGoes && Class; Class = Class->GetSuperClass())
			{
				bGoes = Doomed.count(Class) != 0;
			}
			if (bGoes)
			{
				Doomed.insert(Object);
				Objects.push_back(Object);
				bGrew = true;
			}
		}
	}
	// Instances first, then types (subclasses before their parents), then packages; within each
	// group the newest object goes first, so inners go before their outers.
	auto Rank = [](const UObject* Object)
	{
		// Types must outlast their instances because DestroyOne reads the class and its property
		// list while it tears an instance down.
		if (Object->IsA(UPackage::StaticClass()))
		{
			return 2;
		}
		return Object->IsA(UField::StaticClass()) ? 1 : 0;
	};
	std::vector<std::pair<UObject*, int32>> Ordered;
	for (UObject* Object : Objects)
	{
		// Serials rise with each registration, so they serve as age. They are collected now
		// because Unregister sets them to zero.
		Ordered.emplace_back(Object, GetSlot(Object->GetUniqueID())->SerialNumber.load());
	}
	std::stable_sort(Ordered.begin(), Ordered.end(),
	                 [&](const auto& A, const auto& B)
	                 {
		                 const int32 RankA = Rank(A.first);
		                 const int32 RankB = Rank(B.first);
		                 // With instances of serial 5 and 9, a class of serial 12 and a package of
		                 // serial 1, the order is 9, 5, 12, 1.
		                 return RankA != RankB ? RankA < RankB : A.second > B.second;
	                 });
	// Every object begins destruction before any finishes it, and none is freed during these two
	// loops, so the callbacks can still reach one another.
	for (auto& Entry : Ordered)
	{
		if (!Entry.first->HasAnyFlags(RF_BeginDestroyed))
		{
			Entry.first->ConditionalBeginDestroy();
		}
	}
	for (auto& Entry : Ordered)
	{
		if (!Entry.first->HasAnyFlags(RF_FinishDestroyed))
		{
			Entry.first->ConditionalFinishDestroy();
		}
	}
	if (bClearReferences)
	{
		FClearingCollector Collector(Doomed);
		// Counted again, since the callbacks above may have registered further objects.
		const int32 Count = NumSlots();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			UObject* Object = GetSlot(Index)->Object.load(std::memory_order_acquire);
			if (!Object || Doomed.count(Object))
			{
				continue;
			}
			// Only survivors are searched, first through their reflected properties and then
			// through the class's own callback for references that are not properties. This has to
			// happen before the storage is freed, while the pointers can still be compared with
			// valid objects.
			Collector.AddPropertyReferences(Object->GetClass(), Object, Object);
			if (Object->GetClass()->ClassAddReferencedObjects)
			{
				Object->GetClass()->ClassAddReferencedObjects(Object, Collector);
			}
		}
		HostCollectGCObjectReferences(Collector);
	}
	for (auto& Entry : Ordered)
	{
		// The destroy callbacks have already run, so this unregisters each object, runs its
		// destructor and frees its memory.
		DestroyOne(Entry.first, true);
	}
}
