// Level blueprint drive bindings: reading a variable and writing it into its target's transform, colour or hidden
// state.

#include "Engine/LevelBlueprintDrive.h"

#include "Components/ExponentialHeightFogComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "UObject/UnrealType.h"

#include <cmath>

namespace
{
	// Copies the current value of one script actor variable into a target's transform, colour,
	// collection parameter or hidden flag. GetValueKind sorts variable types into the kinds that
	// can drive something, and Apply reads the value through the matching helper and writes it
	// out. Outside rate mode a transform becomes Base plus the scaled value; in rate mode the
	// scaled value times DeltaSeconds is added to what the target has now. Apply uses Variable
	// without a check, so a binding must be filled in before it runs.
	const FStructProperty* AsStruct(const FProperty& Variable, const UScriptStruct* Struct)
	{
		const FStructProperty* Property = CastField<FStructProperty>(&Variable);
		return Property && Property->Struct == Struct ? Property : nullptr;
	}

	double ReadNumber(const FProperty& Variable, const void* Value)
	{
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(&Variable))
		{
			return Bool->GetPropertyValue(Value) ? 1.0 : 0.0;
		}
		const FNumericProperty* Numeric = CastField<FNumericProperty>(&Variable);
		// An enum property is not itself numeric, so the value is read through its underlying
		// integer property.
		if (const FEnumProperty* Enum = CastField<FEnumProperty>(&Variable))
		{
			Numeric = Enum->GetUnderlyingProperty();
		}
		if (!Numeric)
		{
			return 0.0;
		}
		return Numeric->IsFloatingPoint() ? Numeric->GetFloatingPointPropertyValue(Value)
		                                  : double(Numeric->GetSignedIntPropertyValue(Value));
	}

	/** A number gives the same value on every axis; a rotator gives pitch, yaw, roll. */
	FVector ReadVector(const FProperty& Variable, const void* Value)
	{
		if (AsStruct(Variable, TBaseStructure<FVector>::Get()))
		{
			return *static_cast<const FVector*>(Value);
		}
		if (AsStruct(Variable, TBaseStructure<FRotator>::Get()))
		{
			const FRotator& Rotator = *static_cast<const FRotator*>(Value);
			return FVector(Rotator.Pitch, Rotator.Yaw, Rotator.Roll);
		}
		const float Number = float(ReadNumber(Variable, Value));
		return FVector(Number, Number, Number);
	}

	/** A colour in both encodings, so a value is copied exactly into a property of its own type. */
	struct FDriveColor
	{
		FColor Srgb;
		FLinearColor Linear;
	};

	FDriveColor FromSrgb(FColor Color)
	{
		return {Color, FLinearColor(Color)};
	}

	/** Colours[t], blending the two neighbours for a fraction, byte by byte. */
	FColor PickColor(const TArray<FColor>& Colors, double T)
	{
		// Colors must hold at least one entry, or the upper bound becomes -1. With three colours,
		// T = 1.25 gives Index 1 and Fraction 0.25, T = -3 gives the first colour and T = 7 the
		// last.
		const double Clamped = FMath::Clamp(T, 0.0, double(Colors.Num() - 1));
		const int32 Index = FMath::Min(int32(Clamped), Colors.Num() - 1);
		const double Fraction = Clamped - Index;
		// The last entry has no right neighbour, so blending there would read past the end.
		if (Fraction <= 0.0 || Index + 1 >= Colors.Num())
		{
			return Colors[Index];
		}
		const FColor& From = Colors[Index];
		const FColor& To = Colors[Index + 1];
		// The bytes are promoted to int before subtracting, so a falling channel works: 200 to 100
		// at 0.25 gives 175.
		auto Blend = [Fraction](uint8 A, uint8 B) { return uint8(FMath::RoundToInt(A + (B - A) * Fraction)); };
		return FColor(Blend(From.R, To.R), Blend(From.G, To.G), Blend(From.B, To.B), Blend(From.A, To.A));
	}

	/** False for a value that is not finite (a number or a linear colour), which leaves the target as it is. */
	bool ReadColor(const FLevelDriveBinding& Binding, const void* Value, FDriveColor& Out)
	{
		const FProperty& Variable = *Binding.Variable;
		if (AsStruct(Variable, TBaseStructure<FColor>::Get()))
		{
			Out = FromSrgb(*static_cast<const FColor*>(Value));
			return true;
		}
		if (AsStruct(Variable, TBaseStructure<FLinearColor>::Get()))
		{
			const FLinearColor& Linear = *static_cast<const FLinearColor*>(Value);
			if (!std::isfinite(Linear.R) || !std::isfinite(Linear.G) || !std::isfinite(Linear.B) ||
			    !std::isfinite(Linear.A))
			{
				return false;
			}
			Out = {Linear.ToFColor(true), Linear};
			return true;
		}
		// Only X counts, because a colour's factor is a single number. An int of 3 with a factor
		// of 0.5 gives T = 1.5, halfway between the second and third colours.
		const double T = ReadNumber(Variable, Value) * Binding.Factor.X;
		// This must come before PickColor, which converts T to an integer index; that conversion
		// is undefined for NaN.
		if (!std::isfinite(T))
		{
			return false;
		}
		Out = FromSrgb(PickColor(Binding.Colors, T));
		return true;
	}

	// Null and components of other types are passed over, so callers need not filter. Shapes take
	// the sRGB bytes, fog the linear value.
	void WriteColor(UActorComponent* Component, const FDriveColor& Color)
	{
		if (UShapeComponent* Shape = Cast<UShapeComponent>(Component))
		{
			Shape->ShapeColor = Color.Srgb;
		}
		else if (UExponentialHeightFogComponent* Fog = Cast<UExponentialHeightFogComponent>(Component))
		{
			Fog->SetFogInscatteringColor(Color.Linear);
		}
	}
} // namespace

