// Stands in for the engine's player: whoever plays through a player controller.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "Player.generated.h"

class APlayerController;

UCLASS()
class ENGINE_API UPlayer : public UObject
{
	GENERATED_BODY()

public:
	/** The controller in the current world; null between worlds. */
	UPROPERTY()
	APlayerController* PlayerController = nullptr;
};
