// Blending between two camera views.

#include "Camera/CameraTypes.h"
#include "Camera/PlayerCameraManager.h"

// GetBlendAlpha turns the elapsed fraction of a transition into a weight, and BlendViewInfo moves
// a view in place toward another by a weight, where 1 reaches the other view.
void FMinimalViewInfo::BlendViewInfo(const FMinimalViewInfo& OtherInfo, float OtherWeight)
{
	Location = FMath::Lerp(Location, OtherInfo.Location, OtherWeight);
	// Normalizing takes the short way round: from yaw 350 to 10 the difference is 20, not -340.
	const FRotator DeltaAng = (OtherInfo.Rotation - Rotation).GetNormalized();
	Rotation = Rotation + DeltaAng * OtherWeight;
	FOV = FMath::Lerp(FOV, OtherInfo.FOV, OtherWeight);
	DesiredFOV = FMath::Lerp(DesiredFOV, OtherInfo.DesiredFOV, OtherWeight);
	OrthoWidth = FMath::Lerp(OrthoWidth, OtherInfo.OrthoWidth, OtherWeight);
	AspectRatio = FMath::Lerp(AspectRatio, OtherInfo.AspectRatio, OtherWeight);
	// A flag cannot be mixed, so it applies at any weight.
	bConstrainAspectRatio |= OtherInfo.bConstrainAspectRatio;
	OffCenterProjectionOffset =
	    FMath::Lerp(OffCenterProjectionOffset, OtherInfo.OffCenterProjectionOffset, OtherWeight);
}

float FViewTargetTransitionParams::GetBlendAlpha(const float& TimePct) const
{
	const float T = FMath::Clamp(TimePct, 0.0f, 1.0f);
	switch (BlendFunction)
	{
	case VTBlend_Linear:
		return T;
	case VTBlend_Cubic:
		// The cubic Hermite curve from 0 to 1 with flat ends.
		return T * T * (3.0f - 2.0f * T);
	case VTBlend_EaseIn:
		return FMath::Pow(T, BlendExp);
	case VTBlend_EaseOut:
		// A zero exponent would divide by zero; it falls back to linear.
		return FMath::Pow(T, FMath::IsNearlyZero(BlendExp) ? 1.0f : 1.0f / BlendExp);
	case VTBlend_EaseInOut:
		// Two mirrored halves meeting at 0.5: with BlendExp 2, T 0.25 gives 0.125 and T 0.75 gives
		// 0.875.
		return T < 0.5f ? 0.5f * FMath::Pow(2.0f * T, BlendExp) : 1.0f - 0.5f * FMath::Pow(2.0f * (1.0f - T), BlendExp);
	default:
		return 1.0f;
	}
}
