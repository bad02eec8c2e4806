/*
 * Records the lifecycle calls of test actors and components as lines of text in one shared list,
 * so a test can check their order. Actors write name and event, components put their owner's name
 * in front, and an end of play adds its reason. Actor ticks are only counted. The list keeps
 * growing until a test empties it.
 */
#include "TrackingTypes.h"

namespace EngineTest
{
	TArray<FString>& Events()
	{
		static TArray<FString> Recorded;
		return Recorded;
	}

	namespace
	{
		const TCHAR* ReasonName(EEndPlayReason::Type Reason)
		{
			switch (Reason)
			{
			case EEndPlayReason::Destroyed:
				return TEXT("Destroyed");
			case EEndPlayReason::EndPlayInEditor:
				return TEXT("EndPlayInEditor");
			case EEndPlayReason::RemovedFromWorld:
				return TEXT("RemovedFromWorld");
			case EEndPlayReason::LevelTransition:
				return TEXT("LevelTransition");
			case EEndPlayReason::Quit:
				return TEXT("Quit");
			}
			return TEXT("?");
		}

		FString ComponentName(const UActorComponent* Component)
		{
			return FString::Printf(TEXT("%s.%s"),
			                       Component->GetOwner() ? *Component->GetOwner()->GetName() : TEXT("None"),
			                       *Component->GetName());
		}
	} // namespace
} // namespace EngineTest

ATrackingActor::ATrackingActor()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ATrackingActor::BeginPlay()
{
	// Recorded before the base call, which begins play on the components, so the actor's line
	// comes ahead of theirs.
	EngineTest::Events().Add(FString::Printf(TEXT("BeginPlay %s"), *GetName()));
	Super::BeginPlay();
}

void ATrackingActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	EngineTest::Events().Add(FString::Printf(TEXT("EndPlay %s %s"), *GetName(), EngineTest::ReasonName(EndPlayReason)));
	Super::EndPlay(EndPlayReason);
}

void ATrackingActor::Tick(float DeltaSeconds)
{
	++Ticks;
}

void UTrackingComponent::OnRegister()
{
	// The base call comes first, so the line appears once registration has been done.
	Super::OnRegister();
	EngineTest::Events().Add(FString::Printf(TEXT("Register %s"), *EngineTest::ComponentName(this)));
}

void UTrackingComponent::BeginPlay()
{
	Super::BeginPlay();
	EngineTest::Events().Add(FString::Printf(TEXT("BeginPlay %s"), *EngineTest::ComponentName(this)));
}

void UTrackingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	EngineTest::Events().Add(FString::Printf(TEXT("EndPlay %s %s"), *EngineTest::ComponentName(this),
	                                         EngineTest::ReasonName(EndPlayReason)));
	Super::EndPlay(EndPlayReason);
}
