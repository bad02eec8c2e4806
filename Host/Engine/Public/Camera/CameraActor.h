// Stands in for the engine's camera actor: an actor whose root is a camera component and which can activate
// automatically for a player. A camera whose AutoActivateForPlayer is set enters its world's auto-activating camera
// list at BeginPlay.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "CameraActor.generated.h"

class UCameraComponent;

UCLASS()
class ENGINE_API ACameraActor : public AActor
{
	GENERATED_BODY()

public:
	ACameraActor();

	/** The player whose view this camera becomes when play starts (map files: "camera": {"autoActivateForPlayer":
	 * "Player0"}). */
	TEnumAsByte<EAutoReceiveInput::Type> AutoActivateForPlayer;

	UCameraComponent* GetCameraComponent() const { return CameraComponent; }

	/** Index of the player the camera activates for, or INDEX_NONE. */
	int32 GetAutoActivatePlayerIndex() const;

protected:
	/** For derived camera actors: builds the actor with a camera component of the given class. */
	explicit ACameraActor(UClass* CameraComponentClass);

	virtual void BeginPlay() override;

	/** The camera; derived classes may replace it in their constructor before it is attached. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = CameraActor)
	UCameraComponent* CameraComponent = nullptr;

	UPROPERTY()
	USceneComponent* SceneComponent = nullptr;
};
