// Stands in for the engine's pawn: an actor a controller possesses. The host's pawns have no movement or input.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Pawn.generated.h"

class AController;

UCLASS()
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn();

	/** The controller that possesses the pawn, or null. */
	AController* GetController() const { return Controller; }

	/** Called by the controller that takes the pawn. */
	virtual void PossessedBy(AController* NewController);
	/** Called by the controller that lets the pawn go. */
	virtual void UnPossessed();

protected:
	UPROPERTY()
	AController* Controller = nullptr;
};
