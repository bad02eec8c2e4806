// Stands in for the engine's scene component: a component with a transform relative to the component it is attached to.
// The host does not sweep: a move with bSweep set moves all the way and reports no blocking hit.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"

#include "SceneComponent.generated.h"

// Places a component in the world through a tree of attachments. The relative location, rotation
// and scale are the component's own state, while ComponentToWorld caches the result of combining
// them with the attach parent's world transform. The world getters defined here read that cache,
// so they show a change to a relative value or to a parent once UpdateComponentToWorld has brought
// it up to date. A link has two ends, AttachParent in the child and AttachChildren in the parent,
// which must change together.
UCLASS()
class ENGINE_API USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	USceneComponent();

	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const;

	void SetRelativeLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                         ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                         ETeleportType Teleport = ETeleportType::None);
	void SetRelativeRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                         ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
	                                    FHitResult* OutSweepHitResult = nullptr,
	                                    ETeleportType Teleport = ETeleportType::None);
	void SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
	                                    FHitResult* OutSweepHitResult = nullptr,
	                                    ETeleportType Teleport = ETeleportType::None);
	void SetRelativeScale3D(FVector NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform, bool bSweep = false,
	                          FHitResult* OutSweepHitResult = nullptr, ETeleportType Teleport = ETeleportType::None);

	/** World transform: the relative transform composed with the attach parent's world transform. */
	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
	// Rebuilt from the quaternion, so the angles can differ from those set while meaning the same
	// orientation: a yaw of 270 comes back as -90.
	FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
	FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
	// Includes the parents' scale: a relative scale of 3 under a parent scaled by 2 reads 6 here,
	// but 3 from GetRelativeScale3D.
	FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
	FVector GetForwardVector() const;
	FVector GetRightVector() const;
	FVector GetUpVector() const;

	// The stored location is relative, so a world location has to be expressed in the parent's
	// space: under an unrotated, unscaled parent at X = 100, world X 110 means relative X 10.
	void SetWorldLocation(FVector NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                      ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(FRotator NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                      ETeleportType Teleport = ETeleportType::None);
	void SetWorldRotation(const FQuat& NewRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                      ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
	                                 FHitResult* OutSweepHitResult = nullptr,
	                                 ETeleportType Teleport = ETeleportType::None);
	void SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
	                                 FHitResult* OutSweepHitResult = nullptr,
	                                 ETeleportType Teleport = ETeleportType::None);
	void SetWorldTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                       ETeleportType Teleport = ETeleportType::None);

	/** Recomputes this component's world transform and its children's. */
	void UpdateComponentToWorld();

	/** Sets the parent before registration (constructors). */
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);
	/** Attaches to Parent now; a cycle or a parent of another actor's level is refused (returns false). */
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
	                       FName SocketName = NAME_None);
	void DetachFromComponent(const FDetachmentTransformRules& DetachmentRules);
	USceneComponent* GetAttachParent() const { return AttachParent; }
	// Returns a reference to the live array. Code that attaches or detaches children while looping
	// over it should loop over a copy.
	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }
	FName GetAttachSocketName() const { return AttachSocketName; }
	/** True when Other is this component or one of its attach parents. */
	bool IsAttachedTo(const USceneComponent* Other) const;

	// Reads this component's own flag; bHiddenInGame and the parents' visibility play no part.
	bool IsVisible() const { return bVisible; }
	bool IsHiddenInGame() const { return bHiddenInGame; }
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
	bool GetVisibleFlag() const { return bVisible; }

	virtual void OnRegister() override;
	// Default arguments follow the static type of the pointer, so this default must stay equal to
	// the one in UActorComponent.
	virtual void DestroyComponent(bool bPromoteChildren = false) override;

protected:
	// A derived class that writes this field directly leaves ComponentToWorld, and its children's
	// world transforms, at their old values until UpdateComponentToWorld runs. The same holds for
	// the rotation and scale below.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Transform)
	FVector RelativeLocation;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Transform)
	FRotator RelativeRotation;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Transform)
	FVector RelativeScale3D;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	uint8 bVisible : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	uint8 bHiddenInGame : 1;

private:
	void AttachInternal(USceneComponent* Parent, FName SocketName);
	void DetachInternal();

	// Null for a component without a parent, whose relative transform is then also its world
	// transform.
	USceneComponent* AttachParent = nullptr;
	FName AttachSocketName;
	TArray<USceneComponent*> AttachChildren;
	// GetComponentTransform hands out a reference to this member, so a caller that needs the
	// transform from before a move must copy it first.
	FTransform ComponentToWorld;
};
