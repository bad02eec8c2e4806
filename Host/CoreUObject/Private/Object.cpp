/*
 * Implements the behaviour shared by all objects: registration, internal flags, names and paths,
 * edit notices, renaming and the steps of destruction. The registry slot found through an object's
 * index holds its internal flags, so flag calls go to the slot and not to the object. Paths,
 * packages and containment tests come from walking the chain of outers. FUObjectArray keeps no
 * data of its own and reads the same registry.
 */
#include "UObject/Object.h"

#include "ObjectRegistry.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/UObjectArray.h"

namespace
{
	// One hook serves all objects; while it is null, Modify records nothing.
	UObject::FModifyHook GModifyHook = nullptr;

	FObjectRegistry::FSlot* SlotOf(const UObjectBase* Object)
	{
		return FObjectRegistry::Get().GetSlot((int32)Object->GetUniqueID());
	}
} // namespace

UObjectBase::UObjectBase()
{
	// Registration happens in the base constructor, so the registry knows the object before any
	// derived constructor body runs.
	FObjectRegistry::Get().RegisterUnderConstruction(this);
}

UObjectBase::~UObjectBase()
{
	// An object without an index has no slot to give back, so it skips the registry.
	if (InternalIndex != INDEX_NONE)
	{
		FObjectRegistry::Get().Unregister(this);
	}
}

bool UObjectBase::IsValidLowLevel() const
{
	if (InternalIndex == INDEX_NONE || !ClassPrivate)
	{
		return false;
	}
	FObjectRegistry::FSlot* Slot = SlotOf(this);
	// The slot must still point back at this object. An index whose slot has been emptied or given
	// to another object fails here.
	return Slot && Slot->Object.load(std::memory_order_acquire) == (const UObject*)this;
}

bool UObjectBase::IsValidLowLevelFast(bool bRecursive) const
{
	return IsValidLowLevel();
}

void ProcessNewlyLoadedUObjects()
{
	FObjectRegistry::Get().ProcessPendingRegistrations();
}

bool UObjectInitialized()
{
	return FObjectRegistry::Get().IsBootstrapped();
}

EInternalObjectFlags UObjectBaseUtility::GetInternalFlags() const
{
	FObjectRegistry::FSlot* Slot = SlotOf(this);
	return Slot ? EInternalObjectFlags(Slot->InternalFlags.load(std::memory_order_acquire))
	            : EInternalObjectFlags::None;
}

bool UObjectBaseUtility::HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const
{
	return (int32(GetInternalFlags()) & int32(FlagsToCheck)) != 0;
}

void UObjectBaseUtility::SetInternalFlags(EInternalObjectFlags FlagsToSet) const
{
	if (FObjectRegistry::FSlot* Slot = SlotOf(this))
	{
		// The atomic OR changes only the requested bits, so a flag set by another thread at the
		// same moment is not lost, as it could be with a separate read and write.
		Slot->InternalFlags.fetch_or(int32(FlagsToSet), std::memory_order_acq_rel);
	}
}

void UObjectBaseUtility::ClearInternalFlags(EInternalObjectFlags FlagsToClear) const
{
	if (FObjectRegistry::FSlot* Slot = SlotOf(this))
	{
		Slot->InternalFlags.fetch_and(~int32(FlagsToClear), std::memory_order_acq_rel);
	}
}

// Only sets a flag; nothing is destroyed here. The next CollectGarbage clears the references it
// may clear and destroys the object, unless it is rooted or has one of the keep flags.
void UObjectBaseUtility::MarkPendingKill()
{
	SetInternalFlags(EInternalObjectFlags::PendingKill);
}
void UObjectBaseUtility::ClearPendingKill()
{
	ClearInternalFlags(EInternalObjectFlags::PendingKill);
}
bool UObjectBaseUtility::IsPendingKill() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::PendingKill);
}
bool UObjectBaseUtility::IsPendingKillOrUnreachable() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::PendingKill | EInternalObjectFlags::Unreachable);
}
bool UObjectBaseUtility::IsUnreachable() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::Unreachable);
}
// CollectGarbage starts marking from rooted objects, so this object and what it strongly refers to
// survive until RemoveFromRoot.
void UObjectBaseUtility::AddToRoot()
{
	SetInternalFlags(EInternalObjectFlags::RootSet);
}
void UObjectBaseUtility::RemoveFromRoot()
{
	ClearInternalFlags(EInternalObjectFlags::RootSet);
}
bool UObjectBaseUtility::IsRooted() const
{
	return HasAnyInternalFlags(EInternalObjectFlags::RootSet);
}

