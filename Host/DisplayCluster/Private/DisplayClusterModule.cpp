/*
 * Ties the cluster and render managers to the engine's life cycle. InitializeModule reads the
 * configuration and passes it to the module, StartupModule builds the managers and subscribes to
 * engine delegates, and those delegates then drive the cluster session: start after engine
 * initialisation, sync and barrier while the loop runs, end before exit. ShutdownModule
 * unsubscribes first and then takes the objects down. The managers exist only between startup and
 * shutdown, and the callbacks use them without a null check.
 */
#include "DisplayClusterModule.h"

#include "Cluster/DisplayClusterClusterManager.h"
#include "Config/DisplayClusterConfigManager.h"
#include "DisplayClusterLog.h"
#include "LaunchEngineLoop.h"
#include "Misc/CommandLine.h"
#include "Misc/CoreDelegates.h"
#include "Render/DisplayClusterRenderManager.h"
#include "Engine/GameEngine.h"
#include "Render/DisplayClusterNodeFrame.h"
#include "Render/DisplayClusterViewportClient.h"
#include "Render/Projection/DisplayClusterProjectionCameraPolicy.h"

FDisplayClusterModule::FDisplayClusterModule(TUniquePtr<FDisplayClusterConfigManager> InConfigMgr)
    : ConfigMgr(MoveTemp(InConfigMgr))
{
}

// Defined here, where the managers' full types are included, because destroying a TUniquePtr needs
// the complete type.
FDisplayClusterModule::~FDisplayClusterModule() = default;

void FDisplayClusterModule::StartupModule()
{
	UE_LOG(LogDisplayClusterModule, Log, TEXT("Starting DisplayCluster module"));
	RenderMgr = MakeUnique<FDisplayClusterRenderManager>(*ConfigMgr);
	ClusterMgr = MakeUnique<FDisplayClusterClusterManager>();
	ClusterMgr->Configure(*ConfigMgr);
	CameraPolicyFactory = MakeShared<FDisplayClusterProjectionCameraPolicyFactory>();
	RenderMgr->RegisterProjectionPolicyFactory(FDisplayClusterProjectionCameraPolicy::Type, CameraPolicyFactory);
	// Without a cluster configuration there is no local node, and the engine's viewport client
	// requirement is left alone.
	if (ConfigMgr->GetLocalNode())
	{
		NodeFrame = MakeUnique<FDisplayClusterNodeFrame>(*RenderMgr);
		UGameEngine::SetRequiredGameViewportClientClass(UDisplayClusterViewportClient::StaticClass());
	}
	// AddRaw does not keep this object alive, so the handles are stored and ShutdownModule must
	// remove them before the module goes away.
	ClusterSyncHandle = FEngineLoop::OnClusterSync().AddRaw(this, &FDisplayClusterModule::SyncCluster);
	ClusterBarrierHandle = FEngineLoop::OnClusterBarrier().AddRaw(this, &FDisplayClusterModule::FinishClusterFrame);
	EngineInitHandle = FCoreDelegates::OnFEngineLoopInitComplete.AddRaw(this, &FDisplayClusterModule::StartCluster);
	PreExitHandle = FCoreDelegates::OnPreExit.AddRaw(this, &FDisplayClusterModule::EndCluster);
}

void FDisplayClusterModule::ShutdownModule()
{
	UE_LOG(LogDisplayClusterModule, Log, TEXT("Shutting down DisplayCluster module"));
	FEngineLoop::OnClusterSync().Remove(ClusterSyncHandle);
	FEngineLoop::OnClusterBarrier().Remove(ClusterBarrierHandle);
	FCoreDelegates::OnFEngineLoopInitComplete.Remove(EngineInitHandle);
	FCoreDelegates::OnPreExit.Remove(PreExitHandle);
	ClusterSyncHandle.Reset();
	ClusterBarrierHandle.Reset();
	EngineInitHandle.Reset();
	PreExitHandle.Reset();
	// EndCluster may already have ended the session at pre-exit; this call covers an unload that
	// did not pass through it.
	ClusterMgr->EndSession(GFrameCounter);
	UGameEngine::SetRequiredGameViewportClientClass(nullptr);
	// Goes before RenderMgr, from which it was constructed. The render manager also has to outlive
	// the unregistering of the camera policy below.
	NodeFrame.Reset();
	RenderMgr->EndRendering();
	RenderMgr->UnregisterProjectionPolicyFactory(FDisplayClusterProjectionCameraPolicy::Type);
	CameraPolicyFactory.Reset();
	ClusterMgr.Reset();
	RenderMgr.Reset();
}

// Returns null both when the module is not loaded and when it is loaded but its managers are not
// there, before startup or after shutdown.
FDisplayClusterModule* FDisplayClusterModule::GetLoaded()
{
	if (!IDisplayCluster::IsAvailable())
	{
		return nullptr;
	}
	FDisplayClusterModule& Module = static_cast<FDisplayClusterModule&>(IDisplayCluster::Get());
	return Module.IsModuleInitialized() ? &Module : nullptr;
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

IDisplayClusterConfigManager* FDisplayClusterModule::GetConfigMgr() const
{
	return ConfigMgr.Get();
}

// Runs from the engine's init-complete delegate rather than from StartupModule, so the session
// starts only once engine initialisation is done.
void FDisplayClusterModule::StartCluster()
{
	ClusterMgr->StartSession(*ConfigMgr);
}

void FDisplayClusterModule::SyncCluster()
{
	ClusterMgr->SyncObjects();
}

void FDisplayClusterModule::FinishClusterFrame()
{
	ClusterMgr->FinishFrame(GFrameCounter);
}

void FDisplayClusterModule::EndCluster()
{
	ClusterMgr->EndSession(GFrameCounter);
}

// The module's entry point, in place of IMPLEMENT_MODULE: the cluster configuration is read before the module is made,
// so that a node whose configuration cannot be read fails to load the module (the reason is logged) instead of running
// without its viewports.
extern "C" DLLEXPORT IModuleInterface* InitializeModule()
{
	TUniquePtr<FDisplayClusterConfigManager> ConfigMgr = MakeUnique<FDisplayClusterConfigManager>();
	// FCommandLine::Get needs an initialised command line. Passing null instead counts as "no
	// configuration", so the module still loads.
	if (!ConfigMgr->ReadFromCommandLine(FCommandLine::IsInitialized() ? FCommandLine::Get() : nullptr))
	{
		return nullptr;
	}
	return new FDisplayClusterModule(MoveTemp(ConfigMgr));
}
// The IMPLEMENT_MODULE macro would also define this empty function, so it is supplied by hand
// here.
extern "C" DLLEXPORT void IMPLEMENT_MODULE_DisplayCluster() {}
