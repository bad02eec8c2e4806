// Stands in for the engine's stereo rendering device interface: a device that splits the frame into several views,
// each with its own rectangle, view offset and projection. nDisplay provides one while it runs a cluster configuration;
// the engine reaches it through GEngine->StereoRenderingDevice (null when no device runs).
#pragma once

#include "CoreMinimal.h"

/** Which view of the frame a scene view is for. eSSP_FULL is the whole frame, drawn without the device; the device's
 * views use the passes from eSSP_LEFT_EYE on (the underlying type holds any view index). */
enum EStereoscopicPass : int32
{
	eSSP_FULL,
	eSSP_LEFT_EYE,
	eSSP_RIGHT_EYE,
	eSSP_LEFT_EYE_SIDE,
	eSSP_RIGHT_EYE_SIDE,
};

/** A device that renders the frame as several views (game thread unless stated). */
class IStereoRendering
{
public:
	virtual ~IStereoRendering() = default;

	virtual bool IsStereoEnabled() const = 0;
	/** Switches the device's views on or off; answers whether they are on afterwards. */
	virtual bool EnableStereo(bool bStereo = true) = 0;

	/** Number of views the frame is drawn as. */
	virtual int32 GetDesiredNumberOfViews(bool bStereoRequested) const { return bStereoRequested ? 2 : 1; }
	/** The pass of view ViewIndex. */
	virtual EStereoscopicPass GetViewPassForIndex(bool bStereoRequested, uint32 ViewIndex) const
	{
		if (!bStereoRequested)
		{
			return eSSP_FULL;
		}
		return ViewIndex == 0 ? eSSP_LEFT_EYE : eSSP_RIGHT_EYE;
	}
	/** The view index of a pass; the inverse of GetViewPassForIndex. */
	virtual uint32 GetViewIndexForPass(EStereoscopicPass StereoPassType) const
	{
		return StereoPassType == eSSP_RIGHT_EYE ? 1 : 0;
	}

	/** The rectangle of the pass's view inside the frame. */
	virtual void AdjustViewRect(EStereoscopicPass StereoPass, int32& X, int32& Y, uint32& SizeX,
	                            uint32& SizeY) const = 0;
	/** Turns the player's view into the pass's view: location and rotation in and out. */
	virtual void CalculateStereoViewOffset(const EStereoscopicPass StereoPassType, FRotator& ViewRotation,
	                                       const float WorldToMeters, FVector& ViewLocation) = 0;
	/** The projection matrix of the pass's view. */
	virtual FMatrix GetStereoProjectionMatrix(const EStereoscopicPass StereoPassType) const = 0;
};
