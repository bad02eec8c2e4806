// An actor and a component that record their lifecycle calls, so that tests can check their order.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameFramework/Actor.h"

#include "TrackingTypes.generated.h"

namespace EngineTest
{
	/** Lifecycle calls in the order they happened: "BeginPlay Tracker", "Register Tracker.Probe", "EndPlay Tracker
	 * LevelTransition" ... */
	TArray<FString>& Events();
} // namespace EngineTest

UCLASS()
class ATrackingActor : public AActor
{
	GENERATED_BODY()

public:
	ATrackingActor();

	int32 Ticks = 0;

	virtual void Tick(float DeltaSeconds) override;

protected:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};

UCLASS()
class UTrackingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
	virtual void OnRegister() override;
};
