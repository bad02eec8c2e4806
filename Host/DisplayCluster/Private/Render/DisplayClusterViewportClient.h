// Stands in for nDisplay's viewport client drawing: the node's frame texture, of the node's window size, made through
// the RHI and handed to the render manager; every frame, when the views are calculated, one view family of the node's
// views (each view's rectangle, pose and projection from the stereo rendering device) rendered into it before warp
// and blend; and, with -WriteFrames, the frame written out after it rendered.
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

class FDisplayClusterFrameWriter;
class FDisplayClusterRenderManager;

/** Draws the node's views into its frame texture (game thread). */
class FDisplayClusterViewportClient
{
public:
	/** RenderMgr outlives the client. */
	explicit FDisplayClusterViewportClient(FDisplayClusterRenderManager& InRenderMgr);
	~FDisplayClusterViewportClient();
	FDisplayClusterViewportClient(const FDisplayClusterViewportClient&) = delete;
	FDisplayClusterViewportClient& operator=(const FDisplayClusterViewportClient&) = delete;

private:
	void HandleRenderViews();
	void HandleEndFrame();
	/** The frame texture, made on first use; null when there is no RHI or it cannot be made. */
	FRHITexture2D* GetOrCreateFrameTexture();

	FDisplayClusterRenderManager& RenderMgr;
	FTexture2DRHIRef FrameTexture;
	/** Whether this frame drew the views, so there is a frame to write. */
	bool bDrewThisFrame = false;
	TUniquePtr<FDisplayClusterFrameWriter> FrameWriter;
	FDelegateHandle RenderViewsHandle;
	FDelegateHandle EndFrameHandle;
};
