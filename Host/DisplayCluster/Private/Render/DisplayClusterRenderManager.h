// The render manager of the nDisplay stand-in: projection policy factories by policy type, and the node's rendering
// from the first world's start to the last world's end (see IDisplayClusterRenderManager).
#pragma once

#include "CoreMinimal.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FDisplayClusterRenderDevice;
class IDisplayClusterConfigManager;
class UWorld;

/** Holds the registered projection policy factories and runs the node's views (game thread). */
class FDisplayClusterRenderManager final : public IDisplayClusterRenderManager
{
public:
	/** ConfigMgr outlives the render manager. */
	explicit FDisplayClusterRenderManager(const IDisplayClusterConfigManager& InConfigMgr);
	virtual ~FDisplayClusterRenderManager();

	virtual bool
	RegisterProjectionPolicyFactory(const FString& ProjectionType,
	                                const TSharedPtr<IDisplayClusterProjectionPolicyFactory>& Factory) override;
	virtual bool UnregisterProjectionPolicyFactory(const FString& ProjectionType) override;
	virtual TSharedPtr<IDisplayClusterProjectionPolicyFactory>
	GetProjectionPolicyFactory(const FString& ProjectionType) override;
	virtual void GetRegisteredProjectionPolicies(TArray<FString>& OutPolicyIDs) const override;

	virtual IDisplayClusterRenderDevice* GetRenderDevice() const override;
	virtual FIntPoint GetFrameSize() const override;
	virtual void SetFrameTexture(FRHITexture2D* InFrameTexture) override;
	virtual FRHITexture2D* GetFrameTexture() const override;

	/** The world whose scene the views show while the node renders; null otherwise. */
	UWorld* GetSceneWorld() const { return SceneWorld.Get(); }

	/** Ends the node's rendering if it runs (module shutdown). */
	void EndRendering();

	/** After the viewport client drew this frame's views: one render command with the warp and blend of every view
	 * whose policy supports it, on the frame texture; nothing without a device or a frame texture. */
	void EnqueueWarpBlend() const;

private:
	/** A world finished loading: the first starts the node's rendering, each starts its scene. */
	void HandleWorldStarted(UWorld* World);
	/** A world is cleaned up: the scene world's end ends its scene; with the session, the node's rendering. */
	void HandleWorldCleanup(UWorld* World, bool bSessionEnded, bool bCleanupResources);
	/** The engine loop's viewport draw stage, before the viewport client draws: the device's views of this frame. */
	void HandleViewportDraw(float DeltaSeconds);

	/** Creates the policies of this node's viewports; answers the views of those that got one. */
	TArray<struct FDisplayClusterRenderView> CreateViews();

	const IDisplayClusterConfigManager& ConfigMgr;
	/** Factories keyed by the lower-case policy type. */
	TMap<FString, TSharedPtr<IDisplayClusterProjectionPolicyFactory>> ProjectionPolicyFactories;
	/** The device while the node renders. */
	TSharedPtr<FDisplayClusterRenderDevice, ESPMode::ThreadSafe> Device;
	/** The world whose scene the policies show. */
	TWeakObjectPtr<UWorld> SceneWorld;
	FRHITexture2D* FrameTexture = nullptr;
	FDelegateHandle WorldStartedHandle;
	FDelegateHandle WorldCleanupHandle;
	FDelegateHandle ViewportDrawHandle;
};
