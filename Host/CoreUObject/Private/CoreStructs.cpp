// The reflection of the core math structs and of FSoftObjectPath, registered in /Script/CoreUObject.
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/SoftObjectPath.h"

#include <cstddef>

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace
{
	// Every property made by AddMembers carries these flags. They describe a member that may start
	// as zero bytes, is copied as plain data and needs no destructor, so a member that owns
	// memory, such as a string, would not fit them.
	constexpr EPropertyFlags CoreStructMemberFlags =
	    EPropertyFlags(CPF_Edit | CPF_BlueprintVisible | CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NoDestructor |
	                   CPF_HasGetValueTypeHash | CPF_NativeAccessSpecifierPublic);

	// Builds one property of a single PropertyType for each name and offset pair, so a struct
	// whose members had different types would need one call for each type. For FVector the
	// properties are constructed in the order Z, Y, X.
	template <typename PropertyType>
	void AddMembers(UScriptStruct* Struct, std::initializer_list<std::pair<const TCHAR*, int32>> Members)
	{
		// Added last to first so that the list keeps the declaration order.
		for (auto It = std::rbegin(Members); It != std::rend(Members); ++It)
		{
			new PropertyType(Struct, It->first, HostReflection::NativePropertyObjectFlags, It->second,
			                 CoreStructMemberFlags);
		}
	}

	// Returns the struct held in Storage and builds it only while Storage is null. Storage refers
	// to the caller's own static pointer, so each core type is constructed on the first request
	// and later requests get the same pointer back. Build fills in the members and may be null for
	// a struct that lists none.
	template <typename StructType>
	UScriptStruct* CoreStruct(UScriptStruct*& Storage, const TCHAR* Name, void (*Build)(UScriptStruct*),
	                          EStructFlags Flags = EStructFlags(STRUCT_Atomic | STRUCT_Immutable))
	{
		if (!Storage)
		{
			HostReflection::ConstructNativeStruct(Storage, {Name, TEXT("/Script/CoreUObject"),
			                                                &HostReflection::CreateStructOps<StructType>, nullptr,
			                                                Flags, Build});
			// This has to follow ConstructNativeStruct, which fills Storage through the reference;
			// before that call the pointer is still null.
			Storage->SetMetaData(TEXT("BlueprintType"), TEXT("true"));
		}
		return Storage;
	}
} // namespace

UScriptStruct* TBaseStructure<FVector>::Get()
{
	static UScriptStruct* Struct = nullptr;
	// The lambda captures nothing, which lets it convert to the plain function pointer that
	// CoreStruct takes. A capture would stop this from compiling.
	return CoreStruct<FVector>(Struct, TEXT("Vector"),
	                           [](UScriptStruct* S)
	                           {
		                           // Offsets come from the compiler, so they follow the real
		                           // layout: three floats in a row give 0, 4 and 8.
		                           AddMembers<FFloatProperty>(S, {{TEXT("X"), (int32)offsetof(FVector, X)},
		                                                          {TEXT("Y"), (int32)offsetof(FVector, Y)},
		                                                          {TEXT("Z"), (int32)offsetof(FVector, Z)}});
	                           });
}

UScriptStruct* TBaseStructure<FVector2D>::Get()
{
	static UScriptStruct* Struct = nullptr;
	return CoreStruct<FVector2D>(Struct, TEXT("Vector2D"),
	                             [](UScriptStruct* S)
	                             {
		                             AddMembers<FFloatProperty>(S, {{TEXT("X"), (int32)offsetof(FVector2D, X)},
		                                                            {TEXT("Y"), (int32)offsetof(FVector2D, Y)}});
	                             });
}

UScriptStruct* TBaseStructure<FVector4>::Get()
{
	static UScriptStruct* Struct = nullptr;
	return CoreStruct<FVector4>(Struct, TEXT("Vector4"),
	                            [](UScriptStruct* S)
	                            {
		                            AddMembers<FFloatProperty>(S, {{TEXT("X"), (int32)offsetof(FVector4, X)},
		                                                           {TEXT("Y"), (int32)offsetof(FVector4, Y)},
		                                                           {TEXT("Z"), (int32)offsetof(FVector4, Z)},
		                                                           {TEXT("W"), (int32)offsetof(FVector4, W)}});
	                            });
}

