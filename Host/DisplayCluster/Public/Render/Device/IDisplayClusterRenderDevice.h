// Stands in for nDisplay's rendering device: the stereo rendering device whose views are this node's viewports that
// have a projection policy, in the order of the cluster configuration. View i uses the pass
// EStereoscopicPass(eSSP_LEFT_EYE + i). Each frame, at the engine loop's viewport draw stage, the device asks every
// view's policy for its view (starting from the first player's view, with the engine's near clipping plane for both
// clip planes) and projection; the stereo rendering calls answer what that frame's policies gave. A view whose policy
// gave no projection reports the identity matrix.
#pragma once

#include "CoreMinimal.h"
#include "StereoRendering.h"

class IDisplayClusterProjectionPolicy;

/** The stereo rendering device of nDisplay (game thread). */
class IDisplayClusterRenderDevice : public IStereoRendering
{
public:
	/** The id of the viewport view ViewIndex shows; empty for an index without view. */
	virtual FString GetViewportId(uint32 ViewIndex) const = 0;
	/** The region of the viewport in the node's frame; false for an unknown viewport. */
	virtual bool GetViewportRect(const FString& ViewportId, FIntRect& OutRect) const = 0;
	/** The projection policy of the viewport, or null. */
	virtual TSharedPtr<IDisplayClusterProjectionPolicy>
	GetViewportProjectionPolicy(const FString& ViewportId) const = 0;
};
