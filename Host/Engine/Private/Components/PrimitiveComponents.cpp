// Primitive, shape and box components.

#include "Components/BoxComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Components/ShapeComponent.h"

#include "GameFramework/Actor.h"

UPrimitiveComponent::UPrimitiveComponent()
    : bVisibleInSceneCaptureOnly(false), bHiddenInSceneCapture(false), CastShadow(false)
{
}

bool UPrimitiveComponent::ShouldRender() const
{
	const AActor* Owner = GetOwner();
	return IsRegistered() && IsVisible() && !IsHiddenInGame() && !(Owner && Owner->IsHidden());
}

UShapeComponent::UShapeComponent() : ShapeColor(FColor(223, 149, 157, 255)) {}

UBoxComponent::UBoxComponent() : BoxExtent(FVector(32.0f, 32.0f, 32.0f)) {}
