// Stands in for the engine's shared engine types: world types, end-play reasons, teleport and attachment rules, hit
// results and the show-flag override record.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Containers/EnumAsByte.h"
#include "Engine/EngineBaseTypes.h"

#include "EngineTypes.generated.h"

class AActor;
class UPrimitiveComponent;

/** What a world is for. */
namespace EWorldType
{
	enum Type
	{
		/** An untyped world, in most cases this will be the vestigial worlds of streamed in sub-levels. */
		None,
		/** The game world. */
		Game,
		/** A world being edited in the editor. */
		Editor,
		/** A play-in-editor world. */
		PIE,
		/** A preview world for an editor tool. */
		EditorPreview,
		/** A preview world for a game. */
		GamePreview,
		/** A minimal game world for remote calls. */
		GameRPC,
		/** An editor world that was loaded but is not currently being edited. */
		Inactive
	};
}

/** Why an actor or a component stops playing. */
namespace EEndPlayReason
{
	enum Type
	{
		/** The actor or component was explicitly destroyed. */
		Destroyed,
		/** Play in editor ended. */
		EndPlayInEditor,
		/** The level the actor or component lives in was streamed out. */
		RemovedFromWorld,
		/** The map is being unloaded for a travel. */
		LevelTransition,
		/** The application is quitting. */
		Quit,
	};
}

/** How a transform change of a physics body is treated. */
enum class ETeleportType : uint8
{
	/** Movement is treated as a normal move. */
	None,
	/** Movement is treated as a teleport, velocity is kept. */
	TeleportPhysics,
	/** Movement is treated as a teleport, velocity is reset. */
	ResetPhysics
};

/** How a spawned actor is placed when it would collide on spawning (placement is not tested here). */
enum class ESpawnActorCollisionHandlingMethod : uint8
{
	Undefined,
	AlwaysSpawn,
	AdjustIfPossibleButAlwaysSpawn,
	AdjustIfPossibleButDontSpawnIfColliding,
	DontSpawnIfColliding,
};

/** Which player automatically takes input or a view from an actor. */
namespace EAutoReceiveInput
{
	enum Type
	{
		Disabled,
		Player0,
		Player1,
		Player2,
		Player3,
		Player4,
		Player5,
		Player6,
		Player7,
	};
}

/** How a component's transform is treated when it is attached. */
enum class EAttachmentRule : uint8
{
	/** Keeps the current relative transform as the relative transform to the new parent. */
	KeepRelative,
	/** Computes the relative transform so that the world transform stays the same. */
	KeepWorld,
	/** Snaps the transform to the parent's (relative transform becomes identity). */
	SnapToTarget,
};

struct ENGINE_API FAttachmentTransformRules
{
	static FAttachmentTransformRules KeepRelativeTransform;
	static FAttachmentTransformRules KeepWorldTransform;
	static FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static FAttachmentTransformRules SnapToTargetIncludingScale;

	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
	    : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
	                          EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
	    : LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
	      bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;
};

/** How a component's transform is treated when it is detached. */
enum class EDetachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
};

struct ENGINE_API FDetachmentTransformRules
{
	static FDetachmentTransformRules KeepRelativeTransform;
	static FDetachmentTransformRules KeepWorldTransform;

	FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
	    : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
	{
	}

	EDetachmentRule LocationRule;
	EDetachmentRule RotationRule;
	EDetachmentRule ScaleRule;
	bool bCallModify;
};

/** The result of a sweep; the host does not sweep, so a move fills in only the end location and no hit. */
struct ENGINE_API FHitResult
{
	uint8 bBlockingHit : 1;
	uint8 bStartPenetrating : 1;
	float Time = 1.0f;
	float Distance = 0.0f;
	FVector Location = FVector::ZeroVector;
	FVector ImpactPoint = FVector::ZeroVector;
	FVector Normal = FVector::ZeroVector;
	FVector ImpactNormal = FVector::ZeroVector;
	FVector TraceStart = FVector::ZeroVector;
	FVector TraceEnd = FVector::ZeroVector;
	AActor* Actor = nullptr;
	UPrimitiveComponent* Component = nullptr;

	FHitResult() : bBlockingHit(false), bStartPenetrating(false) {}

	void Init() { *this = FHitResult(); }
	void Init(FVector Start, FVector End)
	{
		Init();
		TraceStart = Start;
		TraceEnd = End;
		Location = End;
	}
	bool IsValidBlockingHit() const { return bBlockingHit && !bStartPenetrating; }
	AActor* GetActor() const { return Actor; }
	UPrimitiveComponent* GetComponent() const { return Component; }
};

/** One show-flag override: the flag's engine name and the value it takes. */
USTRUCT(BlueprintType)
struct ENGINE_API FEngineShowFlagsSetting
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = SceneCapture)
	FString ShowFlagName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = SceneCapture)
	bool Enabled = false;

	bool operator==(const FEngineShowFlagsSetting& Other) const
	{
		return ShowFlagName == Other.ShowFlagName && Enabled == Other.Enabled;
	}
};
