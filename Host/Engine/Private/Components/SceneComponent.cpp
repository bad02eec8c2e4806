// Scene components: relative transforms, attachment and the world transform derived from them.

#include "Components/SceneComponent.h"

#include "GameFramework/Actor.h"

// The relative location, rotation and scale are the source, and ComponentToWorld is a cache that
// UpdateComponentToWorld rebuilds from them and the parent, then down through the children. World
// setters convert their target into relative values and end in the same relative setters.
// Attachment is stored on both sides, as AttachParent and the parent's AttachChildren, and
// AttachInternal and DetachInternal change the two together. Code that writes a relative field or
// a link must update the cache afterwards.
FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
// Takes over the parent's place and direction but keeps the component's own world size.
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget,
                                                                                   EAttachmentRule::SnapToTarget,
                                                                                   EAttachmentRule::KeepWorld, false);
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);
FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

namespace
{
	/** The transform that, composed with Parent, gives World (exact for uniform parent scale). */
	FTransform RelativeTo(const FTransform& World, const FTransform& Parent)
	{
		// A zero scale axis cannot be divided out; it counts as 1, so the result stays finite.
		FVector ParentScale = Parent.GetScale3D();
		ParentScale.X = ParentScale.X == 0.0f ? 1.0f : ParentScale.X;
		ParentScale.Y = ParentScale.Y == 0.0f ? 1.0f : ParentScale.Y;
		ParentScale.Z = ParentScale.Z == 0.0f ? 1.0f : ParentScale.Z;
		const FQuat InverseRotation = Parent.GetRotation().Inverse();
		// Reverses the composition: subtract the parent's location, turn back by its rotation,
		// divide by its scale. With an unrotated parent at X 100 and scale 2, world X 300 becomes
		// (300 - 100) / 2 = 100, and composing again gives 100 * 2 + 100 = 300.
		return FTransform(InverseRotation * World.GetRotation(),
		                  InverseRotation.RotateVector(World.GetLocation() - Parent.GetLocation()) / ParentScale,
		                  World.GetScale3D() / ParentScale);
	}
} // namespace

USceneComponent::USceneComponent()
    : RelativeLocation(FVector::ZeroVector), RelativeRotation(FRotator::ZeroRotator),
      RelativeScale3D(FVector::OneVector), bVisible(true), bHiddenInGame(false), ComponentToWorld(FTransform::Identity)
{
}

FTransform USceneComponent::GetRelativeTransform() const
{
	return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D);
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
	// Passes the stored rotator as it is, so changing the location does not send the rotation
	// through a quaternion and back.
	SetRelativeLocationAndRotation(NewLocation, RelativeRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                          ETeleportType Teleport)
{
	// Rotation is stored as a rotator, so the quaternion is converted first.
	SetRelativeLocationAndRotation(RelativeLocation, NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
                                                     FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeLocationAndRotation(NewLocation, NewRotation.Rotator(), bSweep, OutSweepHitResult, Teleport);
}

// The other location, rotation and whole-transform setters, relative and world, end here. The move
// takes effect at once, children included.
void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                                     FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// Read before the update replaces it, as the hit result needs the start as well as the end.
	const FVector OldWorldLocation = GetComponentLocation();
	RelativeLocation = NewLocation;
	RelativeRotation = NewRotation;
	UpdateComponentToWorld();
	if (OutSweepHitResult)
	{
		OutSweepHitResult->Init(OldWorldLocation, GetComponentLocation());
	}
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	RelativeScale3D = NewScale3D;
	UpdateComponentToWorld();
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                           ETeleportType Teleport)
{
	// Written without an update of its own: the call below rebuilds the world transform once, with
	// all three parts in place.
	RelativeScale3D = NewTransform.GetScale3D();
	SetRelativeLocationAndRotation(NewTransform.GetLocation(), NewTransform.GetRotation(), bSweep, OutSweepHitResult,
	                               Teleport);
}

// This and the two getters below read the cached world rotation, so the directions include the
// rotation of all parents.
FVector USceneComponent::GetForwardVector() const
{
	return ComponentToWorld.GetRotation().GetForwardVector();
}

FVector USceneComponent::GetRightVector() const
{
	return ComponentToWorld.GetRotation().GetRightVector();
}

