// Stands in for the engine's camera component: a scene component with a lens (field of view, aspect ratio) that a view
// can be taken from.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Camera/CameraTypes.h"

#include "CameraComponent.generated.h"

UCLASS()
class ENGINE_API UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent();

	/** Horizontal field of view, in degrees (perspective mode). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings,
	          meta = (UIMin = "5.0", UIMax = "170", ClampMin = "0.001", ClampMax = "360.0"))
	float FieldOfView;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	float OrthoWidth;

	/** Width over height. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings,
	          meta = (ClampMin = "0.1", ClampMax = "100.0"))
	float AspectRatio;

	/** Letterbox the view to AspectRatio instead of following the view's shape. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	uint8 bConstrainAspectRatio : 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	uint8 bUseFieldOfViewForLOD : 1;

	TEnumAsByte<ECameraProjectionMode::Type> ProjectionMode;

	virtual void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
	void SetOrthoWidth(float InOrthoWidth) { OrthoWidth = InOrthoWidth; }
	void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
	void SetConstraintAspectRatio(bool bInConstrainAspectRatio) { bConstrainAspectRatio = bInConstrainAspectRatio; }
	void SetProjectionMode(ECameraProjectionMode::Type InProjectionMode) { ProjectionMode = InProjectionMode; }

	/** The view from this camera: its world location and rotation and its lens. */
	virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
