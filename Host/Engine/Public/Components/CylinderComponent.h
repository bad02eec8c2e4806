// Stands in for the engine's basic cylinder shape, a static mesh there (the host has no meshes): a closed cylinder
// along the component's Z axis, centred on its origin, filled with ShapeColor.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"

#include "CylinderComponent.generated.h"

UCLASS()
class ENGINE_API UCylinderComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UCylinderComponent();

	void SetCylinderSize(float InRadius, float InHalfHeight)
	{
		CylinderRadius = InRadius;
		CylinderHalfHeight = InHalfHeight;
	}
	float GetUnscaledCylinderRadius() const { return CylinderRadius; }
	float GetUnscaledCylinderHalfHeight() const { return CylinderHalfHeight; }

	virtual bool GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const override;

protected:
	/** Radius of the round faces, before scaling. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float CylinderRadius;

	/** Half the distance between the round faces, before scaling. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float CylinderHalfHeight;
};
