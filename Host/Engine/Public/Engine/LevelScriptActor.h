// Stands in for the engine's level script actor: the actor class that a level blueprint derives from; one instance
// lives in each level that has a level blueprint.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "LevelScriptActor.generated.h"

UCLASS()
class ENGINE_API ALevelScriptActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelScriptActor();

	/** Whether the level blueprint takes input. */
	UPROPERTY()
	uint8 bInputEnabled : 1;
};
