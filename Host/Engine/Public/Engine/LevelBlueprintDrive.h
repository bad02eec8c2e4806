// Stands in for the property-setting part of a level blueprint's tick graph, which the host does not have: bindings,
// read from the map file ("blueprint": { "drive": [...] }, see Host/Engine/README.md), that write level blueprint
// variables into actor and component properties every tick of the level script actor.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class FProperty;
class UActorComponent;
class UMaterialParameterCollection;
class USceneComponent;

/** The property of the target a binding writes. */
enum class EDriveProperty : uint8
{
	Location,
	Rotation,
	Scale,
	Color,
	Hidden,
	/** A vector parameter of the world's instance of a material parameter collection. */
	Parameter
};

/** What the variable's value says. */
enum class EDriveMode : uint8
{
	/** The property is its value in the map file plus the variable's value times the factor. */
	Set,
	/** The property grows by the variable's value times the factor every second. */
	Rate
};

/** The kinds of level blueprint variable a binding reads. */
enum class EDriveValueKind : uint8
{
	/** Drives nothing (FString and other types). */
	None,
	/** bool (0 or 1), byte, int, float and enum variables. */
	Number,
	/** FVector: x, y, z. */
	Vector,
	/** FRotator: pitch, yaw, roll. */
	Rotator,
	/** FColor and FLinearColor. */
	Color
};

/** One variable driving one property of one actor or component. */
struct ENGINE_API FLevelDriveBinding
{
	/** The level blueprint variable read (bool, byte, int, float, FVector, FRotator, FColor or FLinearColor). */
	const FProperty* Variable = nullptr;
	/** The actor written; with TargetComponent, that component of it instead. */
	TWeakObjectPtr<AActor> TargetActor;
	TWeakObjectPtr<UActorComponent> TargetComponent;
	/** Parameter: the collection asset (kept alive by the level script actor) and its vector parameter. */
	UMaterialParameterCollection* TargetCollection = nullptr;
	FName TargetParameter;
	EDriveProperty Property = EDriveProperty::Location;
	EDriveMode Mode = EDriveMode::Set;
	/** Transforms: per-axis factor of the variable's value (Set) or change per second per unit of it (Rate). Colours
	 * from a number: X multiplies the number before it picks from Colors. */
	FVector Factor = FVector::OneVector;
	/** Colours from a number: the value v picks Colors[v], blending neighbours for fractions, clamped to the ends. */
	TArray<FColor> Colors;
	/** Hidden: hide when the value is zero instead of when it is not. */
	bool bInvert = false;
	/** Transforms: the target's relative location, rotation (pitch, yaw, roll) or scale when the map loaded. */
	FVector Base = FVector::ZeroVector;

	static EDriveValueKind GetValueKind(const FProperty& Variable);

	/** Writes the variable's current value (read from ScriptActor) into the target (for a collection parameter, into
	 * ScriptActor's world's instance of the collection). A target that no longer exists is
	 * skipped, and so is a value that is not finite (a NaN or infinite float), which leaves the target as it was. */
	void Apply(const UObject& ScriptActor, float DeltaSeconds) const;

	/** The scene component a transform binding moves: the component, or the actor's root. */
	USceneComponent* GetSceneTarget() const;
};
