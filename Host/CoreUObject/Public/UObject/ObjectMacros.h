// Stands in for the engine's UObject/ObjectMacros.h: the reflection markup macros, the object, class, struct, property
// and function flag values, and the class declaration macro used by generated code.
#pragma once

#include "CoreTypes.h"

#include <new>
#include <type_traits>

// Markup read by the header tool; to the compiler it is empty.
#define UCLASS(...)
// The variadic parameter takes any specifier list, even an empty one. The expansion never uses it,
// so the words inside need not be declared names and a misspelt one gives no compiler error.
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
// UPARAM and UMETA stand in the middle of a declaration, before a parameter or after an
// enumerator. That compiles only because they expand to nothing, so they must never gain a body
// such as a statement or semicolon.
#define UPARAM(...)
#define UMETA(...)
#define UINTERFACE(...)
#define UDELEGATE(...)

// GENERATED_BODY() expands to the macro that the header tool writes into <Header>.generated.h for the
// line it stands on: <CURRENT_FILE_ID>_<line>_GENERATED_BODY.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
// CURRENT_FILE_ID is looked up where the macro is used, so the definition in force must be the one
// for the header being compiled; its own generated header therefore has to be the last one
// included. Moving the macro to another line changes the name it expands to, so the generated
// header must be written again.
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
// Same line-based name with a different suffix, so the generated header must define a _LEGACY
// macro for that line; the plain one does not satisfy it.
#define GENERATED_UCLASS_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY_LEGACY)
// These three drop their arguments and forward to GENERATED_BODY(). __LINE__ still gives the line
// of the outermost use, so the resulting name is the same as if GENERATED_BODY() had been written
// there.
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()
#define GENERATED_IINTERFACE_BODY(...) GENERATED_BODY()
#define GENERATED_UINTERFACE_BODY(...) GENERATED_BODY()

// TSuperClass must be a direct base that accepts an FObjectInitializer, otherwise the class does
// not compile. DECLARE_HOST_IMPLICIT_CONSTRUCTORS differs in that its forwarding constructor
// simply drops out when the super class has no such constructor. A class with this constructor is
// built through the initializer branch of HostConstructInPlace.
#define RELAY_CONSTRUCTOR(TClass, TSuperClass)                                                                         \
	TClass(const FObjectInitializer& ObjectInitializer) : TSuperClass(ObjectInitializer) {}

#define NO_API

// Only pointers and references to these types are needed here, so declarations are enough.
// Including Object.h instead would make a cycle, because Object.h includes this header.
class UObject;
class UClass;
// StaticEnum below is a template with a declaration and no general body. Using it on an enum that
// has no specialisation, for instance through NewEnumProperty, compiles and then fails to link.
class UEnum;
class UScriptStruct;
// Construction passes through this type: __DefaultConstructor receives it, HostConstructInPlace
// asks HostObjectStorage for the memory that belongs to it, and the class's constructor gets it
// too if it accepts one.
class FObjectInitializer;

// The reflection object of a reflected enum (the header tool writes the specialisations).
template <typename T> UEnum* StaticEnum();

