// The nDisplay stand-in module "DisplayCluster": owns the render and cluster managers and synchronises the cluster once
// per frame.
#pragma once

#include "CoreMinimal.h"
#include "IDisplayCluster.h"

class FDisplayClusterRenderManager;
class FDisplayClusterClusterManager;

/** The module object; its managers live from StartupModule to ShutdownModule. */
class FDisplayClusterModule final : public IDisplayCluster
{
public:
	FDisplayClusterModule();
	virtual ~FDisplayClusterModule();

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	virtual bool IsModuleInitialized() const override;
	virtual IDisplayClusterRenderManager* GetRenderMgr() const override;
	virtual IDisplayClusterClusterManager* GetClusterMgr() const override;

private:
	/** The engine loop's cluster sync stage. */
	void SyncCluster();

	TUniquePtr<FDisplayClusterRenderManager> RenderMgr;
	TUniquePtr<FDisplayClusterClusterManager> ClusterMgr;
	FDelegateHandle ClusterSyncHandle;
};
