// The exponential height fog actor and its component.

#include "Engine/ExponentialHeightFog.h"

#include "Components/ExponentialHeightFogComponent.h"

// Sets the fog's starting density, falloff, colour, opacity limit and distance, and makes the
// component the actor's root, so the actor's placement is the fog's own.
UExponentialHeightFogComponent::UExponentialHeightFogComponent()
    : FogDensity(0.02f), FogHeightFalloff(0.2f), FogInscatteringColor(FLinearColor(0.447f, 0.638f, 1.0f, 1.0f)),
      FogMaxOpacity(1.0f), StartDistance(0.0f)
{
}

AExponentialHeightFog::AExponentialHeightFog()
{
	Component = CreateDefaultSubobject<UExponentialHeightFogComponent>(TEXT("HeightFogComponent"));
	RootComponent = Component;
}