// Object flags (EObjectFlags), values as the engine's. The fixed underlying type makes every combination, and the
// complement ClearFlags masks with, a valid value.
enum EObjectFlags : uint32
{
	// Every value after this one is a single bit, and together they fill bits 0 to 27 without a
	// gap. Flags are combined with OR and tested with AND.
	RF_NoFlags = 0x00000000,
	RF_Public = 0x00000001,
	RF_Standalone = 0x00000002,
	// NativePropertyObjectFlags joins this with RF_Public and RF_Transient for properties made by
	// generated code: 0x04 | 0x01 | 0x40 = 0x45.
	RF_MarkAsNative = 0x00000004,
	RF_Transactional = 0x00000008,
	RF_ClassDefaultObject = 0x00000010,
	RF_ArchetypeObject = 0x00000020,
	RF_Transient = 0x00000040,
	RF_MarkAsRootSet = 0x00000080,
	RF_TagGarbageTemp = 0x00000100,
	RF_NeedInitialization = 0x00000200,
	RF_NeedLoad = 0x00000400,
	RF_KeepForCooker = 0x00000800,
	RF_NeedPostLoad = 0x00001000,
	RF_NeedPostLoadSubobjects = 0x00002000,
	RF_NewerVersionExists = 0x00004000,
	RF_BeginDestroyed = 0x00008000,
	RF_FinishDestroyed = 0x00010000,
	RF_BeingRegenerated = 0x00020000,
	RF_DefaultSubObject = 0x00040000,
	RF_WasLoaded = 0x00080000,
	RF_TextExportTransient = 0x00100000,
	RF_LoadCompleted = 0x00200000,
	RF_InheritableComponentTemplate = 0x00400000,
	RF_DuplicateTransient = 0x00800000,
	RF_StrongRefOnFrame = 0x01000000,
	RF_NonPIEDuplicateTransient = 0x02000000,
	RF_Dynamic = 0x04000000,
	RF_WillBeLoaded = 0x08000000,
};
// Covers exactly the 28 bits named above. It is written as a number, not built from the
// enumerators, so a flag added at 0x10000000 or higher has to be added here by hand.
#define RF_AllFlags ((EObjectFlags)0x0fffffff)
// The bits that describe an object rather than its progress through loading or destruction.
// Masking with it drops state such as RF_NeedLoad, RF_NeedPostLoad and RF_BeginDestroyed, and also
// RF_Transient. The cast keeps the result an EObjectFlags even where the OR is done on plain
// integers.
#define RF_Load                                                                                                        \
	((EObjectFlags)(RF_Public | RF_Standalone | RF_Transactional | RF_ClassDefaultObject | RF_ArchetypeObject |        \
	                RF_DefaultSubObject | RF_TextExportTransient | RF_InheritableComponentTemplate |                   \
	                RF_DuplicateTransient | RF_NonPIEDuplicateTransient))
// Equals 0x01 | 0x20 | 0x08 | 0x40 = 0x69. RF_Standalone is not part of it, so a subobject whose
// flags are taken through this mask does not become standalone along with its owner.
#define RF_PropagateToSubObjects ((EObjectFlags)(RF_Public | RF_ArchetypeObject | RF_Transactional | RF_Transient))
// Defines the bitwise operators for the enum, so it has to follow the definition. Without them, A
// | B on an unscoped enum gives a plain integer that does not convert back, and |= on a flags
// variable does not compile.
ENUM_CLASS_FLAGS(EObjectFlags)

// Flags the object system keeps for itself.
enum class EInternalObjectFlags : int32
{
	// These bits overlap EObjectFlags numerically: 1 << 23 is also RF_DuplicateTransient. The two
	// sets therefore cannot share one word, and the scoped enum stops one from being passed as the
	// other by accident.
	None = 0,
	ReachableInCluster = 1 << 23,
	ClusterRoot = 1 << 24,
	Native = 1 << 25,
	Async = 1 << 26,
	AsyncLoading = 1 << 27,
	Unreachable = 1 << 28,
	PendingKill = 1 << 29,
	// The highest bit a positive int32 can hold. The flags run down from here to bit 23, so a new
	// one has to go below ReachableInCluster, not above.
	RootSet = 1 << 30,
	// Bits 25 to 27, or 0x0E000000. RootSet is not included, so code that tests an object against
	// this mask has to test for the root set separately.
	GarbageCollectionKeepFlags = Native | Async | AsyncLoading,
	// Bits 23 to 30, or 0x7F800000. The list is kept by hand and must grow with each new flag.
	AllFlags = ReachableInCluster | ClusterRoot | Native | Async | AsyncLoading | Unreachable | PendingKill | RootSet,
};
ENUM_CLASS_FLAGS(EInternalObjectFlags)