FVector USceneComponent::GetUpVector() const
{
	return ComponentToWorld.GetRotation().GetUpVector();
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
	SetWorldLocationAndRotation(NewLocation, GetComponentQuat(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
	SetWorldLocationAndRotation(GetComponentLocation(), NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult,
                                       ETeleportType Teleport)
{
	SetWorldLocationAndRotation(GetComponentLocation(), NewRotation, bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
                                                  FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	// The current world scale is passed along, so that the conversion to relative values preserves
	// the component's size.
	SetWorldTransform(FTransform(NewRotation, NewLocation, GetComponentScale()), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                                        ETeleportType Teleport)
{
	// With a parent, the wanted world transform is first expressed relative to it; without one,
	// world and relative are the same.
	if (AttachParent)
	{
		SetRelativeTransform(RelativeTo(NewTransform, AttachParent->GetComponentTransform()), bSweep, OutSweepHitResult,
		                     Teleport);
	}
	else
	{
		SetRelativeTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	}
}

void USceneComponent::UpdateComponentToWorld()
{
	const FTransform Relative = GetRelativeTransform();
	// The component's own transform is applied first, then the parent's: relative X 10 under an
	// unrotated parent at X 100 with scale 2 gives 10 * 2 + 100 = 120.
	ComponentToWorld = AttachParent ? Relative * AttachParent->GetComponentTransform() : Relative;
	// Children read this component's cached transform, so they follow only after it is up to date.
	// The walk covers the whole subtree and relies on attachment having no loops.
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child)
		{
			Child->UpdateComponentToWorld();
		}
	}
}

// Walks up the parents starting with the component itself, so a component counts as attached to
// itself.
bool USceneComponent::IsAttachedTo(const USceneComponent* Other) const
{
	for (const USceneComponent* Component = this; Component; Component = Component->AttachParent)
	{
		if (Component == Other)
		{
			return true;
		}
	}
	return false;
}

// Keeps the relative values and reads them against the new parent, so the component usually moves
// in the world; AttachToComponent offers rules for that instead. A null parent only detaches.
void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	// Refuses a loop: if B hangs under A, attaching A to B would make the recursive update
	// endless.
	if (InParent == this || (InParent && InParent->IsAttachedTo(this)))
	{
		return;
	}
	DetachInternal();
	if (InParent)
	{
		AttachInternal(InParent, InSocketName);
	}
	UpdateComponentToWorld();
}

bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
                                        FName SocketName)
{
	if (!Parent || Parent == this || Parent->IsAttachedTo(this))
	{
		return false;
	}
	// Copied now because the update at the end overwrites it; the KeepWorld rules work from this
	// placement.
	const FTransform World = GetComponentTransform();
	DetachInternal();
	AttachInternal(Parent, SocketName);

	const FTransform& ParentWorld = Parent->GetComponentTransform();
	// Worked out once for all three rules, each of which takes only its own part. World scale 4
	// under a parent of scale 2, for example, is kept by a relative scale of 2.
	const FTransform KeptWorld = RelativeTo(World, ParentWorld);
	switch (AttachmentRules.LocationRule)
	{
	case EAttachmentRule::KeepWorld:
		RelativeLocation = KeptWorld.GetLocation();
		break;
	case EAttachmentRule::SnapToTarget:
		RelativeLocation = FVector::ZeroVector;
		break;
	// The old offset stays and now counts from the new parent.
	case EAttachmentRule::KeepRelative:
		break;
	}
	switch (AttachmentRules.RotationRule)
	{
	case EAttachmentRule::KeepWorld:
		RelativeRotation = KeptWorld.Rotator();
		break;
	case EAttachmentRule::SnapToTarget:
		RelativeRotation = FRotator::ZeroRotator;
		break;
	case EAttachmentRule::KeepRelative:
		break;
	}
	switch (AttachmentRules.ScaleRule)
	{
	case EAttachmentRule::KeepWorld:
		RelativeScale3D = KeptWorld.GetScale3D();
		break;
	case EAttachmentRule::SnapToTarget:
		RelativeScale3D = FVector::OneVector;
		break;
	case EAttachmentRule::KeepRelative:
		break;
	}
	UpdateComponentToWorld();
	return true;
}

// Each KeepWorld rule copies a world value into the relative field, which is exact because there
// is no parent any more. Under an unrotated, unscaled parent at X 100, relative X 10 becomes 110;
// with KeepRelative it stays 10 and the component moves there.
void USceneComponent::DetachFromComponent(const FDetachmentTransformRules& DetachmentRules)
{
	if (!AttachParent)
	{
		return;
	}
	// Taken while the cache still includes the parent's part.
	const FTransform World = GetComponentTransform();
	DetachInternal();
	if (DetachmentRules.LocationRule == EDetachmentRule::KeepWorld)
	{
		RelativeLocation = World.GetLocation();
	}
	if (DetachmentRules.RotationRule == EDetachmentRule::KeepWorld)
	{
		RelativeRotation = World.Rotator();
	}
	if (DetachmentRules.ScaleRule == EDetachmentRule::KeepWorld)
	{
		RelativeScale3D = World.GetScale3D();
	}
	UpdateComponentToWorld();
}

// Links both sides and nothing more. Callers must already have ruled out a null parent and a loop,
// detached the old parent, and must update the world transform afterwards.
void USceneComponent::AttachInternal(USceneComponent* Parent, FName SocketName)
{
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.AddUnique(this);
}

// Removes the link but leaves the relative values and the cached world transform alone, so a
// caller can still decide which of them to keep.
void USceneComponent::DetachInternal()
{
	if (AttachParent)
	{
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = nullptr;
	AttachSocketName = NAME_None;
}

// Without propagation the children's own flags stay as they were; with it, the value overwrites
// the flag of every component below, whatever it was before.
void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	bVisible = bNewVisibility;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child)
			{
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

// Spreads through the attached components in the same way as SetVisibility, but on the separate
// bHiddenInGame flag.
void USceneComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
	bHiddenInGame = bNewHidden;
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child)
			{
				Child->SetHiddenInGame(bNewHidden, true);
			}
		}
	}
}

void USceneComponent::OnRegister()
{
	Super::OnRegister();
	// AttachParent may be set while the parent's list lacks this component; without the entry,
	// later moves of the parent would not reach it.
	if (AttachParent && !AttachParent->AttachChildren.Contains(this))
	{
		AttachParent->AttachChildren.Add(this);
	}
	UpdateComponentToWorld();
}

// Children survive their parent. They move up to the grandparent when promotion is asked for and
// there is one, else they are left without a parent, and both ways use rules that keep their world
// placement.
void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
	// A copy, because attaching or detaching a child removes it from AttachChildren during the
	// loop.
	const TArray<USceneComponent*> Children = AttachChildren;
	for (USceneComponent* Child : Children)
	{
		if (Child)
		{
			if (bPromoteChildren && AttachParent)
			{
				Child->AttachToComponent(AttachParent, FAttachmentTransformRules::KeepWorldTransform);
			}
			else
			{
				Child->DetachFromComponent(FDetachmentTransformRules::KeepWorldTransform);
			}
		}
	}
	// Only after the loop, since promoting the children still needs AttachParent.
	DetachInternal();
	Super::DestroyComponent(bPromoteChildren);
}
