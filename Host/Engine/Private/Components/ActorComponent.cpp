// Actor components: ownership, registration with a world, play and ticking.

#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

// A component finds its owner when its properties are initialized, gets its world on registration
// and begins play once its owner has. The flags bRegistered, bHasBeenInitialized and bHasBegunPlay
// record the stages reached, so each is entered once and DestroyComponent undoes just those.
UActorComponent::UActorComponent() : bAutoActivate(false), bWantsInitializeComponent(false) {}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// The nearest actor in the outer chain; a component outside an actor has no owner.
	OwnerPrivate = GetTypedOuter<AActor>();
	if (OwnerPrivate)
	{
		OwnerPrivate->AddOwnedComponent(this);
	}
}

void UActorComponent::BeginDestroy()
{
	// Covers a component that is destroyed without DestroyComponent having run.
	if (bRegistered)
	{
		UnregisterComponent();
	}
	if (OwnerPrivate)
	{
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	Super::BeginDestroy();
}

UWorld* UActorComponent::GetWorld() const
{
	// The registered world wins; before registration the owner's world is answered.
	if (WorldPrivate)
	{
		return WorldPrivate;
	}
	return OwnerPrivate ? OwnerPrivate->GetWorld() : nullptr;
}

void UActorComponent::RegisterComponent()
{
	if (AActor* Owner = GetOwner())
	{
		if (UWorld* World = Owner->GetWorld())
		{
			RegisterComponentWithWorld(World);
		}
	}
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	if (bRegistered || !InWorld || IsPendingKill())
	{
		return;
	}
	// Set ahead of OnRegister, so overrides can already use GetWorld.
	WorldPrivate = InWorld;
	bRegistered = true;
	OnRegister();

	if (bAutoActivate && !bIsActive)
	{
		Activate(true);
	}

	// A component added to an actor already in play catches up here, initializing before it begins
	// play.
	AActor* Owner = GetOwner();
	if (Owner && Owner->HasActorBegunPlay() && !bHasBegunPlay)
	{
		if (bWantsInitializeComponent && !bHasBeenInitialized)
		{
			InitializeComponent();
		}
		BeginPlay();
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	// Called while the world is still set, so overrides can reach it.
	OnUnregister();
	bRegistered = false;
	WorldPrivate = nullptr;
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnUnregister() {}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (IsPendingKill())
	{
		return;
	}
	// Play ends first, then initialization is undone, then registration, so each hook still has
	// the world and owner it had at its start.
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (bHasBeenInitialized)
	{
		UninitializeComponent();
	}
	UnregisterComponent();
	if (OwnerPrivate)
	{
		OwnerPrivate->RemoveOwnedComponent(this);
		OwnerPrivate->RemoveInstanceComponent(this);
	}
	MarkPendingKill();
}

void UActorComponent::InitializeComponent()
{
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
	if (PrimaryComponentTick.bCanEverTick)
	{
		// Ticking takes its starting state only when play begins.
		PrimaryComponentTick.SetTickFunctionEnable(PrimaryComponentTick.bStartWithTickEnabled);
	}
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
}

// Can be called early or repeatedly: it does nothing until the component is registered and its
// owner has begun play, or once its own play has begun.
void UActorComponent::ConditionalBeginPlay()
{
	AActor* Owner = GetOwner();
	if (bRegistered && !bHasBegunPlay && Owner && Owner->HasActorBegunPlay())
	{
		BeginPlay();
	}
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
}

void UActorComponent::Activate(bool bReset)
{
	bIsActive = true;
}

void UActorComponent::Deactivate()
{
	bIsActive = false;
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive)
	{
		Activate(bReset);
	}
	else
	{
		Deactivate();
	}
}
