// Stands in for the engine's basic plane shape, a static mesh there (the host has no meshes): a rectangle in the
// component's XY plane, facing +Z, of half size PlaneExtent, filled with ShapeColor.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"

#include "PlaneComponent.generated.h"

UCLASS()
class ENGINE_API UPlaneComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UPlaneComponent();

	void SetPlaneExtent(FVector2D InPlaneExtent) { PlaneExtent = InPlaneExtent; }
	FVector2D GetUnscaledPlaneExtent() const { return PlaneExtent; }

	virtual bool GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const override;

protected:
	/** Half size along X and Y, before scaling. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	FVector2D PlaneExtent;
};
