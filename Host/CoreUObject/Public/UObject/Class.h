// Stands in for the engine's UObject/Class.h: reflected types as objects (UField, UStruct, UScriptStruct, UClass,
// UEnum, UFunction), class default objects and the core struct identities (TBaseStructure). Metadata of types lives on
// the type object itself (the engine keeps it in a per-package object).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Field.h"

class FProperty;
class FReferenceCollector;
class FOutputDevice;

COREUOBJECT_API DECLARE_LOG_CATEGORY_EXTERN(LogClass, Log, All);

namespace EIncludeSuperFlag
{
	enum Type
	{
		ExcludeSuper,
		IncludeSuper
	};
}

// Base of the reflected type objects; holds their metadata.
class COREUOBJECT_API UField : public UObject
{
	DECLARE_CLASS(UField, UObject, CLASS_Abstract | CLASS_Intrinsic | CLASS_Native, CASTCLASS_UField,
	              TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UField)

public:
	UField() = default;

	// The next field declared by the same struct (functions of a class).
	UField* Next = nullptr;

	UClass* GetOwnerClass() const;
	UStruct* GetOwnerStruct() const;

	bool HasMetaData(const TCHAR* Key) const { return FindMetaData(Key) != nullptr; }
	bool HasMetaData(const FName& Key) const { return FindMetaData(Key) != nullptr; }
	const FString* FindMetaData(const TCHAR* Key) const { return FindMetaData(FName(Key, FNAME_Find)); }
	const FString* FindMetaData(const FName& Key) const;
	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue) { SetMetaData(FName(Key), FString(InValue)); }
	void SetMetaData(const FName& Key, const TCHAR* InValue) { SetMetaData(Key, FString(InValue)); }
	void SetMetaData(const FName& Key, const FString& InValue);
	void RemoveMetaData(const TCHAR* Key);
	bool GetBoolMetaData(const TCHAR* Key) const;
	const TMap<FName, FString>& GetMetaDataMap() const { return MetaDataMap; }
	FText GetDisplayNameText() const;
	FText GetToolTipText(bool bShortTooltip = false) const;

protected:
	TMap<FName, FString> MetaDataMap;
};

// A type with properties: the base of classes, script structs and functions. Properties are kept in
// declaration order (ChildProperties); PropertyLink chains this struct's properties and then the
// super struct's.
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_CLASS(UStruct, UField, CLASS_Intrinsic | CLASS_Native, CASTCLASS_UStruct, TEXT("/Script/CoreUObject"),
	              COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UStruct)

public:
	UStruct() = default;
	~UStruct();

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* NewSuperStruct) { SuperStruct = NewSuperStruct; }
	UStruct* GetInheritanceSuper() const { return SuperStruct; }
	bool IsChildOf(const UStruct* SomeBase) const;
	template <class T> bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

	FORCEINLINE int32 GetPropertiesSize() const { return PropertiesSize; }
	FORCEINLINE int32 GetMinAlignment() const { return MinAlignment; }
	FORCEINLINE int32 GetStructureSize() const { return (PropertiesSize + MinAlignment - 1) & ~(MinAlignment - 1); }
	void SetPropertiesSize(int32 NewSize) { PropertiesSize = NewSize; }

	// Puts a property at the head of ChildProperties (the order the engine's generated code relies
	// on: properties are added last to first).
	virtual void AddCppProperty(FProperty* Property);
	// Appends a property after the last one.
	void AppendProperty(FProperty* Property);

	// Lays out and links the properties: PropertyLink, and for a struct built at run time the
	// offsets of its own properties after the super struct's storage, and its size.
	virtual void StaticLink(bool bRelinkExistingProperties = false);

	FProperty* FindPropertyByName(FName InName) const;

	// Keeps the super struct, the functions and the types of its own properties alive.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// Default-initialises / destroys the properties of an instance of this struct.
	virtual void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	virtual void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;

	UField* Children = nullptr;
	FField* ChildProperties = nullptr;
	FProperty* PropertyLink = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;

protected:
	UStruct* SuperStruct = nullptr;
};

// A reflected C++ struct (USTRUCT, or one of the core math structs).
class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_CLASS(UScriptStruct, UStruct, CLASS_Intrinsic | CLASS_Native, CASTCLASS_UScriptStruct,
	              TEXT("/Script/CoreUObject"), COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UScriptStruct)

