// Cine camera components and actors: field of view and aspect ratio derived from the filmback and the focal length.

#include "CineCameraComponent.h"

#include "CineCameraActor.h"

#include <cmath>

// Focal length, aperture and filmback are the inputs; FieldOfView and AspectRatio are results that
// RecalcDerivedData overwrites. It runs after each setter, on registration, after loading and
// before each view, so a value written straight into FieldOfView or AspectRatio does not last.
UCineCameraComponent::UCineCameraComponent() : CurrentFocalLength(35.0f), CurrentAperture(2.8f)
{
	bConstrainAspectRatio = true;
	RecalcDerivedData();
}

// The angle is twice the arctangent of half the sensor width over the focal length: width 70 at
// focal length 35 gives 2 * atan(1), or 90 degrees. A focal length of zero or less answers 0
// instead of dividing by it.
float UCineCameraComponent::GetHorizontalFieldOfView() const
{
	return CurrentFocalLength > 0.0f
	           ? float(2.0 * std::atan(double(Filmback.SensorWidth) / (2.0 * double(CurrentFocalLength))) * 180.0 /
	                   3.14159265358979323846)
	           : 0.0f;
}

float UCineCameraComponent::GetVerticalFieldOfView() const
{
	return CurrentFocalLength > 0.0f
	           ? float(2.0 * std::atan(double(Filmback.SensorHeight) / (2.0 * double(CurrentFocalLength))) * 180.0 /
	                   3.14159265358979323846)
	           : 0.0f;
}

void UCineCameraComponent::SetCurrentFocalLength(float InFocalLength)
{
	CurrentFocalLength = InFocalLength;
	RecalcDerivedData();
}

void UCineCameraComponent::SetFilmback(const FCameraFilmbackSettings& NewFilmback)
{
	Filmback = NewFilmback;
	RecalcDerivedData();
}

void UCineCameraComponent::SetLensSettings(const FCameraLensSettings& NewLensSettings)
{
	LensSettings = NewLensSettings;
	RecalcDerivedData();
}

void UCineCameraComponent::SetCurrentAperture(float NewCurrentAperture)
{
	CurrentAperture = NewCurrentAperture;
	RecalcDerivedData();
}

void UCineCameraComponent::RecalcDerivedData()
{
	// A range whose minimum exceeds its maximum is ignored, leaving the value as set.
	if (LensSettings.MinFocalLength <= LensSettings.MaxFocalLength)
	{
		// Must come before the field of view, which is computed from the clamped length.
		CurrentFocalLength = FMath::Clamp(CurrentFocalLength, LensSettings.MinFocalLength, LensSettings.MaxFocalLength);
	}
	if (LensSettings.MinFStop <= LensSettings.MaxFStop)
	{
		CurrentAperture = FMath::Clamp(CurrentAperture, LensSettings.MinFStop, LensSettings.MaxFStop);
	}
	FieldOfView = GetHorizontalFieldOfView();
	// Refreshes the ratio from the filmback before it is copied out.
	Filmback.RecalcSensorAspectRatio();
	AspectRatio = Filmback.SensorAspectRatio;
}

void UCineCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
	// Picks up fields changed without a setter before the base class copies the results.
	RecalcDerivedData();
	Super::GetCameraView(DeltaTime, DesiredView);
}

void UCineCameraComponent::OnRegister()
{
	Super::OnRegister();
	RecalcDerivedData();
}

void UCineCameraComponent::PostLoad()
{
	// Loading replaces the values the constructor calculated from, so the results are derived
	// again afterwards.
	Super::PostLoad();
	RecalcDerivedData();
}

ACineCameraActor::ACineCameraActor() : ACameraActor(UCineCameraComponent::StaticClass()) {}

UCineCameraComponent* ACineCameraActor::GetCineCameraComponent() const
{
	return Cast<UCineCameraComponent>(GetCameraComponent());
}
