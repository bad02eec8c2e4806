// Stands in for the engine's actor: an object placed in a level, with components, a root component that gives its
// transform, and play events. Order kept from the engine: an actor entering a world registers its components,
// initializes them, then begins play (components after the actor's own BeginPlay starts).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/Casts.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Components/SceneComponent.h"
#include "Camera/CameraTypes.h"

#include <type_traits>

#include "Actor.generated.h"

class UActorComponent;
class ULevel;
class UWorld;

UCLASS()
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	/** How the actor is ticked; ticking needs bCanEverTick set in the constructor. */
	FActorTickFunction PrimaryActorTick;

	/** Tags for finding the actor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Actor)
	TArray<FName> Tags;

	/** The component that gives the actor its transform. */
	USceneComponent* GetRootComponent() const { return RootComponent; }
	/** Makes Component (owned by this actor) the root; false for a component of another actor. */
	bool SetRootComponent(USceneComponent* NewRootComponent);

	/** Every component the actor owns, in creation order. */
	const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }

	template <class T, class AllocatorType>
	void GetComponents(TArray<T*, AllocatorType>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component))
			{
				OutComponents.Add(Typed);
			}
		}
	}

	template <class AllocatorType>
	void GetComponents(TSubclassOf<UActorComponent> ComponentClass,
	                   TArray<UActorComponent*, AllocatorType>& OutComponents) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component && Component->IsA(ComponentClass))
			{
				OutComponents.Add(Component);
			}
		}
	}

	/** The first owned component of the class (or a subclass), in creation order. */
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;

	template <class T> T* FindComponentByClass() const
	{
		static_assert(std::is_convertible_v<T*, const UActorComponent*>,
		              "'T' template parameter to FindComponentByClass must be derived from UActorComponent");
		return static_cast<T*>(FindComponentByClass(T::StaticClass()));
	}

	/** Components created for this instance (placed in the level or added at run time), as opposed to the class's own.
	 */
	void AddInstanceComponent(UActorComponent* Component);
	void RemoveInstanceComponent(UActorComponent* Component);
	const TArray<UActorComponent*>& GetInstanceComponents() const { return InstanceComponents; }

	/** Called by a component when it is created with this actor as its owner. */
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	FTransform GetActorTransform() const;
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const;
	FVector GetActorScale3D() const;
	FVector GetActorForwardVector() const;
	FVector GetActorRightVector() const;
	FVector GetActorUpVector() const;

	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                      ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
	                                 FHitResult* OutSweepHitResult = nullptr,
	                                 ETeleportType Teleport = ETeleportType::None);
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
	                                 FHitResult* OutSweepHitResult = nullptr,
	                                 ETeleportType Teleport = ETeleportType::None);
	void SetActorScale3D(FVector NewScale3D);
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
	                       ETeleportType Teleport = ETeleportType::None);

	/** The actor that owns this one (spawn parameter Owner). */
	AActor* GetOwner() const { return Owner; }
	virtual void SetOwner(AActor* NewOwner) { Owner = NewOwner; }

	bool IsHidden() const { return bHidden; }
	void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }

	bool ActorHasTag(FName Tag) const { return Tag != NAME_None && Tags.Contains(Tag); }

	/** The view of this actor as a view target: its first active camera component's view, else the actor's own
	 * location and rotation with the lens OutResult already holds. */
	virtual void CalcCamera(float DeltaTime, FMinimalViewInfo& OutResult);

	virtual UWorld* GetWorld() const override;
	/** The level the actor was placed or spawned in. */
	ULevel* GetLevel() const;

	/** Begins play of the actor and its components (once). Called by the world when play starts or when the actor
	 * enters a playing world. */
	void DispatchBeginPlay(bool bFromLevelStreaming = false);
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	/** Ends play of the actor and its components (once). */
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);

	virtual void Tick(float DeltaSeconds);
	void SetActorTickEnabled(bool bEnabled) { PrimaryActorTick.SetTickFunctionEnable(bEnabled); }
	bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }

	/** Ticks the actor and then its ticking components. */
	void TickActor(float DeltaTime, ELevelTick TickType);

	/** Removes the actor from its world (EndPlay with Destroyed, components unregistered). */
	bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	/** Called when the actor has been destroyed. */
	virtual void Destroyed();
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	virtual void PreInitializeComponents();
	virtual void PostInitializeComponents();
	bool IsActorInitialized() const { return bActorInitialized; }

	/** Registers every owned component with the actor's world. */
	void RegisterAllComponents();
	void UnregisterAllComponents(bool bForReregister = false);
	/** Calls InitializeComponent of components that want it. */
	void InitializeComponents();
	void UninitializeComponents();
	/** PreInitializeComponents, InitializeComponents and PostInitializeComponents, once. */
	void PostActorConstruction();
	/** Ends a spawn made with bDeferConstruction: places the actor, registers and initializes its components and, when
	 * its world plays, begins play. */
	void FinishSpawning(const FTransform& Transform);

	virtual void PostInitProperties() override;

	/** Keeps the owner and the owned components alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	/** Called when play begins for this actor. */
	virtual void BeginPlay();
	/** Called when play ends for this actor. */
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);

	UPROPERTY(BlueprintReadOnly, Category = Utilities)
	USceneComponent* RootComponent = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	uint8 bHidden : 1;

private:
	friend class UWorld;
	friend class ULevel;

	AActor* Owner = nullptr;
	TArray<UActorComponent*> OwnedComponents;
	TArray<UActorComponent*> InstanceComponents;
	bool bActorHasBegunPlay = false;
	bool bActorBeginningPlay = false;
	bool bActorIsBeingDestroyed = false;
	bool bActorInitialized = false;
};