// Class flags (EClassFlags), values as the engine's.
enum EClassFlags : uint32
{
	// The flags below take all 32 bits of the underlying type. One more would need a wider enum,
	// and with it a wider ClassFlags in FNativeClassParams and StaticClassFlags in DECLARE_CLASS.
	CLASS_None = 0x00000000u,
	// HostConstructInPlace does not look at this bit; it uses std::is_abstract_v, which is about
	// pure virtual functions in C++. CLASS_Inherit leaves the bit out, so a subclass that takes
	// its super class's flags through that mask does not become abstract.
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Parsed = 0x00000010u,
	CLASS_MatchedSerializers = 0x00000020u,
	CLASS_ProjectUserConfig = 0x00000040u,
	CLASS_Native = 0x00000080u,
	CLASS_NoExport = 0x00000100u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_ReplicationDataIsSetUp = 0x00000800u,
	// This and CLASS_CollapseCategories are in CLASS_ScriptInherit but not in CLASS_Inherit, so
	// the choice of mask decides whether a subclass receives them.
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_CustomConstructor = 0x00008000u,
	CLASS_Const = 0x00010000u,
	CLASS_LayoutChanging = 0x00020000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_TokenStreamAssembled = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Hidden = 0x01000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_GlobalUserConfig = 0x08000000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Constructed = 0x20000000u,
	CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
	CLASS_NewerVersionExists = 0x80000000u,
};
ENUM_CLASS_FLAGS(EClassFlags)
#define CLASS_Inherit                                                                                                  \
	((EClassFlags)(CLASS_Transient | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig |                      \
	               CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const | CLASS_HasInstancedReference |   \
	               CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig))
#define CLASS_ScriptInherit ((EClassFlags)(CLASS_Inherit | CLASS_EditInlineNew | CLASS_CollapseCategories))

// Cast flags of the intrinsic classes; classes of the host use CASTCLASS_None.
enum EClassCastFlags : uint64
{
	CASTCLASS_None = 0x0000000000000000ull,
	CASTCLASS_UField = 0x0000000000000001ull,
	CASTCLASS_UEnum = 0x0000000000000004ull,
	CASTCLASS_UStruct = 0x0000000000000008ull,
	CASTCLASS_UScriptStruct = 0x0000000000000010ull,
	CASTCLASS_UClass = 0x0000000000000020ull,
	CASTCLASS_UFunction = 0x0000000000080000ull,
	// Bit 34, which is why the enum is 64 bits wide. Held in a uint32, this value would be cut to
	// 0 and match CASTCLASS_None.
	CASTCLASS_UPackage = 0x0000000400000000ull,
};
ENUM_CLASS_FLAGS(EClassCastFlags)

