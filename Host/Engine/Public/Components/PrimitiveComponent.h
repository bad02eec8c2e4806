// Stands in for the engine's primitive component: a scene component that draws something.
// The host's renderer draws from a copy of each primitive made at the end of the game thread's frame (SceneSnapshot.h),
// which names the primitive by ComponentId; collision and physics are not modelled.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "SceneTypes.h"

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

	/** Unique for the life of the process; views list hidden and show-only primitives by it. */
	FPrimitiveComponentId ComponentId;

	/** Whether the component is drawn in a game view (visible, and neither it nor its owner hidden). */
	bool ShouldRender() const;
};
