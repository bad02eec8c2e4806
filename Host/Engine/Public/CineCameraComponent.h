// Stands in for the engine's cine camera component: a camera whose field of view and aspect ratio follow from a
// filmback (sensor size) and a focal length. Derived values are recomputed as the engine does: on registration, on
// SetCurrentFocalLength/SetFilmback/SetLensSettings and when a view is taken.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraComponent.h"

#include "CineCameraComponent.generated.h"

/** Size of the camera's sensor, in millimetres. */
USTRUCT(BlueprintType)
struct ENGINE_API FCameraFilmbackSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Filmback", meta = (ClampMin = "0.001"))
	float SensorWidth = 36.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Filmback", meta = (ClampMin = "0.001"))
	float SensorHeight = 20.25f;

	/** Width over height; derived. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Filmback")
	float SensorAspectRatio = 1.7777778f;

	void RecalcSensorAspectRatio() { SensorAspectRatio = SensorHeight > 0.0f ? SensorWidth / SensorHeight : 0.0f; }

	bool operator==(const FCameraFilmbackSettings& Other) const
	{
		return SensorWidth == Other.SensorWidth && SensorHeight == Other.SensorHeight;
	}
	bool operator!=(const FCameraFilmbackSettings& Other) const { return !(*this == Other); }
};

/** The range of the lens. */
USTRUCT(BlueprintType)
struct ENGINE_API FCameraLensSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ClampMin = "0.001"))
	float MinFocalLength = 4.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ClampMin = "0.001"))
	float MaxFocalLength = 1000.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ClampMin = "0.001"))
	float MinFStop = 1.2f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Lens", meta = (ClampMin = "0.001"))
	float MaxFStop = 22.0f;

	bool operator==(const FCameraLensSettings& Other) const
	{
		return MinFocalLength == Other.MinFocalLength && MaxFocalLength == Other.MaxFocalLength &&
		       MinFStop == Other.MinFStop && MaxFStop == Other.MaxFStop;
	}
};

UCLASS()
class ENGINE_API UCineCameraComponent : public UCameraComponent
{
	GENERATED_BODY()

public:
	UCineCameraComponent();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	FCameraFilmbackSettings Filmback;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	FCameraLensSettings LensSettings;

	/** Focal length in millimetres, clamped to the lens range when derived values are recomputed. */
	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	float CurrentFocalLength;

	UPROPERTY(Interp, EditAnywhere, BlueprintReadWrite, Category = "Current Camera Settings")
	float CurrentAperture;

	/** Horizontal field of view in degrees: 2 atan(sensor width / (2 focal length)); 0 without a focal length. */
	float GetHorizontalFieldOfView() const;
	/** Vertical field of view in degrees, from the sensor height. */
	float GetVerticalFieldOfView() const;

	void SetCurrentFocalLength(float InFocalLength);
	void SetFilmback(const FCameraFilmbackSettings& NewFilmback);
	void SetLensSettings(const FCameraLensSettings& NewLensSettings);
	void SetCurrentAperture(float NewCurrentAperture);

	/** Recomputes FieldOfView and AspectRatio from the filmback and the focal length. */
	void RecalcDerivedData();

	virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView) override;
	virtual void OnRegister() override;
	virtual void PostLoad() override;
};
