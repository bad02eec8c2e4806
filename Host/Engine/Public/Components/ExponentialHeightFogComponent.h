// Stands in for the engine's exponential height fog component: fog that is densest at the component's height and
// thins exponentially above it. The host's renderer takes the first visible one of a world (FFogSnapshot).
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"

#include "ExponentialHeightFogComponent.generated.h"

UCLASS()
class ENGINE_API UExponentialHeightFogComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UExponentialHeightFogComponent();

	/** Density at the component's height. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ExponentialHeightFogComponent)
	float FogDensity;

	/** How fast the density falls per unit of height above the component. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ExponentialHeightFogComponent)
	float FogHeightFalloff;

	/** Colour of the fog. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ExponentialHeightFogComponent)
	FLinearColor FogInscatteringColor;

	/** Upper bound of the fog's opacity, 0 to 1. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ExponentialHeightFogComponent)
	float FogMaxOpacity;

	/** Distance from the viewer at which the fog begins. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ExponentialHeightFogComponent)
	float StartDistance;

	void SetFogDensity(float Value) { FogDensity = Value; }
	void SetFogInscatteringColor(FLinearColor Value) { FogInscatteringColor = Value; }
};
