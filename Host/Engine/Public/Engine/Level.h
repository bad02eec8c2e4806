// Stands in for the engine's level: the actors of one map (persistent or streamed in) and its level script actor.
// A level's outer is the world of its own map; OwningWorld is the world it plays in (for a streamed-in level, the
// persistent world).
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Level.generated.h"

class AActor;
class ALevelScriptActor;
class UWorld;

UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	ULevel();

	/** The level's actors, in the order they were placed or spawned; destroyed actors leave null entries until the
	 * level is compacted. */
	UPROPERTY()
	TArray<AActor*> Actors;

	/** The world the level plays in. */
	UPROPERTY()
	UWorld* OwningWorld = nullptr;

	/** Drawn in views of its world. */
	bool bIsVisible = false;

	virtual UWorld* GetWorld() const override { return OwningWorld; }

	/** The instance of the level blueprint, or null for a level without one. */
	ALevelScriptActor* GetLevelScriptActor() const { return LevelScriptActor; }
	void SetLevelScriptActor(ALevelScriptActor* InLevelScriptActor) { LevelScriptActor = InLevelScriptActor; }

	/** True for the persistent level of its owning world. */
	bool IsPersistentLevel() const;

	/** Registers the components of every actor with OwningWorld (once per actor). */
	void UpdateLevelComponents(bool bRerunConstructionScripts);
	/** Initializes every actor's components (PreInitializeComponents .. PostInitializeComponents), once per actor. */
	void RouteActorInitialize();
	/** Removes the null entries destroyed actors left. */
	void CompactActors();

private:
	UPROPERTY()
	ALevelScriptActor* LevelScriptActor = nullptr;
};