// The outers are tested as well, so an object inside a class default object counts as a template
// even without the flag itself.
bool UObjectBaseUtility::IsTemplate(EObjectFlags TemplateTypes) const
{
	for (const UObjectBaseUtility* Object = this; Object; Object = Object->GetOuter())
	{
		if (Object->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

FString UObjectBaseUtility::GetName() const
{
	return GetFName().ToString();
}

void UObjectBaseUtility::GetName(FString& ResultString) const
{
	ResultString = GetFName().ToString();
}

FString UObjectBaseUtility::GetPathName(const UObject* StopOuter) const
{
	FString Result;
	GetPathName(StopOuter, Result);
	return Result;
}

// Appends to ResultString without clearing it, and recurses first so that the outermost name comes
// first. With package /Game/Map, world Map, level PersistentLevel and object Lamp, the result is
// /Game/Map.Map:PersistentLevel.Lamp. The single ':' appears because the level's outer, the world,
// sits directly in a package.
void UObjectBaseUtility::GetPathName(const UObject* StopOuter, FString& ResultString) const
{
	if ((const UObjectBaseUtility*)StopOuter == this)
	{
		ResultString += TEXT("None");
		return;
	}
	UObject* ObjOuter = GetOuter();
	if (ObjOuter && ObjOuter != StopOuter)
	{
		ObjOuter->GetPathName(StopOuter, ResultString);
		// ':' follows an object whose outer is a package, unless that object is a package itself.
		if (ObjOuter->GetClass() != UPackage::StaticClass() && ObjOuter->GetOuter() &&
		    ObjOuter->GetOuter()->GetClass() == UPackage::StaticClass())
		{
			ResultString += TEXT(":");
		}
		else
		{
			ResultString += TEXT(".");
		}
	}
	GetFName().AppendString(ResultString);
}

FString UObjectBaseUtility::GetFullName(const UObject* StopOuter) const
{
	return GetClass()->GetName() + TEXT(" ") + GetPathName(StopOuter);
}

FString UObjectBaseUtility::GetFullGroupName(bool bStartWithOuter) const
{
	const UObjectBaseUtility* Object = bStartWithOuter ? GetOuter() : this;
	// Stopping at the outermost object leaves the package name out of the path. An object that is
	// itself outermost therefore yields "None", and asking for the outer of such an object yields
	// an empty string.
	return Object ? Object->GetPathName(GetOutermost()) : FString();
}

UPackage* UObjectBaseUtility::GetOutermost() const
{
	const UObjectBaseUtility* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return (UPackage*)Top;
}

// Stops one step below the package. For a package with no outer the loop never runs and the
// package itself is returned.
UObject* UObjectBaseUtility::GetOutermostObject() const
{
	const UObjectBaseUtility* Top = this;
	while (Top->GetOuter() && !Top->GetOuter()->IsA(UPackage::StaticClass()))
	{
		Top = Top->GetOuter();
	}
	return (UObject*)Top;
}

bool UObjectBaseUtility::MarkPackageDirty() const
{
	UPackage* Package = GetOutermost();
	// Transient content is not saved, so a transient flag on either the package or this object
	// leaves the package unmarked.
	if (!Package || Package->HasAnyFlags(RF_Transient) || HasAnyFlags(RF_Transient))
	{
		return false;
	}
	Package->SetDirtyFlag(true);
	return true;
}

UObject* UObjectBaseUtility::GetTypedOuter(UClass* Target) const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer->IsA(Target))
		{
			return Outer;
		}
	}
	return nullptr;
}

bool UObjectBaseUtility::IsIn(const UObject* SomeOuter) const
{
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (Outer == SomeOuter)
		{
			return true;
		}
	}
	// Reached when no outer matched. Null counts as the end of every chain, so only a null
	// SomeOuter gives true; an object is not in itself.
	return SomeOuter == nullptr;
}

bool UObjectBaseUtility::IsInPackage(const UPackage* SomePackage) const
{
	return (const UObjectBaseUtility*)SomePackage != this && GetOutermost() == SomePackage;
}

bool UObjectBaseUtility::IsDefaultSubobject() const
{
	return HasAnyFlags(RF_DefaultSubObject);
}

bool UObjectBaseUtility::IsA(const UClass* SomeBase) const
{
	const UClass* Class = GetClass();
	return SomeBase && Class && Class->IsChildOf(SomeBase);
}

bool HostObjectIsA(const UObject* Object, const UClass* Class)
{
	return Object && Object->IsA(Class);
}