// Property flags (EPropertyFlags), values as the engine's.
enum EPropertyFlags : uint64
{
	// The bits below are not contiguous; 0x1000 and 0x8000, for example, have no name.
	// CPF_AllFlags is all 64 ones, so unlike RF_AllFlags it also covers bits without an
	// enumerator.
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001ull,
	CPF_ConstParm = 0x0000000000000002ull,
	CPF_BlueprintVisible = 0x0000000000000004ull,
	CPF_ExportObject = 0x0000000000000008ull,
	CPF_BlueprintReadOnly = 0x0000000000000010ull,
	CPF_Net = 0x0000000000000020ull,
	CPF_EditFixedSize = 0x0000000000000040ull,
	CPF_Parm = 0x0000000000000080ull,
	CPF_OutParm = 0x0000000000000100ull,
	CPF_ZeroConstructor = 0x0000000000000200ull,
	CPF_ReturnParm = 0x0000000000000400ull,
	CPF_DisableEditOnTemplate = 0x0000000000000800ull,
	// Not interchangeable with RF_Transient (0x40) or CLASS_Transient (0x08). Property, object and
	// class flags share words in their names but not values.
	CPF_Transient = 0x0000000000002000ull,
	// SaveConfig takes its flags as a plain uint64 with this as the default, which converts
	// implicitly because the enum is unscoped. The bit is in CPF_PropagateToArrayInner, whereas
	// CPF_GlobalConfig is not.
	CPF_Config = 0x0000000000004000ull,
	CPF_DisableEditOnInstance = 0x0000000000010000ull,
	CPF_EditConst = 0x0000000000020000ull,
	CPF_GlobalConfig = 0x0000000000040000ull,
	CPF_InstancedReference = 0x0000000000080000ull,
	CPF_DuplicateTransient = 0x0000000000200000ull,
	CPF_SaveGame = 0x0000000001000000ull,
	CPF_NoClear = 0x0000000002000000ull,
	CPF_ReferenceParm = 0x0000000008000000ull,
	CPF_BlueprintAssignable = 0x0000000010000000ull,
	CPF_Deprecated = 0x0000000020000000ull,
	CPF_IsPlainOldData = 0x0000000040000000ull,
	CPF_RepSkip = 0x0000000080000000ull,
	CPF_RepNotify = 0x0000000100000000ull,
	CPF_Interp = 0x0000000200000000ull,
	CPF_NonTransactional = 0x0000000400000000ull,
	CPF_EditorOnly = 0x0000000800000000ull,
	CPF_NoDestructor = 0x0000001000000000ull,
	CPF_AutoWeak = 0x0000004000000000ull,
	CPF_ContainsInstancedReference = 0x0000008000000000ull,
	CPF_AssetRegistrySearchable = 0x0000010000000000ull,
	CPF_SimpleDisplay = 0x0000020000000000ull,
	CPF_AdvancedDisplay = 0x0000040000000000ull,
	CPF_Protected = 0x0000080000000000ull,
	CPF_BlueprintCallable = 0x0000100000000000ull,
	CPF_BlueprintAuthorityOnly = 0x0000200000000000ull,
	CPF_TextExportTransient = 0x0000400000000000ull,
	CPF_NonPIEDuplicateTransient = 0x0000800000000000ull,
	CPF_ExposeOnSpawn = 0x0001000000000000ull,
	CPF_PersistentInstance = 0x0002000000000000ull,
	CPF_UObjectWrapper = 0x0004000000000000ull,
	CPF_HasGetValueTypeHash = 0x0008000000000000ull,
	// The three access bits are covered by CPF_NativeAccessSpecifiers, 0x0070000000000000. To
	// change a property's access, clear that mask before setting the new bit, or two of them stay
	// set.
	CPF_NativeAccessSpecifierPublic = 0x0010000000000000ull,
	CPF_NativeAccessSpecifierProtected = 0x0020000000000000ull,
	CPF_NativeAccessSpecifierPrivate = 0x0040000000000000ull,
	CPF_SkipSerialization = 0x0080000000000000ull,
};
// The mask macros that follow have no cast, apart from CPF_AllFlags, and rely on these operators
// to stay EPropertyFlags. As plain uint64 values they could not be passed to a parameter such as
// Flags of NewNumericProperty. The set and map masks are aliases of the array mask, so a change to
// that one reaches them all.
ENUM_CLASS_FLAGS(EPropertyFlags)
#define CPF_NativeAccessSpecifiers                                                                                     \
	(CPF_NativeAccessSpecifierPublic | CPF_NativeAccessSpecifierProtected | CPF_NativeAccessSpecifierPrivate)
#define CPF_ParmFlags (CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm | CPF_ConstParm)
#define CPF_PropagateToArrayInner                                                                                      \
	(CPF_ExportObject | CPF_PersistentInstance | CPF_InstancedReference | CPF_ContainsInstancedReference |             \
	 CPF_Config | CPF_EditConst | CPF_Deprecated | CPF_EditorOnly | CPF_AutoWeak | CPF_UObjectWrapper)
#define CPF_PropagateToSetElement CPF_PropagateToArrayInner
#define CPF_PropagateToMapValue CPF_PropagateToArrayInner
#define CPF_PropagateToMapKey CPF_PropagateToArrayInner
#define CPF_AllFlags ((EPropertyFlags)0xFFFFFFFFFFFFFFFFull)

