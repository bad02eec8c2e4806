// Stands in for the engine's UObject/Object.h: the base class of every reflected object, with its lifetime, editing and
// config hooks.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectBaseUtility.h"
#include "UObject/UObjectGlobals.h"

class FProperty;
class UFunction;
class UWorld;
struct FPropertyChangedEvent;
class FReferenceCollector;

enum ERenameFlags : uint32
{
	REN_None = 0x0000,
	REN_ForceNoResetLoaders = 0x0001,
	REN_Test = 0x0002,
	REN_DoNotDirty = 0x0004,
	REN_DontCreateRedirectors = 0x0010,
	REN_NonTransactional = 0x0020,
	REN_ForceGlobalUnique = 0x0040,
	REN_SkipGeneratedClasses = 0x0080,
};

class COREUOBJECT_API UObject : public UObjectBaseUtility
{
	DECLARE_CLASS(UObject, UObject,
	              CLASS_Abstract | CLASS_NoExport | CLASS_Intrinsic | CLASS_MatchedSerializers | CLASS_Native,
	              CASTCLASS_None, TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UObject)

public:
	UObject();
	UObject(const FObjectInitializer& ObjectInitializer);
	virtual ~UObject();

	// Creates a subobject of this object while it is being constructed (constructors only). The
	// subobject's class may be replaced by the caller's FObjectInitializer::SetDefaultSubobjectClass.
	template <class TReturnType> TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(),
		                                                        TReturnType::StaticClass(), true, bTransient));
	}
	template <class TReturnType, class TClassToConstructByDefault>
	TReturnType* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(
		    SubobjectName, TReturnType::StaticClass(), TClassToConstructByDefault::StaticClass(), true, bTransient));
	}
	template <class TReturnType>
	TReturnType* CreateOptionalDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(SubobjectName, TReturnType::StaticClass(),
		                                                        TReturnType::StaticClass(), false, bTransient));
	}
	template <class TReturnType>
	TReturnType* CreateEditorOnlyDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return CreateDefaultSubobject<TReturnType>(SubobjectName, bTransient);
	}
	UObject* CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault,
	                                bool bIsRequired, bool bIsTransient);

	// The default subobject of that name (created by CreateDefaultSubobject), or null.
	UObject* GetDefaultSubobjectByName(FName ToFind);
	void GetDefaultSubobjects(TArray<UObject*>& OutDefaultSubobjects);

	// Runs after the constructor, once the object's properties hold their defaults (and, for a
	// class default object of a config class, their config values).
	virtual void PostInitProperties();
	// Runs after a loader has set the object's property values.
	virtual void PostLoad();
	virtual void PostLoadSubobjects(FObjectInstancingGraph* OuterInstanceGraph) {}
	// First step of destruction; the object must not be used afterwards.
	virtual void BeginDestroy();
	virtual bool IsReadyForFinishDestroy() { return true; }
	virtual void FinishDestroy();
	virtual void PostRename(UObject* OldOuter, const FName OldName) {}
	virtual void PostDuplicate(bool bDuplicateForPIE) {}

#if WITH_EDITOR
	virtual void PreEditChange(FProperty* PropertyAboutToChange);
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent);
	virtual void PostEditChangeChainProperty(struct FPropertyChangedChainEvent& PropertyChangedEvent);
	virtual void PostEditUndo();
	virtual bool CanEditChange(const FProperty* InProperty) const;
#endif

	// Records the object with the current undo transaction (see SetModifyHook) and marks its package
	// dirty when asked; true when a transaction recorded it.
	virtual bool Modify(bool bAlwaysMarkDirty = true);

	// The world this object belongs to, through its outer chain; null when none.
	virtual UWorld* GetWorld() const;
	virtual FString GetDesc()
	{
		return FString();
	}
	virtual bool IsAsset() const;
	virtual bool IsEditorOnly() const
	{
		return false;
	}
	virtual bool NeedsLoadForClient() const
	{
		return true;
	}
	virtual bool NeedsLoadForServer() const
	{
		return true;
	}

	// Changes the object's name and/or outer; false when the new name is taken in the new outer.
	virtual bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, ERenameFlags Flags = REN_None);

	// Reads the config properties of the object's class from its config file (see UClass::GetConfigName)
	// in section "<class path name>" ("/Script/<Module>.<Class>").
	void LoadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = 0,
	                FProperty* PropertyToLoad = nullptr);
	// Writes the config properties into GConfig's copy of the config file (and to disk with Flush).
	void SaveConfig(uint64 Flags = CPF_Config, const TCHAR* Filename = nullptr, class FConfigCacheIni* Config = nullptr,
	                bool bAllowCopyToDefaultObject = true);
	// Writes the config properties into the project's Default<Config>.ini.
	void UpdateDefaultConfigFile(const FString& SpecificFileLocation = FString());
	FString GetDefaultConfigFilename() const;
	void ReloadConfig(UClass* ConfigClass = nullptr, const TCHAR* Filename = nullptr, uint32 PropagationFlags = 0,
	                  FProperty* PropertyToLoad = nullptr);

	bool ConditionalBeginDestroy();
	bool ConditionalFinishDestroy();
	void ConditionalPostLoad();

	UFunction* FindFunction(FName InName) const;
	UFunction* FindFunctionChecked(FName InName) const;
	virtual void ProcessEvent(UFunction* Function, void* Parms) {}

	// The class default object of this object's class.
	UObject* GetArchetype() const;
	bool IsBasedOnArchetype(const UObject* const SomeObject) const;

	// Reports the objects this object keeps alive beyond its reflected properties.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector) {}

	// Set by the editor: called by Modify for objects flagged RF_Transactional; returns whether the
	// object was recorded.
	typedef bool (*FModifyHook)(UObject* Object);
	static void SetModifyHook(FModifyHook Hook);
};
