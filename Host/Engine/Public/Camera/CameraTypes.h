// Stands in for the engine's camera types: the minimal view a camera component offers to a player or a view.
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"

namespace ECameraProjectionMode
{
	enum Type
	{
		Perspective,
		Orthographic
	};
}

/** A camera's view: where it is, where it looks and its lens. */
struct ENGINE_API FMinimalViewInfo
{
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	/** Horizontal field of view, in degrees. */
	float FOV = 90.0f;
	float DesiredFOV = 90.0f;
	float OrthoWidth = 512.0f;
	float OrthoNearClipPlane = 0.0f;
	float OrthoFarClipPlane = 2097152.0f;
	/** Width over height. */
	float AspectRatio = 1.33333333f;
	/** Letterbox to AspectRatio instead of stretching the field of view to the view's shape. */
	uint32 bConstrainAspectRatio : 1;
	uint32 bUseFieldOfViewForLOD : 1;
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionMode = ECameraProjectionMode::Perspective;
	/** Shift of the image centre, in fractions of the view size. */
	FVector2D OffCenterProjectionOffset = FVector2D::ZeroVector;

	FMinimalViewInfo() : bConstrainAspectRatio(false), bUseFieldOfViewForLOD(true) {}

	/** Moves this view towards OtherInfo by OtherWeight (0: unchanged, 1: OtherInfo's pose and lens); rotations take
	 * the shorter way round. */
	void BlendViewInfo(const FMinimalViewInfo& OtherInfo, float OtherWeight);
};
