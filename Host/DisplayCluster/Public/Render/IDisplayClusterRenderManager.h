// Stands in for nDisplay's render manager: the projection policy factories by policy type, and this node's frame.
// Policy types are compared without regard to case, as the engine's configuration types are.
//
// With a cluster configuration, the game's first world that begins play starts the node's rendering: every viewport of
// this node whose policy type has a factory gets its policy (Create with the type, the RHI name, the viewport id and
// the parameters; other viewports are skipped with a warning), then each policy's StartScene and HandleAddViewport,
// and the render device becomes GEngine->StereoRenderingDevice. Travel ends the old world's scene (EndScene) and starts
// the new one's; the last world's end ends the scene and removes the viewports (HandleRemoveViewport). Each frame, at
// the viewport draw stage: the device's views (see IDisplayClusterRenderDevice); then the game viewport client
// (UDisplayClusterViewportClient or a class derived from it) draws them into the frame texture and ends with one
// render command that calls ApplyWarpBlend_RenderThread of every policy that supports it with the frame texture and
// the viewport's region. Without a frame texture there is no warp and blend.
#pragma once

#include "CoreMinimal.h"

class FRHITexture2D;
class IDisplayClusterProjectionPolicyFactory;
class IDisplayClusterRenderDevice;

/** The rendering side of nDisplay on this node (game thread). */
class IDisplayClusterRenderManager
{
public:
	virtual ~IDisplayClusterRenderManager() = default;

	/** Registers the factory for a policy type; false (and nothing changes) when that type already has one or the
	 * factory is empty. */
	virtual bool RegisterProjectionPolicyFactory(const FString& ProjectionType,
	                                             const TSharedPtr<IDisplayClusterProjectionPolicyFactory>& Factory) = 0;
	/** Removes the factory of a policy type; false when the type has none. The viewports of its policies stop being
	 * rendered at once (EndScene when a scene runs, HandleRemoveViewport), and the rendering thread has finished with
	 * the policies when this returns. */
	virtual bool UnregisterProjectionPolicyFactory(const FString& ProjectionType) = 0;
	/** The factory of a policy type, or an empty pointer. */
	virtual TSharedPtr<IDisplayClusterProjectionPolicyFactory>
	GetProjectionPolicyFactory(const FString& ProjectionType) = 0;
	/** The policy types that have a factory. */
	virtual void GetRegisteredProjectionPolicies(TArray<FString>& OutPolicyIDs) const = 0;

	/** The node's render device while its rendering runs (from the first world's start to the last world's end); null
	 * otherwise and without a cluster configuration. */
	virtual IDisplayClusterRenderDevice* GetRenderDevice() const = 0;

	/** The size of the node's frame (its window); (0, 0) without a cluster configuration. */
	virtual FIntPoint GetFrameSize() const = 0;
	/**
	 * Host addition for the renderer: the node's frame texture, of GetFrameSize(), into which the views are drawn.
	 * Warp and blend render commands use the texture set when they were enqueued, so a renderer keeps the texture alive
	 * until the rendering thread has run the frames it was set for (FlushRenderingCommands after clearing it).
	 */
	virtual void SetFrameTexture(FRHITexture2D* FrameTexture) = 0;
	virtual FRHITexture2D* GetFrameTexture() const = 0;
};
