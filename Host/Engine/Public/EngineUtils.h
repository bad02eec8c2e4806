// Stands in for the engine's actor iterator: visits the actors of a class in a world, level by level in the world's
// order, then actor order.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

/** Iterates a snapshot of the world's actors taken at construction; actors destroyed meanwhile are skipped. */
template <typename ActorType> class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* InWorld, TSubclassOf<ActorType> InClass = ActorType::StaticClass())
	{
		if (InWorld)
		{
			for (ULevel* Level : InWorld->GetLevels())
			{
				if (!Level)
				{
					continue;
				}
				for (AActor* Actor : Level->Actors)
				{
					if (Actor && Actor->IsA(InClass))
					{
						Actors.Add(TWeakObjectPtr<AActor>(Actor));
					}
				}
			}
		}
		SkipInvalid();
	}

	explicit operator bool() const { return Index < Actors.Num(); }
	ActorType* operator*() const { return static_cast<ActorType*>(Actors[Index].Get()); }
	ActorType* operator->() const { return **this; }
	TActorIterator& operator++()
	{
		++Index;
		SkipInvalid();
		return *this;
	}

private:
	void SkipInvalid()
	{
		while (Index < Actors.Num() && (!Actors[Index].IsValid() || Actors[Index]->IsActorBeingDestroyed()))
		{
			++Index;
		}
	}

	TArray<TWeakObjectPtr<AActor>> Actors;
	int32 Index = 0;
};
