// Stands in for the engine's UObject/UObjectBaseUtility.h: flag, root-set and pending-kill handling, names and paths,
// outer-chain and class tests.
#pragma once

#include "UObject/UObjectBase.h"

class COREUOBJECT_API UObjectBaseUtility : public UObjectBase
{
public:
	FORCEINLINE void SetFlags(EObjectFlags NewFlags) { SetFlagsTo(EObjectFlags(GetFlags() | NewFlags)); }
	FORCEINLINE void ClearFlags(EObjectFlags FlagsToClear) { SetFlagsTo(EObjectFlags(GetFlags() & ~FlagsToClear)); }
	FORCEINLINE bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (GetFlags() & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllFlags(EObjectFlags FlagsToCheck) const
	{
		return (GetFlags() & FlagsToCheck) == FlagsToCheck;
	}
	FORCEINLINE EObjectFlags GetMaskedFlags(EObjectFlags Mask = RF_AllFlags) const
	{
		return EObjectFlags(GetFlags() & Mask);
	}

	EInternalObjectFlags GetInternalFlags() const;
	bool HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const;
	void SetInternalFlags(EInternalObjectFlags FlagsToSet) const;
	void ClearInternalFlags(EInternalObjectFlags FlagsToClear) const;

	// Pending kill: the object is logically destroyed; weak pointers no longer resolve to it and the
	// next CollectGarbage destroys it.
	void MarkPendingKill();
	void ClearPendingKill();
	bool IsPendingKill() const;
	bool IsPendingKillOrUnreachable() const;
	bool IsUnreachable() const;

	void AddToRoot();
	void RemoveFromRoot();
	bool IsRooted() const;

	// A class default object or an archetype.
	bool IsTemplate(EObjectFlags TemplateTypes = EObjectFlags(RF_ArchetypeObject | RF_ClassDefaultObject)) const;

	FString GetName() const;
	void GetName(FString& ResultString) const;
	// "/Game/Maps/Arena.Arena:PersistentLevel.Actor" (':' after the object whose outer is a package);
	// StopOuter (if given) ends the path below it.
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	void GetPathName(const UObject* StopOuter, FString& ResultString) const;
	// "<ClassName> <PathName>".
	FString GetFullName(const UObject* StopOuter = nullptr) const;
	// The path below the package, with '.' separators.
	FString GetFullGroupName(bool bStartWithOuter) const;

	UPackage* GetOutermost() const;
	UPackage* GetPackage() const { return GetOutermost(); }
	UObject* GetOutermostObject() const;
	bool MarkPackageDirty() const;

	UObject* GetTypedOuter(UClass* Target) const;
	template <typename T> T* GetTypedOuter() const { return (T*)GetTypedOuter(T::StaticClass()); }

	bool IsIn(const UObject* SomeOuter) const;
	bool IsInPackage(const UPackage* SomePackage) const;
	bool IsDefaultSubobject() const;

	bool IsA(const UClass* SomeBase) const;
	template <typename T> bool IsA() const { return IsA(T::StaticClass()); }
};
