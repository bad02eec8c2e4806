// Stands in for the engine's UObject/UObjectGlobals.h: object construction (NewObject, FObjectInitializer), lookup,
// loading, class default objects, garbage collection and the object system's delegates. Garbage collection runs when
// CollectGarbage is called (the engine calls it at the end of travel and after a streaming level was unloaded) and
// destroys every object that no root reaches; a plain pointer to such an object dangles afterwards.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;
class UWorld;
class FProperty;
class FObjectInstancingGraph;
class FLinkerInstancingContext;

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogUObjectGlobals, Log, All);
COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogObj, Log, All);

// Passed as the outer of a lookup to search every package: an address no object has, aligned as an object's is so
// that passing it where a UObject* is taken is a sound conversion.
#define ANY_PACKAGE ((UPackage*)-16)

// Objects with any of these flags survive a garbage collection that names them as keep flags.
#define GARBAGE_COLLECTION_KEEPFLAGS (GIsEditor ? RF_Standalone : RF_NoFlags)

enum ELoadFlags
{
	LOAD_None = 0x00000000,
	LOAD_Async = 0x00000001,
	LOAD_NoWarn = 0x00000002,
	LOAD_EditorOnly = 0x00000004,
	LOAD_ResolvingDeferredExports = 0x00000008,
	LOAD_Verify = 0x00000010,
	LOAD_NoVerify = 0x00000080,
	LOAD_IsVerifying = 0x00000100,
	LOAD_DisableDependencyPreloading = 0x00001000,
	LOAD_Quiet = 0x00002000,
	LOAD_FindIfFail = 0x00004000,
	LOAD_MemoryReader = 0x00008000,
	LOAD_NoRedirects = 0x00010000,
	LOAD_ForDiff = 0x00020000,
	LOAD_PackageForPIE = 0x00080000,
	LOAD_DeferDependencyLoads = 0x00100000,
	LOAD_ForFileDiff = 0x00200000,
	LOAD_DisableCompileOnLoad = 0x00400000,
};

// What NewObject hands to the constructor of the object it builds. The constructor may create default
// subobjects through it, and a subclass constructor may swap the class of a subobject its super class
// creates (SetDefaultSubobjectClass) before passing it on to Super.
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer();
	FObjectInitializer(UObject* InObj, UObject* InObjectArchetype, bool bInCopyTransientsFromClassDefaults,
	                   bool bInShouldInitializeProps, FObjectInstancingGraph* InInstanceGraph = nullptr);
	~FObjectInitializer();

	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	FORCEINLINE UObject* GetObj() const { return Obj; }
	UClass* GetClass() const;
	FORCEINLINE UObject* GetArchetype() const { return ObjectArchetype; }

	template <class TReturnType>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(Outer, SubobjectName, TReturnType::StaticClass(),
		                                                        TReturnType::StaticClass(), true, bTransient));
	}
	template <class TReturnType, class TClassToConstructByDefault>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobject(Outer, SubobjectName, TReturnType::StaticClass(),
		                                                        TClassToConstructByDefault::StaticClass(), true,
		                                                        bTransient));
	}
	UObject* CreateDefaultSubobject(UObject* Outer, FName SubobjectFName, UClass* ReturnType,
	                                UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient) const;

	template <class T> const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
	{
		return SetDefaultSubobjectClass(SubobjectName, T::StaticClass());
	}
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName, UClass* Class) const;
	const FObjectInitializer& DoNotCreateDefaultSubobject(FName SubobjectName) const;

	// The initializer of the object whose constructor is running on this thread.
	static FObjectInitializer& Get();

private:
	friend class FObjectRegistry;
	friend class UObjectBase;

	struct FOverride
	{
		FName Name;
		UClass* Class;
		bool bDoNotCreate;
	};

	UObject* Obj = nullptr;
	UObject* ObjectArchetype = nullptr;
	bool bCopyTransientsFromClassDefaults = false;
	bool bShouldInitializePropsFromArchetype = true;
	FObjectInstancingGraph* InstanceGraph = nullptr;
	// The identity NewObject gives the object (read by UObjectBase's constructor).
	UClass* PendingClass = nullptr;
	UObject* PendingOuter = nullptr;
	FName PendingName;
	EObjectFlags PendingFlags = RF_NoFlags;
	mutable TArray<FOverride> Overrides;
	mutable TArray<UObject*> CreatedSubobjects;
};

