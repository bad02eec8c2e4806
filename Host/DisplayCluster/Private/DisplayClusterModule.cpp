#include "DisplayClusterModule.h"

#include "Cluster/DisplayClusterClusterManager.h"
#include "DisplayClusterLog.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Render/DisplayClusterRenderManager.h"

FDisplayClusterModule::FDisplayClusterModule() = default;

FDisplayClusterModule::~FDisplayClusterModule() = default;

void FDisplayClusterModule::StartupModule()
{
	UE_LOG(LogDisplayClusterModule, Log, TEXT("Starting DisplayCluster module"));
	RenderMgr = MakeUnique<FDisplayClusterRenderManager>();
	ClusterMgr = MakeUnique<FDisplayClusterClusterManager>();
	ClusterMgr->ConfigureFromCommandLine(FCommandLine::Get());
	ClusterSyncHandle = FEngineLoop::OnClusterSync().AddRaw(this, &FDisplayClusterModule::SyncCluster);
}

void FDisplayClusterModule::ShutdownModule()
{
	UE_LOG(LogDisplayClusterModule, Log, TEXT("Shutting down DisplayCluster module"));
	FEngineLoop::OnClusterSync().Remove(ClusterSyncHandle);
	ClusterSyncHandle.Reset();
	ClusterMgr.Reset();
	RenderMgr.Reset();
}

bool FDisplayClusterModule::IsModuleInitialized() const
{
	return RenderMgr.IsValid() && ClusterMgr.IsValid();
}

IDisplayClusterRenderManager* FDisplayClusterModule::GetRenderMgr() const
{
	return RenderMgr.Get();
}

IDisplayClusterClusterManager* FDisplayClusterModule::GetClusterMgr() const
{
	return ClusterMgr.Get();
}

void FDisplayClusterModule::SyncCluster()
{
	ClusterMgr->SyncObjects();
}

IMPLEMENT_MODULE(FDisplayClusterModule, DisplayCluster)
