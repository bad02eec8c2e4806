// The node's frame: the texture of the node's window size into which nDisplay's viewport client draws the views, made
// through the RHI on first use and handed to the render manager, and, with -WriteFrames, the frame written out after
// warp and blend at the end of every frame that drew it.
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

class FDisplayClusterFrameWriter;
class FDisplayClusterRenderManager;

/** The node's frame texture and its writing (game thread). */
class FDisplayClusterNodeFrame
{
public:
	/** RenderMgr outlives the frame. */
	explicit FDisplayClusterNodeFrame(FDisplayClusterRenderManager& InRenderMgr);
	~FDisplayClusterNodeFrame();
	FDisplayClusterNodeFrame(const FDisplayClusterNodeFrame&) = delete;
	FDisplayClusterNodeFrame& operator=(const FDisplayClusterNodeFrame&) = delete;

	/** The frame texture, made (black) on first use; null when there is no RHI or it cannot be made. */
	FRHITexture2D* GetOrCreateTexture();
	/** The views of this frame were drawn into the texture, so there is a frame to write. */
	void MarkDrawn() { bDrewThisFrame = true; }

private:
	void HandleEndFrame();

	FDisplayClusterRenderManager& RenderMgr;
	FTexture2DRHIRef FrameTexture;
	bool bDrewThisFrame = false;
	TUniquePtr<FDisplayClusterFrameWriter> FrameWriter;
	FDelegateHandle EndFrameHandle;
};
