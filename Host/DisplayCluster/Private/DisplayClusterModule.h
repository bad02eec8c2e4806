// The nDisplay stand-in module "DisplayCluster": owns the configuration, render and cluster managers, registers the
// built-in projection policy "camera" and runs the cluster: connected once the engine has started, synchronised and
// held in step every frame, ended before the engine exits. The module is made only once the node's cluster
// configuration has been read (see IDisplayCluster.h).
#pragma once

#include "CoreMinimal.h"
#include "IDisplayCluster.h"

class FDisplayClusterClusterManager;
class FDisplayClusterConfigManager;
class FDisplayClusterRenderManager;
class FDisplayClusterNodeFrame;
class IDisplayClusterProjectionPolicyFactory;

/** The module object; its managers live from StartupModule to ShutdownModule. */
class FDisplayClusterModule final : public IDisplayCluster
{
public:
	/** InConfigMgr holds the configuration already read. */
	explicit FDisplayClusterModule(TUniquePtr<FDisplayClusterConfigManager> InConfigMgr);
	virtual ~FDisplayClusterModule();

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	virtual bool IsModuleInitialized() const override;
	virtual IDisplayClusterRenderManager* GetRenderMgr() const override;
	virtual IDisplayClusterClusterManager* GetClusterMgr() const override;
	virtual IDisplayClusterConfigManager* GetConfigMgr() const override;

	/** The module while it is loaded and started; null otherwise. */
	static FDisplayClusterModule* GetLoaded();
	FDisplayClusterRenderManager& GetRenderManager() const { return *RenderMgr; }
	/** The node's frame while a cluster configuration names this node; null otherwise. */
	FDisplayClusterNodeFrame* GetNodeFrame() const { return NodeFrame.Get(); }

private:
	/** Once the engine has started: connects the cluster's nodes. */
	void StartCluster();
	/** The engine loop's cluster sync stage. */
	void SyncCluster();
	/** The engine loop's frame-end barrier. */
	void FinishClusterFrame();
	/** Before the engine exits: the controller ends its followers' runs. */
	void EndCluster();

	TUniquePtr<FDisplayClusterConfigManager> ConfigMgr;
	TUniquePtr<FDisplayClusterRenderManager> RenderMgr;
	TUniquePtr<FDisplayClusterClusterManager> ClusterMgr;
	/** The node's frame while a cluster configuration names this node. */
	TUniquePtr<FDisplayClusterNodeFrame> NodeFrame;
	TSharedPtr<IDisplayClusterProjectionPolicyFactory> CameraPolicyFactory;
	FDelegateHandle ClusterSyncHandle;
	FDelegateHandle ClusterBarrierHandle;
	FDelegateHandle EngineInitHandle;
	FDelegateHandle PreExitHandle;
};