// Function flags (EFunctionFlags), values as the engine's.
enum EFunctionFlags : uint32
{
	FUNC_None = 0x00000000u,
	FUNC_Final = 0x00000001u,
	FUNC_RequiredAPI = 0x00000002u,
	FUNC_BlueprintAuthorityOnly = 0x00000004u,
	FUNC_BlueprintCosmetic = 0x00000008u,
	FUNC_Net = 0x00000040u,
	FUNC_NetReliable = 0x00000080u,
	FUNC_NetRequest = 0x00000100u,
	FUNC_Exec = 0x00000200u,
	FUNC_Native = 0x00000400u,
	FUNC_Event = 0x00000800u,
	FUNC_NetResponse = 0x00001000u,
	FUNC_Static = 0x00002000u,
	FUNC_NetMulticast = 0x00004000u,
	FUNC_UbergraphFunction = 0x00008000u,
	FUNC_MulticastDelegate = 0x00010000u,
	// The order here is public, private, protected, while the CPF_NativeAccessSpecifier bits run
	// public, protected, private. Shifting one set onto the other would swap private and
	// protected, so translate them by name.
	FUNC_Public = 0x00020000u,
	FUNC_Private = 0x00040000u,
	FUNC_Protected = 0x00080000u,
	FUNC_Delegate = 0x00100000u,
	FUNC_NetServer = 0x00200000u,
	FUNC_HasOutParms = 0x00400000u,
	FUNC_HasDefaults = 0x00800000u,
	FUNC_NetClient = 0x01000000u,
	FUNC_DLLImport = 0x02000000u,
	FUNC_BlueprintCallable = 0x04000000u,
	FUNC_BlueprintEvent = 0x08000000u,
	FUNC_BlueprintPure = 0x10000000u,
	FUNC_EditorOnly = 0x20000000u,
	FUNC_Const = 0x40000000u,
	// The top bit of a uint32. With a signed 32-bit underlying type this constant would not fit
	// and the enum would not compile.
	FUNC_NetValidate = 0x80000000u,
};
ENUM_CLASS_FLAGS(EFunctionFlags)

// Struct flags (EStructFlags), the few the host sets.
enum EStructFlags : int32
{
	STRUCT_NoFlags = 0x00000000,
	STRUCT_Native = 0x00000001,
	STRUCT_IdenticalNative = 0x00000002,
	STRUCT_HasInstancedReference = 0x00000004,
	STRUCT_NoExport = 0x00000008,
	STRUCT_Atomic = 0x00000010,
	STRUCT_Immutable = 0x00000020,
	STRUCT_AddStructReferencedObjects = 0x00000040,
	STRUCT_RequiredAPI = 0x00000200,
	STRUCT_NetSerializeNative = 0x00000400,
	STRUCT_SerializeNative = 0x00000800,
	STRUCT_CopyNative = 0x00001000,
	// This bit and the next two have counterparts among the property flags at other positions:
	// STRUCT_ZeroConstructor is 0x8000 but CPF_ZeroConstructor is 0x200. Map them one by one; a
	// cast gives wrong flags.
	STRUCT_IsPlainOldData = 0x00002000,
	STRUCT_NoDestructor = 0x00004000,
	STRUCT_ZeroConstructor = 0x00008000,
	STRUCT_ExportTextItemNative = 0x00010000,
	STRUCT_ImportTextItemNative = 0x00020000,
};
ENUM_CLASS_FLAGS(EStructFlags)

// Marks the placement form of operator new that the object system uses.
enum EInternal
{
	// What matters is the type: the operator new in DECLARE_CLASS takes an EInternal* and returns
	// that address without allocating, so an expression has to cast its pointer to select it.
	// Declaring an operator new in a class hides the global forms, so a plain new of such a class
	// does not compile, and HostConstructInPlace writes ::new to reach the ordinary placement
	// form.
	EC_InternalUseOnlyConstructor
};