struct FStaticConstructObjectParameters
{
	const UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags SetFlags = RF_NoFlags;
	EInternalObjectFlags InternalSetFlags = EInternalObjectFlags::None;
	bool bCopyTransientsFromClassDefaults = false;
	bool bAssumeTemplateIsArchetype = false;
	UObject* Template = nullptr;
	FObjectInstancingGraph* InstanceGraph = nullptr;
	UPackage* ExternalPackage = nullptr;
	// Subobject class overrides handed down from the constructor that creates this object.
	const FObjectInitializer* SubobjectOverrides = nullptr;

	FStaticConstructObjectParameters(const UClass* InClass) : Class(InClass) {}
};

// Builds an object: storage of the class's size (zeroed), the native constructor of the class (or of
// the nearest native super class for a class built at run time), then the values of the class default
// object (or of Template) for the properties the native constructor does not set, then
// PostInitProperties. An object of the same name in the same outer is replaced (same class) or is a
// fatal error (another class).
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

COREUOBJECT_API UPackage* GetTransientPackage();

// Fatal error unless Class is Base or derives from it.
COREUOBJECT_API void HostCheckNewObjectClass(const UClass* Class, const UClass* Base);

// A name not used by any object in Outer: "<BaseName>_<N>" (BaseName = the class name by default).
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None);

template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
             UObject* Template = nullptr, bool bCopyTransientsFromClassDefaults = false,
             FObjectInstancingGraph* InInstanceGraph = nullptr, UPackage* ExternalPackage = nullptr)
{
	if (Name == NAME_None)
	{
		checkf(!(Flags & RF_ClassDefaultObject),
		       TEXT("NewObject with empty name can't be used to create default subobjects (inside of UObject derived "
		            "class constructor) as it produces inconsistent object names. Use "
		            "ObjectInitializer.CreateDefaultSubobject<> instead."));
	}
	HostCheckNewObjectClass(Class, T::StaticClass());
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	Params.bCopyTransientsFromClassDefaults = bCopyTransientsFromClassDefaults;
	Params.InstanceGraph = InInstanceGraph;
	Params.ExternalPackage = ExternalPackage;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T> T* NewObject(UObject* Outer = (UObject*)GetTransientPackage())
{
	FStaticConstructObjectParameters Params(T::StaticClass());
	Params.Outer = Outer;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr,
             bool bCopyTransientsFromClassDefaults = false, FObjectInstancingGraph* InInstanceGraph = nullptr)
{
	FStaticConstructObjectParameters Params(T::StaticClass());
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	Params.bCopyTransientsFromClassDefaults = bCopyTransientsFromClassDefaults;
	Params.InstanceGraph = InInstanceGraph;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

// Finds an object by name in Outer, or by its path name ("/Game/Maps/Arena.Arena",
// "/Script/Pivora.PivoraSettings") when Outer is null or ANY_PACKAGE. Names compare without regard to case.
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* InOuter, const TCHAR* Name, bool ExactClass = false);
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* InOuter, FName InName, bool ExactClass = false,
                                              bool AnyPackage = false, EObjectFlags ExclusiveFlags = RF_NoFlags,
                                              EInternalObjectFlags ExclusiveInternalFlags = EInternalObjectFlags::None);
COREUOBJECT_API UObject* StaticFindObjectChecked(UClass* Class, UObject* InOuter, const TCHAR* Name,
                                                 bool ExactClass = false);

template <class T> inline T* FindObject(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return (T*)StaticFindObject(T::StaticClass(), Outer, Name, ExactClass);
}
template <class T> inline T* FindObjectChecked(UObject* Outer, const TCHAR* Name, bool ExactClass = false)
{
	return (T*)StaticFindObjectChecked(T::StaticClass(), Outer, Name, ExactClass);
}
template <class T>
inline T* FindObjectFast(UObject* Outer, FName Name, bool ExactClass = false, bool AnyPackage = false,
                         EObjectFlags ExclusiveFlags = RF_NoFlags)
{
	return (T*)StaticFindObjectFast(T::StaticClass(), Outer, Name, ExactClass, AnyPackage, ExclusiveFlags);
}