public:
	// The C++ operations of the struct type.
	struct COREUOBJECT_API ICppStructOps
	{
		ICppStructOps(int32 InSize, int32 InAlignment) : Size(InSize), Alignment(InAlignment) {}
		virtual ~ICppStructOps() {}
		virtual bool HasZeroConstructor() = 0;
		virtual void Construct(void* Dest) = 0;
		virtual void Destruct(void* Dest) = 0;
		virtual bool Copy(void* Dest, void const* Src, int32 ArrayDim) = 0;
		virtual bool HasIdentical() = 0;
		virtual bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) = 0;
		// The struct's own text form (ExportTextItem / ImportTextItem members), when it has one.
		virtual bool HasExportTextItem() = 0;
		virtual bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
		                            UObject* Parent, int32 PortFlags, UObject* ExportRootScope) = 0;
		virtual bool HasImportTextItem() = 0;
		virtual bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
		                            FOutputDevice* ErrorText) = 0;
		FORCEINLINE int32 GetSize() const { return Size; }
		FORCEINLINE int32 GetAlignment() const { return Alignment; }

	private:
		const int32 Size;
		const int32 Alignment;
	};

	template <class CPPSTRUCT> struct TCppStructOps final : public ICppStructOps
	{
		TCppStructOps() : ICppStructOps(sizeof(CPPSTRUCT), alignof(CPPSTRUCT)) {}
		bool HasZeroConstructor() override { return false; }
		void Construct(void* Dest) override { ::new (Dest) CPPSTRUCT(); }
		void Destruct(void* Dest) override { static_cast<CPPSTRUCT*>(Dest)->~CPPSTRUCT(); }
		bool Copy(void* Dest, void const* Src, int32 ArrayDim) override
		{
			for (int32 Index = 0; Index < ArrayDim; ++Index)
			{
				static_cast<CPPSTRUCT*>(Dest)[Index] = static_cast<const CPPSTRUCT*>(Src)[Index];
			}
			return true;
		}
		bool HasIdentical() override
		{
			return requires(const CPPSTRUCT& A, const CPPSTRUCT& B)
			{
				A == B;
			};
		}
		bool Identical(const void* A, const void* B, uint32 PortFlags, bool& bOutResult) override
		{
			if constexpr (requires(const CPPSTRUCT& L, const CPPSTRUCT& R) { L == R; })
			{
				bOutResult = bool(*static_cast<const CPPSTRUCT*>(A) == *static_cast<const CPPSTRUCT*>(B));
				return true;
			}
			else
			{
				return false;
			}
		}
		bool HasExportTextItem() override
		{
			return requires(const CPPSTRUCT& V, FString& Str)
			{
				V.ExportTextItem(Str, V, (UObject*)nullptr, 0, (UObject*)nullptr);
			};
		}
		bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent,
		                    int32 PortFlags, UObject* ExportRootScope) override
		{
			if constexpr (requires(const CPPSTRUCT& V, FString& Str) {
				              V.ExportTextItem(Str, V, (UObject*)nullptr, 0, (UObject*)nullptr);
			              })
			{
				const CPPSTRUCT* Default = static_cast<const CPPSTRUCT*>(DefaultValue);
				return static_cast<const CPPSTRUCT*>(PropertyValue)
				    ->ExportTextItem(ValueStr, Default ? *Default : CPPSTRUCT(), Parent, PortFlags, ExportRootScope);
			}
			else
			{
				return false;
			}
		}
		bool HasImportTextItem() override
		{
			return requires(CPPSTRUCT & V, const TCHAR*& Buffer)
			{
				V.ImportTextItem(Buffer, 0, (UObject*)nullptr, (FOutputDevice*)nullptr);
			};
		}
		bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject,
		                    FOutputDevice* ErrorText) override
		{
			if constexpr (requires(CPPSTRUCT & V, const TCHAR*& Buf) {
				              V.ImportTextItem(Buf, 0, (UObject*)nullptr, (FOutputDevice*)nullptr);
			              })
			{
				return static_cast<CPPSTRUCT*>(Data)->ImportTextItem(Buffer, PortFlags, OwnerObject, ErrorText);
			}
			else
			{
				return false;
			}
		}
	};

	UScriptStruct() = default;
	~UScriptStruct();

	EStructFlags StructFlags = STRUCT_NoFlags;

	ICppStructOps* GetCppStructOps() const { return CppStructOps; }
	void SetCppStructOps(ICppStructOps* InOps);
	// Gives up the operations without destroying them (their code may be gone with an unloaded library).
	ICppStructOps* DetachCppStructOps()
	{
		ICppStructOps* Ops = CppStructOps;
		CppStructOps = nullptr;
		return Ops;
	}

	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const override;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const override;
	void CopyScriptStruct(void* Dest, void const* Src, int32 ArrayDim = 1) const;
	void ClearScriptStruct(void* Dest, int32 ArrayDim = 1) const;
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const;

	// Text form "(X=1.000000,Y=2.000000,Z=3.000000)": each property as Name=Value.
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags,
	                UObject* ExportRootScope, bool bAllowNativeOverride = true) const;
	// Reads the text form; returns the text after it, or null when it is malformed.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags,
	                        FOutputDevice* ErrorText, const FString& StructName,
	                        bool bAllowNativeOverride = true) const;

