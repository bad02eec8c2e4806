// Stands in for the engine's exponential height fog actor: an actor whose root is an exponential height fog component
// named "HeightFogComponent".
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "ExponentialHeightFog.generated.h"

class UExponentialHeightFogComponent;

UCLASS()
class ENGINE_API AExponentialHeightFog : public AActor
{
	GENERATED_BODY()

public:
	AExponentialHeightFog();

	UExponentialHeightFogComponent* GetComponent() const { return Component; }

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = ExponentialHeightFog)
	UExponentialHeightFogComponent* Component = nullptr;
};