// Declares the reflection members of a native class; the header tool puts it into GENERATED_BODY().
#define DECLARE_CLASS(TClass, TSuperClass, TStaticFlags, TStaticCastFlags, TPackage, TRequiredAPI)                     \
private:                                                                                                               \
	TClass& operator=(TClass&&);                                                                                       \
	TClass& operator=(const TClass&);                                                                                  \
	TRequiredAPI static UClass* GetPrivateStaticClass();                                                               \
                                                                                                                       \
public:                                                                                                                \
	static constexpr EClassFlags StaticClassFlags = EClassFlags(TStaticFlags);                                         \
	typedef TSuperClass Super;                                                                                         \
	typedef TClass ThisClass;                                                                                          \
	inline static UClass* StaticClass()                                                                                \
	{                                                                                                                  \
		return GetPrivateStaticClass();                                                                                \
	}                                                                                                                  \
	inline static const TCHAR* StaticPackage()                                                                         \
	{                                                                                                                  \
		return TPackage;                                                                                               \
	}                                                                                                                  \
	inline static EClassCastFlags StaticClassCastFlags()                                                               \
	{                                                                                                                  \
		return EClassCastFlags(TStaticCastFlags);                                                                      \
	}                                                                                                                  \
	inline void* operator new(const size_t InSize, EInternal* InMem)                                                   \
	{                                                                                                                  \
		return (void*)InMem;                                                                                           \
	}

// Declares the function that builds an instance of the class in the storage NewObject prepared; it
// picks the FObjectInitializer constructor when the class has one.
#define DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(TClass)                                                                  \
	template <typename HostType = TClass> static void HostConstructInPlace(const FObjectInitializer& X)                \
	{                                                                                                                  \
		if constexpr (std::is_abstract_v<HostType>)                                                                    \
		{                                                                                                              \
			HostReportAbstractConstruction();                                                                          \
		}                                                                                                              \
		else if constexpr (requires(const FObjectInitializer& I) { HostType(I); })                                     \
		{                                                                                                              \
			::new (HostObjectStorage(X)) HostType(X);                                                                  \
		}                                                                                                              \
		else                                                                                                           \
		{                                                                                                              \
			::new (HostObjectStorage(X)) HostType();                                                                   \
		}                                                                                                              \
	}                                                                                                                  \
	static void __DefaultConstructor(const FObjectInitializer& X)                                                      \
	{                                                                                                                  \
		HostConstructInPlace<>(X);                                                                                     \
	}

// Gives the raw memory in which HostConstructInPlace builds the object, so it must be large enough
// and aligned for the class. The pointer returned by ::new is dropped there; whoever prepared the
// storage has to keep the address. The macro may name this function before its declaration because
// names in a macro body are looked up only where it is expanded.
COREUOBJECT_API void* HostObjectStorage(const FObjectInitializer& X);
// Reached at run time when construction of a C++ abstract class is requested. Such a class still
// gets a __DefaultConstructor whose address can be stored in FNativeClassParams. That compiles
// because HostConstructInPlace is a template: if constexpr discards the ::new branches, which in
// an ordinary function would still be checked and rejected.
[[noreturn]] COREUOBJECT_API void HostReportAbstractConstruction();

// Provides the constructors a class gets when it declares none of its own.
#define DECLARE_HOST_IMPLICIT_CONSTRUCTORS(TClass)                                                                     \
	TClass() = default;                                                                                                \
	template <typename HostSuperType = Super,                                                                          \
	          typename = std::enable_if_t<std::is_constructible_v<HostSuperType, const FObjectInitializer&>>>          \
	TClass(const FObjectInitializer& ObjectInitializer) : HostSuperType(ObjectInitializer)                             \
	{                                                                                                                  \
	}

// Class tests usable before UObject and UClass are complete types.
COREUOBJECT_API bool HostObjectIsA(const UObject* Object, const UClass* Class);
// Takes a const object but returns a mutable outer, so constness does not carry over from an
// object to the one that contains it.
COREUOBJECT_API UObject* HostObjectOuter(const UObject* Object);