UScriptStruct* TBaseStructure<FRotator>::Get()
{
	static UScriptStruct* Struct = nullptr;
	return CoreStruct<FRotator>(Struct, TEXT("Rotator"),
	                            [](UScriptStruct* S)
	                            {
		                            AddMembers<FFloatProperty>(S, {{TEXT("Pitch"), (int32)offsetof(FRotator, Pitch)},
		                                                           {TEXT("Yaw"), (int32)offsetof(FRotator, Yaw)},
		                                                           {TEXT("Roll"), (int32)offsetof(FRotator, Roll)}});
	                            });
}

UScriptStruct* TBaseStructure<FColor>::Get()
{
	static UScriptStruct* Struct = nullptr;
	return CoreStruct<FColor>(Struct, TEXT("Color"),
	                          [](UScriptStruct* S)
	                          {
		                          // Each name is paired with the offset of the member of the same
		                          // name, so R finds red wherever it lies in the colour. The
		                          // channels are single bytes here, hence FByteProperty instead of
		                          // the float property used for FLinearColor.
		                          AddMembers<FByteProperty>(S, {{TEXT("B"), (int32)offsetof(FColor, B)},
		                                                        {TEXT("G"), (int32)offsetof(FColor, G)},
		                                                        {TEXT("R"), (int32)offsetof(FColor, R)},
		                                                        {TEXT("A"), (int32)offsetof(FColor, A)}});
	                          });
}

UScriptStruct* TBaseStructure<FLinearColor>::Get()
{
	static UScriptStruct* Struct = nullptr;
	return CoreStruct<FLinearColor>(Struct, TEXT("LinearColor"),
	                                [](UScriptStruct* S)
	                                {
		                                AddMembers<FFloatProperty>(S, {{TEXT("R"), (int32)offsetof(FLinearColor, R)},
		                                                               {TEXT("G"), (int32)offsetof(FLinearColor, G)},
		                                                               {TEXT("B"), (int32)offsetof(FLinearColor, B)},
		                                                               {TEXT("A"), (int32)offsetof(FLinearColor, A)}});
	                                });
}

UScriptStruct* TBaseStructure<FIntPoint>::Get()
{
	static UScriptStruct* Struct = nullptr;
	return CoreStruct<FIntPoint>(Struct, TEXT("IntPoint"),
	                             [](UScriptStruct* S)
	                             {
		                             // The property class decides how the bytes at an offset are
		                             // read, so the integer members need FIntProperty; a float
		                             // property would misread them.
		                             AddMembers<FIntProperty>(S, {{TEXT("X"), (int32)offsetof(FIntPoint, X)},
		                                                          {TEXT("Y"), (int32)offsetof(FIntPoint, Y)}});
	                             });
}

UScriptStruct* TBaseStructure<FQuat>::Get()
{
	static UScriptStruct* Struct = nullptr;
	return CoreStruct<FQuat>(Struct, TEXT("Quat"),
	                         [](UScriptStruct* S)
	                         {
		                         AddMembers<FFloatProperty>(S, {{TEXT("X"), (int32)offsetof(FQuat, X)},
		                                                        {TEXT("Y"), (int32)offsetof(FQuat, Y)},
		                                                        {TEXT("Z"), (int32)offsetof(FQuat, Z)},
		                                                        {TEXT("W"), (int32)offsetof(FQuat, W)}});
	                         });
}

UScriptStruct* TBaseStructure<FTransform>::Get()
{
	static UScriptStruct* Struct = nullptr;
	// With a null Build no members are added from here, while the name, the struct operations and
	// the default atomic and immutable flags are still passed on.
	return CoreStruct<FTransform>(Struct, TEXT("Transform"), nullptr);
}

UScriptStruct* TBaseStructure<FSoftObjectPath>::Get()
{
	static UScriptStruct* Struct = nullptr;
	// STRUCT_NoFlags replaces the default, so unlike the structs above this one is not registered
	// as atomic or immutable.
	return CoreStruct<FSoftObjectPath>(Struct, TEXT("SoftObjectPath"), nullptr, STRUCT_NoFlags);
}

UScriptStruct* FSoftObjectPath::StaticStruct()
{
	// Going through Get keeps a single static pointer, so both ways of asking return the same
	// UScriptStruct.
	return TBaseStructure<FSoftObjectPath>::Get();
}