private:
	ICppStructOps* CppStructOps = nullptr;
};

// A reflected enumeration. Names are stored as the engine does: "EType::Name" for enum classes and
// namespaced enums, "Name" for plain enums, followed by the added "<Prefix>_MAX" entry.
class COREUOBJECT_API UEnum : public UField
{
	DECLARE_CLASS(UEnum, UField, CLASS_Intrinsic | CLASS_Native, CASTCLASS_UEnum, TEXT("/Script/CoreUObject"),
	              COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UEnum)

public:
	enum class ECppForm
	{
		Regular,
		Namespaced,
		EnumClass
	};

	enum class EEnumFlags
	{
		None,
		Flags = 0x00000001,
	};

	UEnum() = default;

	// Sets the enumerators; with bAddMaxKeyIfMissing an entry "<Prefix>_MAX" with the highest value + 1
	// is appended unless one exists.
	bool SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, EEnumFlags InFlags = EEnumFlags::None,
	              bool bAddMaxKeyIfMissing = true);

	ECppForm GetCppForm() const { return CppForm; }
	const FString& CppType() const { return CppTypeName; }
	void SetCppType(const FString& InCppType) { CppTypeName = InCppType; }

	int32 NumEnums() const { return Names.Num(); }
	FName GetNameByIndex(int32 Index) const;
	FName GetNameByValue(int64 InValue) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 InValue) const;
	int32 GetIndexByName(const FName InName) const;
	int32 GetIndexByNameString(const FString& SearchString) const;
	// Accepts "Name" and "EType::Name"; INDEX_NONE when unknown.
	int64 GetValueByName(FName InName) const;
	int64 GetValueByNameString(const FString& SearchString) const;
	// The name without the "EType::" part.
	FString GetNameStringByIndex(int32 InIndex) const;
	FString GetNameStringByValue(int64 InValue) const;
	FString GetAuthoredNameStringByIndex(int32 InIndex) const { return GetNameStringByIndex(InIndex); }
	bool IsValidEnumValue(int64 InValue) const;
	bool IsValidEnumName(FName InName) const;
	// The highest value, which is the _MAX entry's when it exists.
	int64 GetMaxEnumValue() const;
	bool ContainsExistingMax() const;
	FString GenerateFullEnumName(const TCHAR* InEnumName) const;
	FString GenerateEnumPrefix() const;

	// DisplayName metadata of the entry, else the name made readable ("StreamingLevels" -> "Streaming Levels").
	FText GetDisplayNameTextByIndex(int32 InIndex) const;
	FText GetDisplayNameTextByValue(int64 InValue) const;
	FText GetToolTipTextByIndex(int32 InIndex) const;

	// Metadata of one entry (NameIndex) or of the enum itself (INDEX_NONE).
	bool HasMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	FString GetMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE, bool bAllowRemap = true) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex = INDEX_NONE);
	void RemoveMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE);

	static FString GetValueAsString(const TCHAR* EnumPath, int64 EnumValue);

protected:
	TArray<TPair<FName, int64>> Names;
	ECppForm CppForm = ECppForm::Regular;
	EEnumFlags EnumFlags = EEnumFlags::None;
	FString CppTypeName;

private:
	FString MetaDataKey(const TCHAR* Key, int32 NameIndex) const;
};

// A reflected function: name and flags (functions are not called through reflection here).
class COREUOBJECT_API UFunction : public UStruct
{
	DECLARE_CLASS(UFunction, UStruct, CLASS_Intrinsic | CLASS_Native, CASTCLASS_UFunction, TEXT("/Script/CoreUObject"),
	              COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UFunction)

public:
	UFunction() = default;

	EFunctionFlags FunctionFlags = FUNC_None;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;

	FORCEINLINE bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const
	{
		return (FunctionFlags & FlagsToCheck) != 0;
	}
	FORCEINLINE bool HasAllFunctionFlags(EFunctionFlags FlagsToCheck) const
	{
		return (FunctionFlags & FlagsToCheck) == FlagsToCheck;
	}
	UClass* GetOwnerClass() const;
	UFunction* GetSuperFunction() const { return (UFunction*)GetSuperStruct(); }
};

typedef void (*ClassConstructorType)(const FObjectInitializer&);
typedef void (*ClassAddReferencedObjectsType)(UObject*, FReferenceCollector&);

