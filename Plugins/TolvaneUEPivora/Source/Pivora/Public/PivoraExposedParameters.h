// The exposed-parameter layout: which variables of an object (a level blueprint instance) the media
// server drives, in which order, how many values each takes and under which keys. The runtime checks
// and fills parameters by this rule and the editor publishes them by it, so both sides agree.
//
// Only the properties declared by the object's own class count (inherited ones do not, deprecated
// ones do), in the order the class lists them. A property is exposed when it is editable
// (CPF_Edit) and visible to blueprints (CPF_BlueprintVisible) but not disabled on instances
// (CPF_DisableEditOnInstance): in a level blueprint, the variables marked editable on instances.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

/** What one property of an object contributes to the parameter layout. */
enum class EPivoraParameterKind : uint8
{
	Unexposed,     // not exposed: no parameters
	Bool,          // 1 value, key name
	Byte,          // 1 value, key name (enums stored as a byte included: byte properties holding an enum and
	               // enum properties whose underlying property is a byte)
	Int,           // 1 value, key name (32-bit int)
	Float,         // 1 value, key name
	Vector,        // 3 values, keys name_x, name_y, name_z
	Color,         // 4 values, keys name_r, name_g, name_b, name_a (FColor)
	LinearColor,   // 4 values, keys name_r, name_g, name_b, name_a (FLinearColor)
	UnknownStruct, // exposed struct of another type: no parameters
	Unsupported    // exposed property of another type: no parameters
};

namespace PivoraExposedParameters
{
	PIVORA_API bool IsExposed(const FProperty& Property);

	/** The kind of a property: exposure first, then the first matching type in the order above. */
	PIVORA_API EPivoraParameterKind GetKind(const FProperty& Property);

	/** Number of parameters a property of that kind takes (0 for the kinds that take none). */
	PIVORA_API int32 GetNumValues(EPivoraParameterKind Kind);

	/** Key suffix of the value at Index (empty for the single-value kinds). */
	PIVORA_API const TCHAR* GetSuffix(EPivoraParameterKind Kind, int32 Index);

	/** The name when the suffix is empty, else name + "_" + suffix. */
	PIVORA_API FString MakeKey(const FString& Name, const TCHAR* Suffix);

	/** The int value written for a parameter value: truncated toward zero; NaN gives 0 and values outside the
	 * 32-bit range saturate. */
	PIVORA_API int32 ToInt(float Value);

	/** The byte value written for a parameter value: the int value's low 8 bits. */
	PIVORA_API uint8 ToByte(float Value);

	/** The FColor channel written for a parameter value: value × 255 as a byte. */
	PIVORA_API uint8 ToColorChannel(float Value);

	/** Calls Visitor(const FProperty&, EPivoraParameterKind) for every property the class itself declares, in order. */
	template <typename VisitorType> void ForEachProperty(const UClass* Class, VisitorType&& Visitor)
	{
		for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper,
		                                  EFieldIteratorFlags::IncludeDeprecated);
		     It; ++It)
		{
			const FProperty& Property = **It;
			Visitor(Property, GetKind(Property));
		}
	}
} // namespace PivoraExposedParameters