UObject* HostObjectOuter(const UObject* Object)
{
	return Object ? Object->GetOuter() : nullptr;
}

UObject::UObject() {}

UObject::UObject(const FObjectInitializer& ObjectInitializer) {}

UObject::~UObject() {}

UObject* UObject::CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault,
                                         bool bIsRequired, bool bIsTransient)
{
	// The top of the stack belongs to the object whose constructor is running now. Comparing it
	// with this rejects a call on an outer object while a nested one is still being built.
	std::vector<FObjectInitializer*>& Stack = FObjectRegistry::ConstructionStack();
	checkf(!Stack.empty(), TEXT("No object initializer found during construction: CreateDefaultSubobject can only be "
	                            "used in a constructor"));
	FObjectInitializer* Init = Stack.back();
	checkf(Init->GetObj() == this,
	       TEXT("CreateDefaultSubobject called on %s while another object is being constructed"), *GetName());
	return Init->CreateDefaultSubobject(this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired,
	                                    bIsTransient);
}

UObject* UObject::GetDefaultSubobjectByName(FName ToFind)
{
	UObject* Found = FObjectRegistry::Get().FindFast(nullptr, this, ToFind, false, false, RF_NoFlags);
	// The search goes by name and outer only, so an ordinary inner object of that name can be
	// found; the flag test turns it into null.
	return (Found && Found->HasAnyFlags(RF_DefaultSubObject)) ? Found : nullptr;
}

void UObject::GetDefaultSubobjects(TArray<UObject*>& OutDefaultSubobjects)
{
	OutDefaultSubobjects.Empty();
	FObjectRegistry::Get().ForEachWithOuter(this,
	                                        [&](UObject* Inner)
	                                        {
		                                        if (Inner->HasAnyFlags(RF_DefaultSubObject))
		                                        {
			                                        OutDefaultSubobjects.Add(Inner);
		                                        }
	                                        });
}

void UObject::PostInitProperties() {}

void UObject::PostLoad() {}

void UObject::BeginDestroy() {}

void UObject::FinishDestroy() {}

#if WITH_EDITOR
void UObject::PreEditChange(FProperty* PropertyAboutToChange)
{
	Modify();
}

void UObject::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	FCoreUObjectDelegates::OnObjectPropertyChanged.Broadcast(this, PropertyChangedEvent);
}

void UObject::PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent)
{
	// Forwarding means that handling placed in PostEditChangeProperty also runs for changes
	// reported with a chain.
	PostEditChangeProperty(PropertyChangedEvent);
}

void UObject::PostEditUndo() {}

bool UObject::CanEditChange(const FProperty* InProperty) const
{
	return InProperty && !InProperty->HasAnyPropertyFlags(CPF_EditConst);
}
#endif

void UObject::SetModifyHook(FModifyHook Hook)
{
	GModifyHook = Hook;
}

// The return value reports only what the hook answered. Marking the package dirty and the
// broadcast happen even when nothing was recorded, for example on an object without
// RF_Transactional.
bool UObject::Modify(bool bAlwaysMarkDirty)
{
	bool bSavedToTransactionBuffer = false;
	if (HasAnyFlags(RF_Transactional) && GModifyHook)
	{
		bSavedToTransactionBuffer = GModifyHook(this);
	}
	if (bAlwaysMarkDirty)
	{
		MarkPackageDirty();
	}
	FCoreUObjectDelegates::OnObjectModified.Broadcast(this);
	return bSavedToTransactionBuffer;
}

// Each object passes the question to its outer, so the answer comes from the nearest outer whose
// class overrides this, or is null at the top of the chain.
UWorld* UObject::GetWorld() const
{
	if (UObject* Outer = GetOuter())
	{
		return Outer->GetWorld();
	}
	return nullptr;
}

// An asset is public, sits directly in a package, and neither it nor that package is transient. An
// object nested in another asset fails the outer test.
bool UObject::IsAsset() const
{
	return HasAnyFlags(RF_Public) && !HasAnyFlags(RF_ClassDefaultObject | RF_Transient) && GetOuter() &&
	       GetOuter()->IsA(UPackage::StaticClass()) && !GetOutermost()->HasAnyFlags(RF_Transient);
}

