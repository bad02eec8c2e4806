// Stands in for nDisplay's game viewport client. While nDisplay renders this node (a render device exists), Draw
// draws the node's frame: one view family of the render device's views into the node's frame texture (made at the
// node's window size on first use and handed to the render manager), each view with its rectangle, pose and
// projection from the device, starting from the first player controller's view point, and the client's show flags,
// set up by the active scene view extensions (with the engine's context of the viewport); then warp and blend of
// every policy that supports it on the frame, and, with -WriteFrames, the frame written out at the end of the frame.
// Without a render device it draws as the engine's game viewport client does.
//
// While a cluster configuration names this node, the module makes the game engine use this class when the configured
// game viewport client class does not derive from it (UGameEngine::SetRequiredGameViewportClientClass), so a project
// that configures the engine's UGameViewportClient still shows the node's frame, and one that configures a class
// derived from this one gets that class.
#pragma once

#include "CoreMinimal.h"
#include "Engine/GameViewportClient.h"

#include "DisplayClusterViewportClient.generated.h"

class FRHITexture2D;
class IDisplayClusterRenderDevice;

UCLASS(transient, config = Engine)
class DISPLAYCLUSTER_API UDisplayClusterViewportClient : public UGameViewportClient
{
	GENERATED_BODY()

public:
	virtual void Draw(FViewport* InViewport, FCanvas* SceneCanvas) override;

protected:
	/** The node's render device while nDisplay renders this node; null otherwise. */
	static IDisplayClusterRenderDevice* GetNodeRenderDevice();
	/** The node's frame texture, made on first use; null without an RHI or without the node's rendering. */
	static FRHITexture2D* GetNodeFrameTexture();
	/** Ends the node's frame: warp and blend of the views (always), and, when bDrewViews, the frame is one to write
	 * with -WriteFrames. */
	static void FinishNodeFrame(bool bDrewViews);
};
