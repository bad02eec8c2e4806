// Stands in for the engine's box component: an axis-aligned box (in component space) of half-size BoxExtent.
// Unlike the engine's box, which draws only in the editor, the host's renderer draws it filled with ShapeColor.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"

#include "BoxComponent.generated.h"

UCLASS()
class ENGINE_API UBoxComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UBoxComponent();

	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true) { BoxExtent = InBoxExtent; }
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }
	FVector GetScaledBoxExtent() const { return BoxExtent * GetComponentTransform().GetScale3D(); }

	virtual bool GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const override;

protected:
	/** Half-size of the box in each axis, before scaling. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	FVector BoxExtent;
};
