// Stands in for the engine's shape component: a simple primitive with a colour.
#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"

#include "ShapeComponent.generated.h"

UCLASS(abstract)
class ENGINE_API UShapeComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UShapeComponent();

	/** Colour the shape is drawn with. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Shape)
	FColor ShapeColor;
};
