// Actors: components, transform through the root component, initialization, play, ticking and destruction.

#include "GameFramework/Actor.h"

#include "Camera/CameraComponent.h"
#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "UObject/GCObject.h"

AActor::AActor() : bHidden(false) {}

// Owned and instance components are reported here so that the collector keeps them as long as the
// actor lives.
void AActor::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	AActor* This = (AActor*)InThis;
	Collector.AddReferencedObject(This->Owner, This);
	Collector.AddReferencedObjects(This->OwnedComponents, This);
	Collector.AddReferencedObjects(This->InstanceComponents, This);
	Super::AddReferencedObjects(InThis, Collector);
}

void AActor::PostInitProperties()
{
	Super::PostInitProperties();
	// If the constructor chose no root, the first scene component in order of ownership becomes
	// it. Without this, such an actor would have no transform and the setters would fail.
	if (!RootComponent)
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (USceneComponent* Scene = Cast<USceneComponent>(Component))
			{
				RootComponent = Scene;
				break;
			}
		}
	}
}

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	// A component of another actor is refused and the old root stays. Null is accepted and leaves
	// the actor without a root.
	if (NewRootComponent && NewRootComponent->GetOwner() != this)
	{
		return false;
	}
	RootComponent = NewRootComponent;
	if (RootComponent)
	{
		RootComponent->UpdateComponentToWorld();
	}
	return true;
}

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Class = ComponentClass.Get();
	if (!Class)
	{
		return nullptr;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->IsA(Class) && !Component->IsPendingKill())
		{
			return Component;
		}
	}
	return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component)
	{
		OwnedComponents.AddUnique(Component);
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	// The root must not outlast its place in the owned list. Afterwards the getters give their
	// defaults and the setters return false, until a new root is set.
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

// Instance components are also listed as owned, which is what gets them registered, initialized
// and ticked with the rest.
void AActor::AddInstanceComponent(UActorComponent* Component)
{
	if (Component)
	{
		InstanceComponents.AddUnique(Component);
		AddOwnedComponent(Component);
	}
}

void AActor::RemoveInstanceComponent(UActorComponent* Component)
{
	// This takes the component off the instance list only; it stays owned, and so registered and
	// ticking.
	InstanceComponents.Remove(Component);
}

FTransform AActor::GetActorTransform() const
{
	// The actor stores no transform of its own. Without a root this getter gives identity, and the
	// ones below give matching defaults: zero location and rotation, scale one, the world axes.
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
	return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
	return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
	return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
	// False means there is no root to move. True does not promise that NewLocation was reached, as
	// a sweep may stop short; OutSweepHitResult is there for that.
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocation(NewLocation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent)
	{
		// The current rotation and location are put back in, so that just the scale changes.
		RootComponent->SetWorldTransform(
		    FTransform(RootComponent->GetComponentQuat(), RootComponent->GetComponentLocation(), NewScale3D));
	}
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

UWorld* AActor::GetWorld() const
{
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return nullptr;
	}
	// The world is found through the level the actor lies in, so the answer depends on that
	// level's OwningWorld being set.
	const ULevel* Level = GetLevel();
	return Level ? Level->OwningWorld : nullptr;
}

ULevel* AActor::GetLevel() const
{
	return GetTypedOuter<ULevel>();
}

void AActor::RegisterAllComponents()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// The root first, so that attached components find their parent's transform.
	if (RootComponent && !RootComponent->IsRegistered())
	{
		RootComponent->RegisterComponentWithWorld(World);
	}
	// A copy, since registering a component may add or remove others. The root, registered above,
	// is passed over by the IsRegistered test.
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && !Component->IsRegistered() && !Component->IsPendingKill())
		{
			Component->RegisterComponentWithWorld(World);
		}
	}
}

void AActor::UnregisterAllComponents(bool bForReregister)
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->IsRegistered())
		{
			Component->UnregisterComponent();
		}
	}
}

void AActor::InitializeComponents()
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		// Initialization is opt-in through bWantsInitializeComponent, needs registration first,
		// and is not repeated for a component that has had it.
		if (Component && Component->IsRegistered() && Component->bWantsInitializeComponent &&
		    !Component->HasBeenInitialized())
		{
			Component->InitializeComponent();
		}
	}
}

void AActor::UninitializeComponents()
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->HasBeenInitialized())
		{
			Component->UninitializeComponent();
		}
	}
}

void AActor::PreInitializeComponents() {}

void AActor::PostInitializeComponents() {}

// Runs the initialization hooks in their fixed order, once per life in the world. RouteEndPlay
// clears the flag, so an actor brought back can be initialized again.
void AActor::PostActorConstruction()
{
	if (bActorInitialized)
	{
		return;
	}
	PreInitializeComponents();
	InitializeComponents();
	PostInitializeComponents();
	bActorInitialized = true;
}