// Finds or loads an object by path. "/Game/Maps/Arena" (no object name) names the object called like
// the package's short name ("/Game/Maps/Arena.Arena"). Missing objects log a warning (unless
// LOAD_NoWarn or LOAD_Quiet) and give null.
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* InOuter, const TCHAR* Name,
                                          const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
                                          class UPackageMap* Sandbox = nullptr, bool bAllowObjectReconciliation = true,
                                          const FLinkerInstancingContext* InstancingContext = nullptr);
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* InOuter, const TCHAR* Name,
                                        const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
                                        class UPackageMap* Sandbox = nullptr);

template <class T>
inline T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
                     class UPackageMap* Sandbox = nullptr)
{
	return (T*)StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}
template <class T>
inline UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr,
                         uint32 LoadFlags = LOAD_None, class UPackageMap* Sandbox = nullptr)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

// Packages (see UObject/Package.h).
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
COREUOBJECT_API UPackage* CreatePackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName);
COREUOBJECT_API UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags,
                                      class FArchive* InReaderOverride = nullptr,
                                      const FLinkerInstancingContext* InstancingContext = nullptr);

// Destroys every object that is not reachable from a root. The roots are:
// - the root set (AddToRoot);
// - the objects with any of KeepFlags (GARBAGE_COLLECTION_KEEPFLAGS: RF_Standalone in the editor, none in a game);
// - everything in a compiled-in /Script package: the native classes, structs and enums, their class default objects and
//   those objects' subobjects;
// - the objects that FGCObject referencers report (FGCObject::AddReferencedObjects).
// From a reached object the collection follows its outer, its class, the object references held in its reflected
// properties (object and class properties, arrays, sets and structs of them; weak and soft references do not hold)
// and what its class's AddReferencedObjects reports. A class reaches its super class, its functions, its class
// default object and its within class, so a class built at run time (a level blueprint) lives while an instance of it
// or a reference to it does. A reference to an object marked pending kill (MarkPendingKill) is set to null as it is
// followed, so such an object goes unless it is itself a root, and whatever is inside it goes with it.
// The unreached objects are destroyed together: BeginDestroy and FinishDestroy run first for all of them, then the
// reflected references to them that remain elsewhere are set to null, weak pointers to them go stale and their storage
// is freed.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge = true);
COREUOBJECT_API bool IsGarbageCollecting();

// Destroys one object now (BeginDestroy, FinishDestroy, destructor); weak pointers to it go stale
// and reflected references to it are not cleared. Used for objects nothing else refers to.
COREUOBJECT_API void DestroyObjectImmediately(UObject* Object);

COREUOBJECT_API UObject* GetDefaultObjectOf(UClass* Class);

template <class T> inline const T* GetDefault()
{
	return (const T*)GetDefaultObjectOf(T::StaticClass());
}
template <class T> inline T* GetMutableDefault()
{
	return (T*)GetDefaultObjectOf(T::StaticClass());
}
template <class T> inline const T* GetDefault(UClass* Class)
{
	return (const T*)GetDefaultObjectOf(Class);
}
template <class T> inline T* GetMutableDefault(UClass* Class)
{
	return (T*)GetDefaultObjectOf(Class);
}

// The object system's events.
struct COREUOBJECT_API FCoreUObjectDelegates
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FPreLoadMapDelegate, const FString& /* MapName */);
	DECLARE_MULTICAST_DELEGATE_OneParam(FPostLoadMapDelegate, UWorld* /* LoadedWorld */);
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnObjectPropertyChanged, UObject*, struct FPropertyChangedEvent&);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnObjectModified, UObject*);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnAssetLoaded, UObject*);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPackageLoaded, UPackage*);

	// Raised by the world code before and after a map loads.
	static FPreLoadMapDelegate PreLoadMap;
	static FPostLoadMapDelegate PostLoadMapWithWorld;
	static FOnObjectPropertyChanged OnObjectPropertyChanged;
	static FOnObjectModified OnObjectModified;
	// Raised for every object a package load made, after its PostLoad.
	static FOnAssetLoaded OnAssetLoaded;
};
