// Stands in for the engine's sphere component: a sphere of radius SphereRadius around the component's origin. Unlike
// the engine's, which draws only in the editor, the host's renderer draws it filled with ShapeColor.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"

#include "SphereComponent.generated.h"

UCLASS()
class ENGINE_API USphereComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	USphereComponent();

	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true) { SphereRadius = InSphereRadius; }
	float GetUnscaledSphereRadius() const { return SphereRadius; }

	virtual bool GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const override;

protected:
	/** Radius before scaling; a non-uniform scale stretches the sphere into an ellipsoid. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float SphereRadius;
};
