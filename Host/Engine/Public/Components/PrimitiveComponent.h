// Stands in for the engine's primitive component: a scene component that draws something.
// The host's renderer reads visibility and the owner's hidden state; collision and physics are not modelled.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"

#include "PrimitiveComponent.generated.h"

UCLASS(abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();

	/** Drawn only by scene captures, not by the main view. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	uint8 bVisibleInSceneCaptureOnly : 1;

	/** Hidden from scene captures. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	uint8 bHiddenInSceneCapture : 1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Rendering)
	uint8 CastShadow : 1;

	/** Whether the component is drawn in a game view (visible, and neither it nor its owner hidden). */
	bool ShouldRender() const;
};
