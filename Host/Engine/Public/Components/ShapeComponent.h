// Stands in for the engine's shape component: a simple primitive with a colour. The host has no meshes or materials:
// its renderer draws every shape as a static mesh filled with one colour (ShapeColor, or the vector parameter of a
// material parameter collection that ColorCollection and ColorParameter name, as a material reading that collection
// would), either in that flat colour or with the host's simple lighting. The members a material would hold (unlit,
// translucent with an opacity, drawn after tonemapping) are the shape's own.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "SceneSnapshot.h"

#include "ShapeComponent.generated.h"

class UMaterialParameterCollection;

UCLASS(abstract)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent();

	/** Colour the shape is drawn with. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape)
	FColor ShapeColor;

	/** With ColorParameter: the shape is drawn in the world's value of that vector parameter of this collection (an
	 * asset, shared by copies spawned from the shape's actor) instead of ShapeColor. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape)
	UMaterialParameterCollection* ColorCollection;

	/** The vector parameter of ColorCollection that colours the shape. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape)
	FName ColorParameter;

	/** Drawn in its flat colour; otherwise shaded by the host's simple lighting. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape)
	uint8 bUnlit : 1;

	/** Blended over what lies behind it by Opacity, after the opaque shapes, as a translucent material; skipped by a
	 * view whose Translucency show flag is off. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape)
	uint8 bTranslucent : 1;

	/** How much of a translucent shape's colour covers what lies behind it, 0 to 1. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape, meta = (ClampMin = "0", ClampMax = "1"))
	float Opacity;

	/** Drawn after the scene's post-processing and without fog, so its colour arrives in the image as authored (an
	 * overlay such as a frame marker), as the engine draws after-tonemapping translucency. Still depth tested against
	 * the scene. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape)
	uint8 bAfterTonemapping : 1;

	/** The shape the renderer draws and its half size in component space, before the component's scale (see
	 * FPrimitiveSnapshot). False for a component that draws nothing. */
	virtual bool GetSceneShape(EPrimitiveShape& OutShape, FVector& OutExtent) const { return false; }
};