// Takes an actor as far as its world has come. Spawning calls it directly, or the caller does
// after a deferred spawn.
void AActor::FinishSpawning(const FTransform& Transform)
{
	if (RootComponent)
	{
		RootComponent->SetWorldTransform(Transform);
	}
	UWorld* World = GetWorld();
	ULevel* Level = GetLevel();
	// In a world not yet initialized, or a level not yet listed, the actor just keeps its
	// transform. The level's own route through InitializeActorsForPlay or AddToWorld takes over
	// later.
	if (!World || !World->IsInitialized() || !World->ContainsLevel(Level))
	{
		return;
	}
	// Registration must come first, because InitializeComponents skips unregistered components;
	// play begins last, on an initialized actor.
	RegisterAllComponents();
	PostActorConstruction();
	if (World->HasBegunPlay())
	{
		DispatchBeginPlay(false);
	}
}

void AActor::DispatchBeginPlay(bool bFromLevelStreaming)
{
	// bActorBeginningPlay covers the time before BeginPlay has set bActorHasBegunPlay: a dispatch
	// arriving from inside an override must not start play a second time.
	if (bActorHasBegunPlay || bActorBeginningPlay || bActorIsBeingDestroyed || IsPendingKill() || !GetWorld())
	{
		return;
	}
	bActorBeginningPlay = true;
	BeginPlay();
	bActorBeginningPlay = false;
	bActorHasBegunPlay = true;
}

void AActor::BeginPlay()
{
	if (PrimaryActorTick.bCanEverTick)
	{
		PrimaryActorTick.SetTickFunctionEnable(PrimaryActorTick.bStartWithTickEnabled);
	}
	// Components begin play after the actor is marked as playing, so that components registered
	// from a component's BeginPlay also begin play.
	bActorHasBegunPlay = true;
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->IsRegistered() && !Component->HasBegunPlay())
		{
			Component->BeginPlay();
		}
	}
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (!bActorHasBegunPlay)
	{
		return;
	}
	// Cleared before the components are told, so a nested EndPlay call from one of them returns at
	// once.
	bActorHasBegunPlay = false;
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}
}

// Undoes BeginPlay, then initialization, each step guarded by its own flag. Calling it twice is
// harmless: DestroyActor can route it for an actor whose play has already ended.
void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bActorHasBegunPlay)
	{
		EndPlay(EndPlayReason);
		// Clears the flag even if an override of EndPlay does not call the base method.
		bActorHasBegunPlay = false;
	}
	if (bActorInitialized)
	{
		// Also reached by an actor that was initialized but never began play.
		UninitializeComponents();
		bActorInitialized = false;
	}
}

void AActor::Tick(float DeltaSeconds) {}

void AActor::TickActor(float DeltaTime, ELevelTick TickType)
{
	// This gate covers the components too: in a pause, a component with bTickEvenWhenPaused still
	// does not tick unless its actor has the flag as well.
	if (TickType == LEVELTICK_PauseTick && !PrimaryActorTick.bTickEvenWhenPaused)
	{
		return;
	}
	if (PrimaryActorTick.IsTickFunctionEnabled())
	{
		Tick(DeltaTime);
	}
	// The list is copied after the actor's own Tick, so components added there can tick in the
	// same frame. The checks inside the loop catch those unregistered or destroyed by a sibling
	// meanwhile.
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->IsRegistered() && Component->HasBegunPlay() &&
		    Component->IsComponentTickEnabled() && !Component->IsPendingKill() &&
		    (TickType != LEVELTICK_PauseTick || Component->PrimaryComponentTick.bTickEvenWhenPaused))
		{
			Component->TickComponent(DeltaTime, TickType, &Component->PrimaryComponentTick);
		}
	}
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (bActorIsBeingDestroyed || IsPendingKill())
	{
		return true;
	}
	UWorld* World = GetWorld();
	// An actor outside a world has nobody to destroy it, so the call returns false and changes
	// nothing.
	return World ? World->DestroyActor(this, bNetForce, bShouldModifyLevel) : false;
}

void AActor::Destroyed() {}

void AActor::CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult)
{
	// The first active camera in order of ownership gives the whole view. Without one, just
	// location and rotation are written, and the other fields of OutResult keep what the caller
	// put there.
	for (UActorComponent* Component : OwnedComponents)
	{
		UCameraComponent* Camera = Cast<UCameraComponent>(Component);
		if (Camera && Camera->IsActive() && !Camera->IsPendingKill())
		{
			Camera->GetCameraView(DeltaTime, OutResult);
			return;
		}
	}
	OutResult.Location = GetActorLocation();
	OutResult.Rotation = GetActorRotation();
}
