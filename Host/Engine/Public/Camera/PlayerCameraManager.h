// Stands in for the engine's player camera types: a view target with the view taken from it, and how a change of view
// target blends from the old view to the new one. The host's player controller does the camera manager's work itself
// (APlayerController::UpdateCameraManager).
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;

/** How the weight of the new view grows over a blend. */
enum EViewTargetBlendFunction
{
	/** Grows at a constant rate. */
	VTBlend_Linear,
	/** Slow at the start and the end. */
	VTBlend_Cubic,
	/** Slow at the start; BlendExp sets how slow. */
	VTBlend_EaseIn,
	/** Slow at the end; BlendExp sets how slow. */
	VTBlend_EaseOut,
	/** Slow at the start and the end; BlendExp sets how slow. */
	VTBlend_EaseInOut,
	/** The new view is taken whole at once. */
	VTBlend_PreBlended,
	VTBlend_MAX,
};

/** How a change of view target blends. */
struct ENGINE_API FViewTargetTransitionParams
{
	/** Seconds the blend takes; 0 switches at once. */
	float BlendTime = 0.0f;
	EViewTargetBlendFunction BlendFunction = VTBlend_Cubic;
	/** Exponent of the ease functions. */
	float BlendExp = 2.0f;
	/** Freezes the outgoing view where it was when the blend began. */
	uint32 bLockOutgoing : 1;

	FViewTargetTransitionParams() : bLockOutgoing(false) {}

	/** Weight of the new view after TimePct (0..1) of the blend. */
	float GetBlendAlpha(const float& TimePct) const;
};

/** A view target and the view last taken from it. */
struct ENGINE_API FTViewTarget
{
	TWeakObjectPtr<AActor> Target;
	FMinimalViewInfo POV;
};
