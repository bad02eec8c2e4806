// The exposed-parameter layout rule shared by the runtime and the editor.

#include "PivoraExposedParameters.h"

#include "Math/Color.h"
#include "Math/Vector.h"
#include "UObject/EnumProperty.h"

namespace
{
	constexpr EPropertyFlags RequiredFlags = CPF_Edit | CPF_BlueprintVisible;

	const TCHAR* const VectorSuffixes[] = {TEXT("x"), TEXT("y"), TEXT("z")};
	const TCHAR* const ColourSuffixes[] = {TEXT("r"), TEXT("g"), TEXT("b"), TEXT("a")};

	// An enum property whose value is one byte (a uint8 enum class; a blueprint variable of a native
	// enum class is one): the same storage as a byte property holding an enum.
	bool IsEnumStoredAsByte(const FProperty& Property)
	{
		const FEnumProperty* EnumProperty = CastField<const FEnumProperty>(&Property);
		return EnumProperty && EnumProperty->GetUnderlyingProperty() &&
		       EnumProperty->GetUnderlyingProperty()->IsA<FByteProperty>();
	}
} // namespace

namespace PivoraExposedParameters
{
	bool IsExposed(const FProperty& Property)
	{
		return Property.HasAllPropertyFlags(RequiredFlags) && !Property.HasAnyPropertyFlags(CPF_DisableEditOnInstance);
	}

	EPivoraParameterKind GetKind(const FProperty& Property)
	{
		if (!IsExposed(Property))
		{
			return EPivoraParameterKind::Unexposed;
		}
		if (Property.IsA<FBoolProperty>())
		{
			return EPivoraParameterKind::Bool;
		}
		if (Property.IsA<FByteProperty>() || IsEnumStoredAsByte(Property))
		{
			return EPivoraParameterKind::Byte;
		}
		if (Property.IsA<FIntProperty>())
		{
			return EPivoraParameterKind::Int;
		}
		if (Property.IsA<FFloatProperty>())
		{
			return EPivoraParameterKind::Float;
		}
		if (const FStructProperty* StructProperty = CastField<const FStructProperty>(&Property))
		{
			if (StructProperty->Struct == TBaseStructure<FVector>::Get())
			{
				return EPivoraParameterKind::Vector;
			}
			if (StructProperty->Struct == TBaseStructure<FColor>::Get())
			{
				return EPivoraParameterKind::Color;
			}
			if (StructProperty->Struct == TBaseStructure<FLinearColor>::Get())
			{
				return EPivoraParameterKind::LinearColor;
			}
			return EPivoraParameterKind::UnknownStruct;
		}
		return EPivoraParameterKind::Unsupported;
	}

	int32 GetNumValues(EPivoraParameterKind Kind)
	{
		switch (Kind)
		{
		case EPivoraParameterKind::Bool:
		case EPivoraParameterKind::Byte:
		case EPivoraParameterKind::Int:
		case EPivoraParameterKind::Float:
			return 1;
		case EPivoraParameterKind::Vector:
			return 3;
		case EPivoraParameterKind::Color:
		case EPivoraParameterKind::LinearColor:
			return 4;
		default:
			return 0;
		}
	}

	const TCHAR* GetSuffix(EPivoraParameterKind Kind, int32 Index)
	{
		check(Index >= 0 && Index < GetNumValues(Kind));
		switch (Kind)
		{
		case EPivoraParameterKind::Vector:
			return VectorSuffixes[Index];
		case EPivoraParameterKind::Color:
		case EPivoraParameterKind::LinearColor:
			return ColourSuffixes[Index];
		default:
			return TEXT("");
		}
	}

	FString MakeKey(const FString& Name, const TCHAR* Suffix)
	{
		if (*Suffix == 0)
		{
			return Name;
		}
		return Name + TEXT("_") + Suffix;
	}

	int32 ToInt(float Value)
	{
		if (Value != Value)
		{
			return 0;
		}
		if (Value >= 2147483648.0f)
		{
			return MAX_int32;
		}
		if (Value <= -2147483648.0f)
		{
			return MIN_int32;
		}
		return int32(Value);
	}

	uint8 ToByte(float Value)
	{
		return uint8(uint32(ToInt(Value)) & 0xFFu);
	}

	uint8 ToColorChannel(float Value)
	{
		return ToByte(Value * 255.0f);
	}
} // namespace PivoraExposedParameters
