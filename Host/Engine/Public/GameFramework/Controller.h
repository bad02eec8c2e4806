// Stands in for the engine's controller: an actor that possesses a pawn. Possessing a pawn takes it from the controller
// that had it.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "Controller.generated.h"

class APawn;

UCLASS()
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController();

	/** Takes control of InPawn (null does nothing). */
	virtual void Possess(APawn* InPawn);
	/** Lets go of the pawn, if any. */
	virtual void UnPossess();

	APawn* GetPawn() const { return Pawn; }

protected:
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UPROPERTY()
	APawn* Pawn = nullptr;
};
