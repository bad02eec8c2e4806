// Stands in for the engine's actor component: a piece of behaviour owned by an actor, registered with the world and
// played with it. Order kept from the engine: components register (OnRegister) when their actor enters a world, then
// BeginPlay when play starts.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/Casts.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"

#include "ActorComponent.generated.h"

class AActor;
class UWorld;

UCLASS(abstract)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent();

	/** How the component is ticked; ticking needs bCanEverTick set in the constructor. */
	FActorComponentTickFunction PrimaryComponentTick;

	/** Tags for finding the component. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Tags)
	TArray<FName> ComponentTags;

	/** Activate when created (checked when the component registers). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Activation)
	uint8 bAutoActivate : 1;

	/** InitializeComponent is called before BeginPlay when set. */
	uint8 bWantsInitializeComponent : 1;

	/** The actor owning this component (the first actor among its outers). */
	AActor* GetOwner() const { return OwnerPrivate; }

	template <class T> T* GetOwner() const { return Cast<T>(GetOwner()); }

	virtual UWorld* GetWorld() const override;

	/** Registers the component with its owner's world. Does nothing when the owner is in no world. */
	void RegisterComponent();
	/** Registers the component with the given world. */
	void RegisterComponentWithWorld(UWorld* InWorld);
	void UnregisterComponent();
	bool IsRegistered() const { return bRegistered; }

	/** Unregisters the component, ends its play and removes it from its owner. */
	virtual void DestroyComponent(bool bPromoteChildren = false);

	virtual void InitializeComponent();
	virtual void UninitializeComponent();
	bool HasBeenInitialized() const { return bHasBeenInitialized; }

	virtual void BeginPlay();
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	bool HasBegunPlay() const { return bHasBegunPlay; }

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction);
	void SetComponentTickEnabled(bool bEnabled) { PrimaryComponentTick.SetTickFunctionEnable(bEnabled); }
	bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }

	virtual void Activate(bool bReset = false);
	virtual void Deactivate();
	void SetActive(bool bNewActive, bool bReset = false);
	bool IsActive() const { return bIsActive; }

	bool ComponentHasTag(FName Tag) const { return Tag != NAME_None && ComponentTags.Contains(Tag); }

	/** Runs BeginPlay when the component's owner has begun play and the component has not (for components added during
	 * play). */
	void ConditionalBeginPlay();

	virtual void PostInitProperties() override;
	virtual void BeginDestroy() override;

protected:
	/** Called when the component is registered with a world. */
	virtual void OnRegister();
	/** Called when the component is unregistered. */
	virtual void OnUnregister();

	/** Where the component lives; set on registration. */
	UWorld* WorldPrivate = nullptr;

private:
	friend class AActor;

	AActor* OwnerPrivate = nullptr;
	bool bRegistered = false;
	bool bHasBegunPlay = false;
	bool bHasBeenInitialized = false;
	bool bIsActive = false;
};
