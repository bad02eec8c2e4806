// Stands in for the engine's UObject/GeneratedCppIncludes.h: what the header tool's generated registration code uses to
// build classes, structs and enums.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "UObject/Package.h"

#include <cstddef>

namespace HostReflection
{
	// Records a reflected type of the library being loaded; the object system builds it on first use
	// or at the next ProcessNewlyLoadedUObjects. Unloading the library removes records not yet built;
	// types already built stay registered (their objects must not be used after the unload).
	struct COREUOBJECT_API FCompiledInRegistration
	{
		explicit FCompiledInRegistration(UObject* (*InRegister)());
		~FCompiledInRegistration();
		FCompiledInRegistration(const FCompiledInRegistration&) = delete;
		FCompiledInRegistration& operator=(const FCompiledInRegistration&) = delete;

		UObject* (*Register)();
	};

	struct FNativeClassParams
	{
		const TCHAR* Name;
		const TCHAR* PackageName;
		SIZE_T Size;
		SIZE_T Alignment;
		EClassFlags ClassFlags;
		EClassCastFlags CastFlags;
		// Empty to inherit the super class's config name.
		const TCHAR* ConfigName;
		ClassConstructorType Constructor;
		ClassAddReferencedObjectsType AddReferencedObjects;
		UClass* (*SuperClass)();
		UClass* (*WithinClass)();
		void (*Build)(UClass*);
	};

	struct FNativeStructParams
	{
		const TCHAR* Name;
		const TCHAR* PackageName;
		UScriptStruct::ICppStructOps* (*CreateOps)();
		UScriptStruct* (*SuperStruct)();
		EStructFlags StructFlags;
		void (*Build)(UScriptStruct*);
	};

	struct FEnumEntry
	{
		const TCHAR* Name;
		int64 Value;
	};

	struct FNativeEnumParams
	{
		const TCHAR* Name;
		const TCHAR* PackageName;
		const TCHAR* CppType;
		UEnum::ECppForm CppForm;
		const FEnumEntry* Entries;
		int32 NumEntries;
		void (*Build)(UEnum*);
	};

	// Each makes the type object, stores it in Out before building its super type and properties (so
	// types may refer to each other), then builds them.
	COREUOBJECT_API void ConstructNativeClass(UClass*& Out, const FNativeClassParams& Params);
	COREUOBJECT_API void ConstructNativeStruct(UScriptStruct*& Out, const FNativeStructParams& Params);
	COREUOBJECT_API void ConstructNativeEnum(UEnum*& Out, const FNativeEnumParams& Params);

	COREUOBJECT_API UFunction* AddNativeFunction(UClass* Class, const TCHAR* Name, EFunctionFlags Flags);

	// Finds the byte and bit a bit-field member occupies: SetBit sets the member in zeroed storage
	// of the owner's size.
	COREUOBJECT_API void FindBitfieldBit(void (*SetBit)(void*), SIZE_T OwnerSize, SIZE_T OwnerAlignment,
	                                     int32& OutOffset, uint8& OutMask);

	// The flags of properties made by generated code.
	constexpr EObjectFlags NativePropertyObjectFlags = EObjectFlags(RF_Public | RF_Transient | RF_MarkAsNative);

	template <typename T>
	FNumericProperty* NewNumericProperty(FFieldVariant Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags)
	{
		if constexpr (std::is_same_v<T, uint8>)
			return new FByteProperty(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		else if constexpr (std::is_same_v<T, int8>)
			return new FInt8Property(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		else if constexpr (std::is_same_v<T, int16>)
			return new FInt16Property(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		else if constexpr (std::is_same_v<T, uint16>)
			return new FUInt16Property(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		else if constexpr (std::is_same_v<T, int32>)
			return new FIntProperty(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		else if constexpr (std::is_same_v<T, uint32>)
			return new FUInt32Property(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		else if constexpr (std::is_same_v<T, int64>)
			return new FInt64Property(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		else
		{
			static_assert(std::is_same_v<T, uint64>, "unsupported enum underlying type");
			return new FUInt64Property(Owner, Name, NativePropertyObjectFlags, Offset, Flags);
		}
	}

	// An enum class member: the enum property with its underlying integer property.
	template <typename EnumType>
	FEnumProperty* NewEnumProperty(FFieldVariant Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags)
	{
		FEnumProperty* Property =
		    new FEnumProperty(Owner, Name, NativePropertyObjectFlags, Offset, Flags, StaticEnum<EnumType>());
		FNumericProperty* Underlying =
		    NewNumericProperty<std::underlying_type_t<EnumType>>(Property, TEXT("UnderlyingType"), 0, CPF_None);
		Property->ElementSize = Underlying->ElementSize;
		return Property;
	}

	template <typename ArrayType>
	FArrayProperty* NewArrayProperty(FFieldVariant Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags)
	{
		FArrayProperty* Property =
		    new FArrayProperty(Owner, Name, NativePropertyObjectFlags, Offset, Flags, &TScriptArrayOps<ArrayType>::Ops,
		                       sizeof(ArrayType), alignof(ArrayType));
		Property->SetArrayFunctions(&TContainerPropertyFunctions<ArrayType>::Construct,
		                            &TContainerPropertyFunctions<ArrayType>::Destruct,
		                            &TContainerPropertyFunctions<ArrayType>::Copy);
		return Property;
	}

	template <typename SetType>
	FSetProperty* NewSetProperty(FFieldVariant Owner, const TCHAR* Name, int32 Offset, EPropertyFlags Flags)
	{
		FSetProperty* Property = new FSetProperty(Owner, Name, NativePropertyObjectFlags, Offset, Flags,
		                                          &TScriptSetOps<SetType>::Ops, sizeof(SetType), alignof(SetType));
		Property->SetSetFunctions(&TContainerPropertyFunctions<SetType>::Construct,
		                          &TContainerPropertyFunctions<SetType>::Destruct,
		                          &TContainerPropertyFunctions<SetType>::Copy);
		return Property;
	}

	template <typename StructType> UScriptStruct::ICppStructOps* CreateStructOps()
	{
		return new UScriptStruct::TCppStructOps<StructType>();
	}
} // namespace HostReflection

// The classes of the object system itself, for generated references to them.
COREUOBJECT_API UClass* Z_Construct_UClass_UObject_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UField_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UStruct_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UClass_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UScriptStruct_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UEnum_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UFunction_NoRegister();
COREUOBJECT_API UClass* Z_Construct_UClass_UPackage_NoRegister();