EDriveValueKind FLevelDriveBinding::GetValueKind(const FProperty& Variable)
{
	if (Variable.IsA<FBoolProperty>() || Variable.IsA<FNumericProperty>() || Variable.IsA<FEnumProperty>())
	{
		return EDriveValueKind::Number;
	}
	if (AsStruct(Variable, TBaseStructure<FVector>::Get()))
	{
		return EDriveValueKind::Vector;
	}
	if (AsStruct(Variable, TBaseStructure<FRotator>::Get()))
	{
		return EDriveValueKind::Rotator;
	}
	if (AsStruct(Variable, TBaseStructure<FColor>::Get()) || AsStruct(Variable, TBaseStructure<FLinearColor>::Get()))
	{
		return EDriveValueKind::Color;
	}
	return EDriveValueKind::None;
}

USceneComponent* FLevelDriveBinding::GetSceneTarget() const
{
	// Explicitly null means no component was ever named. A component that was named but has since
	// gone gives null here instead of falling back to the actor's root.
	if (TargetComponent.IsExplicitlyNull())
	{
		AActor* Actor = TargetActor.Get();
		return Actor ? Actor->GetRootComponent() : nullptr;
	}
	return Cast<USceneComponent>(TargetComponent.Get());
}

void FLevelDriveBinding::Apply(const UObject& ScriptActor, float DeltaSeconds) const
{
	const void* Value = Variable->ContainerPtrToValuePtr<void>(&ScriptActor);
	switch (Property)
	{
	case EDriveProperty::Location:
	case EDriveProperty::Rotation:
	case EDriveProperty::Scale:
	{
		USceneComponent* Scene = GetSceneTarget();
		if (!Scene)
		{
			return;
		}
		// With a Base of 100, a value of 2 and a factor of 10, the result is 120. At a rate of 90
		// with a value of 1, a frame of 0.5 seconds adds 45.
		const FVector Amount = ReadVector(*Variable, Value) * Factor * (Mode == EDriveMode::Rate ? DeltaSeconds : 1.0f);
		// In rate mode a single NaN would stay in the transform for good, since each later step
		// adds to it.
		if (!std::isfinite(Amount.X) || !std::isfinite(Amount.Y) || !std::isfinite(Amount.Z))
		{
			return;
		}
		if (Property == EDriveProperty::Location)
		{
			Scene->SetRelativeLocation(Mode == EDriveMode::Rate ? Scene->GetRelativeLocation() + Amount
			                                                    : Base + Amount);
		}
		else if (Property == EDriveProperty::Rotation)
		{
			// Base carries pitch, yaw and roll in X, Y and Z, the same order ReadVector uses for
			// rotators.
			const FRotator Start =
			    Mode == EDriveMode::Rate ? Scene->GetRelativeRotation() : FRotator(Base.X, Base.Y, Base.Z);
			Scene->SetRelativeRotation((Start + FRotator(Amount.X, Amount.Y, Amount.Z)).GetNormalized());
		}
		else
		{
			Scene->SetRelativeScale3D((Mode == EDriveMode::Rate ? Scene->GetRelativeScale3D() : Base) + Amount);
		}
		return;
	}
	case EDriveProperty::Color:
	{
		FDriveColor Color;
		if (!ReadColor(*this, Value, Color))
		{
			return;
		}
		if (!TargetComponent.IsExplicitlyNull())
		{
			WriteColor(TargetComponent.Get(), Color);
		}
		else if (AActor* Actor = TargetActor.Get())
		{
			for (UActorComponent* Component : Actor->GetComponents())
			{
				WriteColor(Component, Color);
			}
		}
		return;
	}
	case EDriveProperty::Parameter:
	{
		FDriveColor Color;
		UWorld* World = ScriptActor.GetWorld();
		if (World && TargetCollection && ReadColor(*this, Value, Color))
		{
			World->GetParameterCollectionInstance(TargetCollection)
			    ->SetVectorParameterValue(TargetParameter, Color.Linear);
		}
		return;
	}
	case EDriveProperty::Hidden:
	{
		const double Number = ReadNumber(*Variable, Value);
		// NaN compares unequal to zero, so without this test it would count as true.
		if (!std::isfinite(Number))
		{
			return;
		}
		// The inequality flips the result when bInvert is set: 0 then hides the target and 3 shows
		// it.
		const bool bHidden = (Number != 0.0) != bInvert;
		if (!TargetComponent.IsExplicitlyNull())
		{
			if (USceneComponent* Scene = Cast<USceneComponent>(TargetComponent.Get()))
			{
				Scene->SetHiddenInGame(bHidden);
			}
		}
		else if (AActor* Actor = TargetActor.Get())
		{
			Actor->SetActorHiddenInGame(bHidden);
		}
		return;
	}
	}
}