// A reflected class: native (UCLASS, registered by the header tool's code) or built at run time
// (see UObject/RuntimeClassBuilder.h), whose instances are the native part of its nearest native
// super class followed by its own properties.
class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_CLASS(UClass, UStruct, CLASS_Intrinsic | CLASS_Native, CASTCLASS_UClass, TEXT("/Script/CoreUObject"),
	              COREUOBJECT_API)
	DECLARE_HOST_DEFAULT_CONSTRUCTOR_CALL(UClass)

public:
	UClass() = default;

	ClassConstructorType ClassConstructor = nullptr;
	ClassAddReferencedObjectsType ClassAddReferencedObjects = nullptr;
	EClassFlags ClassFlags = CLASS_None;
	EClassCastFlags ClassCastFlags = CASTCLASS_None;
	UClass* ClassWithin = nullptr;
	// "Engine", "Game", "Editor" ... for config classes.
	FName ClassConfigName;
	UObject* ClassDefaultObject = nullptr;
	TMap<FName, UFunction*> FuncMap;

	UClass* GetSuperClass() const { return (UClass*)GetSuperStruct(); }

	// Keeps the class default object and the within class alive, besides what a struct keeps.
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
	FORCEINLINE bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllClassFlags(EClassFlags FlagsToCheck) const
	{
		return (ClassFlags & FlagsToCheck) == FlagsToCheck;
	}
	FORCEINLINE EClassFlags GetClassFlags() const { return ClassFlags; }
	FORCEINLINE bool HasAnyCastFlag(EClassCastFlags FlagToCheck) const { return (ClassCastFlags & FlagToCheck) != 0; }
	bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
	UClass* GetAuthoritativeClass() { return this; }
	const UClass* GetAuthoritativeClass() const { return this; }

	// The class default object, made on first request: constructed like any instance, then (config
	// classes) its config properties are read from the class's config file, then PostInitProperties.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <class T> T* GetDefaultObject() const { return (T*)GetDefaultObject(); }
	FName GetDefaultObjectName() const;

	// The ini file name of ClassConfigName (GEngineIni for "Engine", ...).
	FString GetConfigName() const;

	UFunction* FindFunctionByName(FName InName,
	                              EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	void AddFunctionToFunctionMap(UFunction* Function, FName FuncName);

	// "A" for actor classes, "U" for the others.
	FString GetPrefixCPP() const;

	// The nearest class in the super chain with CLASS_Native (this class for native classes).
	UClass* GetNativeClass() const;

	void StaticLink(bool bRelinkExistingProperties = false) override;

private:
	friend class FObjectRegistry;
	UObject* CreateDefaultObject() const;
};

// Generic class and struct lookups that generated code specialises.
template <typename T> UScriptStruct* StaticStruct()
{
	return T::StaticStruct();
}
template <typename T> UClass* StaticClass()
{
	return T::StaticClass();
}

// The reflection objects of the core math structs, so that a struct property can be tested against
// them (StructProperty->Struct == TBaseStructure<FVector>::Get()). Other reflected structs give
// their StaticStruct().
template <typename T> struct TBaseStructure
{
	static UScriptStruct* Get() { return T::StaticStruct(); }
};

#define HOST_DECLARE_BASE_STRUCTURE(TStruct)                                                                           \
	template <> struct COREUOBJECT_API TBaseStructure<TStruct>                                                         \
	{                                                                                                                  \
		static UScriptStruct* Get();                                                                                   \
	};

HOST_DECLARE_BASE_STRUCTURE(FVector)
HOST_DECLARE_BASE_STRUCTURE(FVector2D)
HOST_DECLARE_BASE_STRUCTURE(FVector4)
HOST_DECLARE_BASE_STRUCTURE(FRotator)
HOST_DECLARE_BASE_STRUCTURE(FColor)
HOST_DECLARE_BASE_STRUCTURE(FLinearColor)
HOST_DECLARE_BASE_STRUCTURE(FIntPoint)
HOST_DECLARE_BASE_STRUCTURE(FQuat)
HOST_DECLARE_BASE_STRUCTURE(FTransform)

struct FSoftObjectPath;
HOST_DECLARE_BASE_STRUCTURE(FSoftObjectPath)

template <> inline UScriptStruct* StaticStruct<FVector>()
{
	return TBaseStructure<FVector>::Get();
}
template <> inline UScriptStruct* StaticStruct<FColor>()
{
	return TBaseStructure<FColor>::Get();
}
template <> inline UScriptStruct* StaticStruct<FLinearColor>()
{
	return TBaseStructure<FLinearColor>::Get();
}
template <> inline UScriptStruct* StaticStruct<FRotator>()
{
	return TBaseStructure<FRotator>::Get();
}
