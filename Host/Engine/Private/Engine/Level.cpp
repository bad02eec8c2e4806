// Levels: the actors of one map and their entry into a world.

#include "Engine/Level.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

// Registers components and runs post-construction over a level's actors, skipping null entries and
// actors pending kill; both passes walk a copy of the array, so a change to Actors during a call
// cannot disturb the loop.
ULevel::ULevel() {}

bool ULevel::IsPersistentLevel() const
{
	return OwningWorld && OwningWorld->PersistentLevel == this;
}

void ULevel::UpdateLevelComponents(bool bRerunConstructionScripts)
{
	const TArray<AActor*> Snapshot = Actors;
	for (AActor* Actor : Snapshot)
	{
		if (Actor && !Actor->IsPendingKill())
		{
			Actor->RegisterAllComponents();
		}
	}
}

void ULevel::RouteActorInitialize()
{
	const TArray<AActor*> Snapshot = Actors;
	for (AActor* Actor : Snapshot)
	{
		if (Actor && !Actor->IsPendingKill())
		{
			Actor->PostActorConstruction();
		}
	}
}

void ULevel::CompactActors()
{
	Actors.RemoveAll([](const AActor* Actor) { return Actor == nullptr; });
}
