// Stands in for the engine's cine camera actor: a camera actor whose camera component is a cine camera component.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraActor.h"
#include "CineCameraComponent.h"

#include "CineCameraActor.generated.h"

UCLASS()
class ENGINE_API ACineCameraActor : public ACameraActor
{
	GENERATED_BODY()

public:
	ACineCameraActor();

	UCineCameraComponent* GetCineCameraComponent() const;
};