// A null name or a null outer keeps the present one, so Rename(nullptr, Other) only moves the
// object.
bool UObject::Rename(const TCHAR* InName, UObject* NewOuter, ERenameFlags Flags)
{
	const FName NewName = InName ? FName(InName) : GetFName();
	UObject* TargetOuter = NewOuter ? NewOuter : GetOuter();
	if (UObject* Existing = FObjectRegistry::Get().FindFast(nullptr, TargetOuter, NewName, false, false, RF_NoFlags))
	{
		// Finding this very object means the name and outer stay the same, which is no conflict.
		if (Existing != this)
		{
			return false;
		}
	}
	// The test mode returns after the conflict check and before the first change, so it reports
	// whether the rename would succeed.
	if (Flags & REN_Test)
	{
		return true;
	}
	UObject* OldOuter = GetOuter();
	const FName OldName = GetFName();
	if (!(Flags & REN_DoNotDirty))
	{
		// The package is marked on both sides of the move: first the one being left, then, after
		// the change of outer, the one being entered.
		MarkPackageDirty();
	}
	FObjectRegistry::Get().ChangeNameAndOuter(this, NewName, TargetOuter);
	if (!(Flags & REN_DoNotDirty))
	{
		MarkPackageDirty();
	}
	PostRename(OldOuter, OldName);
	return true;
}

bool UObject::ConditionalBeginDestroy()
{
	if (HasAnyFlags(RF_BeginDestroyed))
	{
		return false;
	}
	// The flag is set before the call, so a nested request from inside BeginDestroy returns false
	// instead of starting over. ConditionalFinishDestroy works the same way.
	SetFlags(RF_BeginDestroyed);
	BeginDestroy();
	return true;
}

bool UObject::ConditionalFinishDestroy()
{
	if (HasAnyFlags(RF_FinishDestroyed))
	{
		return false;
	}
	SetFlags(RF_FinishDestroyed);
	FinishDestroy();
	return true;
}

void UObject::ConditionalPostLoad()
{
	if (HasAnyFlags(RF_NeedPostLoad))
	{
		// Clearing the flag first keeps PostLoad from running twice if it leads back here.
		ClearFlags(RF_NeedPostLoad);
		PostLoad();
	}
}

UFunction* UObject::FindFunction(FName InName) const
{
	return GetClass()->FindFunctionByName(InName);
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Function = FindFunction(InName);
	checkf(Function, TEXT("Failed to find function %s in %s"), *InName.ToString(), *GetFullName());
	return Function;
}

UObject* UObject::GetArchetype() const
{
	return GetClass()->GetDefaultObject();
}

// GetArchetype returns the class default object, so only that object gives true, and it is not
// based on itself.
bool UObject::IsBasedOnArchetype(const UObject* const SomeObject) const
{
	return SomeObject && SomeObject != this && GetArchetype() == SomeObject;
}

void* HostObjectStorage(const FObjectInitializer& X)
{
	return X.GetObj();
}

void HostReportAbstractConstruction()
{
	checkf(false, TEXT("Cannot construct an object of an abstract class"));
	// checkf can be compiled out, and abort then still keeps this function from returning.
	std::abort();
}

FUObjectArray& FUObjectArray::Get()
{
	static FUObjectArray Array;
	return Array;
}

int32 FUObjectArray::GetObjectArrayNum() const
{
	return FObjectRegistry::Get().NumSlots();
}

UObject* FUObjectArray::IndexToObject(int32 Index, bool bEvenIfPendingKill) const
{
	FObjectRegistry::FSlot* Slot = FObjectRegistry::Get().GetSlot(Index);
	if (!Slot)
	{
		return nullptr;
	}
	UObject* Object = Slot->Object.load(std::memory_order_acquire);
	// A pending-kill object is reported as null unless the caller asks for it, though its slot is
	// still occupied.
	if (Object && !bEvenIfPendingKill && (Slot->InternalFlags.load() & int32(EInternalObjectFlags::PendingKill)))
	{
		return nullptr;
	}
	return Object;
}

int32 FUObjectArray::ObjectToIndex(const UObjectBase* Object) const
{
	return Object ? (int32)Object->GetUniqueID() : INDEX_NONE;
}

// Returns 0 when the registry has no slot for the index.
int32 FUObjectArray::GetSerialNumber(int32 Index) const
{
	FObjectRegistry::FSlot* Slot = FObjectRegistry::Get().GetSlot(Index);
	return Slot ? Slot->SerialNumber.load(std::memory_order_acquire) : 0;
}

int32 FUObjectArray::GetObjectArrayNumMinusAvailable() const
{
	// Counts live objects, while GetObjectArrayNum counts slots and so is the bound for walking
	// indices.
	return FObjectRegistry::Get().NumLive();
}
