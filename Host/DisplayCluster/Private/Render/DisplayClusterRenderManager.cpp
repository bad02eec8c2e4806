/*
 * Keeps projection policy factories by type and drives the node's rendering from engine delegates.
 * The first game or PIE world to load creates the device, with a view for each viewport that got a
 * policy; each viewport draw recalculates the views from the player's viewpoint; the session's end
 * or EndRendering takes the device down. Device tells whether the node renders, SceneWorld whether
 * a scene is open. Policies are created only together with the device, so a factory registered
 * later gets no views until a new device is made.
 */
#include "Render/DisplayClusterRenderManager.h"

#include "Config/IDisplayClusterConfigManager.h"
#include "DisplayClusterLog.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "LaunchEngineLoop.h"
#include "RHI.h"
#include "Render/Device/DisplayClusterRenderDevice.h"
#include "Render/Projection/IDisplayClusterProjectionPolicy.h"
#include "Render/Projection/IDisplayClusterProjectionPolicyFactory.h"
#include "RenderingThread.h"

FDisplayClusterRenderManager::FDisplayClusterRenderManager(const IDisplayClusterConfigManager& InConfigMgr)
    : ConfigMgr(InConfigMgr)
{
	// Without a local node nothing is bound, so no device is made and CreateViews, which
	// dereferences the node, is not reached.
	if (!ConfigMgr.GetLocalNode())
	{
		return;
	}
	WorldStartedHandle =
	    FCoreUObjectDelegates::PostLoadMapWithWorld.AddRaw(this, &FDisplayClusterRenderManager::HandleWorldStarted);
	WorldCleanupHandle =
	    FWorldDelegates::OnWorldCleanup.AddRaw(this, &FDisplayClusterRenderManager::HandleWorldCleanup);
	ViewportDrawHandle = FEngineLoop::OnViewportDraw().AddRaw(this, &FDisplayClusterRenderManager::HandleViewportDraw);
}

FDisplayClusterRenderManager::~FDisplayClusterRenderManager()
{
	EndRendering();
	// The bindings hold plain pointers to this object and must not outlive it.
	FCoreUObjectDelegates::PostLoadMapWithWorld.Remove(WorldStartedHandle);
	FWorldDelegates::OnWorldCleanup.Remove(WorldCleanupHandle);
	FEngineLoop::OnViewportDraw().Remove(ViewportDrawHandle);
}

bool FDisplayClusterRenderManager::RegisterProjectionPolicyFactory(
    const FString& ProjectionType, const TSharedPtr<IDisplayClusterProjectionPolicyFactory>& Factory)
{
	if (!Factory.IsValid())
	{
		UE_LOG(LogDisplayClusterRender, Warning, TEXT("Projection policy factory for <%s> is empty"), *ProjectionType);
		return false;
	}
	// Types differing only in case share one key: after "camera", registering "Camera" is refused
	// and the first factory stays.
	const FString Key = ProjectionType.ToLower();
	if (ProjectionPolicyFactories.Contains(Key))
	{
		UE_LOG(LogDisplayClusterRender, Warning, TEXT("A projection policy factory for <%s> is already registered"),
		       *ProjectionType);
		return false;
	}
	ProjectionPolicyFactories.Add(Key, Factory);
	UE_LOG(LogDisplayClusterRender, Log, TEXT("Registered projection policy factory for <%s>"), *ProjectionType);
	return true;
}

bool FDisplayClusterRenderManager::UnregisterProjectionPolicyFactory(const FString& ProjectionType)
{
	const FString Key = ProjectionType.ToLower();
	if (ProjectionPolicyFactories.Remove(Key) == 0)
	{
		UE_LOG(LogDisplayClusterRender, Warning, TEXT("No projection policy factory for <%s> is registered"),
		       *ProjectionType);
		return false;
	}
	if (Device.IsValid())
	{
		// The module that made the policies may go away with its factory: its viewports leave the node's rendering
		// now, and no render command keeps one of its policies.
		for (const FDisplayClusterRenderView& View : Device->RemoveViews(Key))
		{
			if (SceneWorld.IsValid())
			{
				View.Policy->EndScene();
			}
			View.Policy->HandleRemoveViewport();
		}
		// The removed views are gone once the loop ends; queued warp commands share their
		// policies, and the flush makes them let go too.
		FlushRenderingCommands();
	}
	UE_LOG(LogDisplayClusterRender, Log, TEXT("Unregistered projection policy factory for <%s>"), *ProjectionType);
	return true;
}

TSharedPtr<IDisplayClusterProjectionPolicyFactory>
FDisplayClusterRenderManager::GetProjectionPolicyFactory(const FString& ProjectionType)
{
	const TSharedPtr<IDisplayClusterProjectionPolicyFactory>* Found =
	    ProjectionPolicyFactories.Find(ProjectionType.ToLower());
	return Found ? *Found : TSharedPtr<IDisplayClusterProjectionPolicyFactory>();
}

void FDisplayClusterRenderManager::GetRegisteredProjectionPolicies(TArray<FString>& OutPolicyIDs) const
{
	OutPolicyIDs.Reset();
	for (const TPair<FString, TSharedPtr<IDisplayClusterProjectionPolicyFactory>>& Entry : ProjectionPolicyFactories)
	{
		OutPolicyIDs.Add(Entry.Key);
	}
}

IDisplayClusterRenderDevice* FDisplayClusterRenderManager::GetRenderDevice() const
{
	return Device.Get();
}

FIntPoint FDisplayClusterRenderManager::GetFrameSize() const
{
	const FDisplayClusterConfigurationClusterNode* Node = ConfigMgr.GetLocalNode();
	return Node ? FIntPoint(Node->WindowRect.W, Node->WindowRect.H) : FIntPoint(0, 0);
}

void FDisplayClusterRenderManager::SetFrameTexture(FRHITexture2D* InFrameTexture)
{
	// Only a plain pointer is kept, so whoever sets the texture must set null before releasing it,
	// as FDisplayClusterNodeFrame does in its destructor.
	FrameTexture = InFrameTexture;
}

FRHITexture2D* FDisplayClusterRenderManager::GetFrameTexture() const
{
	return FrameTexture;
}

TArray<FDisplayClusterRenderView> FDisplayClusterRenderManager::CreateViews()
{
	TArray<FDisplayClusterRenderView> Views;
	const FDisplayClusterConfigurationClusterNode* Node = ConfigMgr.GetLocalNode();
	for (const FDisplayClusterConfigurationViewport& Viewport : Node->Viewports)
	{
		const FString& Type = Viewport.ProjectionPolicy.Type;
		// A viewport without a factory or policy is left out and the rest go on, so view indexes
		// can differ from viewport positions: if the first of three is skipped, the second becomes
		// view 0.
		const TSharedPtr<IDisplayClusterProjectionPolicyFactory> Factory = GetProjectionPolicyFactory(Type);
		if (!Factory.IsValid())
		{
			UE_LOG(LogDisplayClusterRender, Warning,
			       TEXT("No projection policy factory for <%s>: viewport '%s' is not rendered"), *Type, *Viewport.Id);
			continue;
		}
		TSharedPtr<IDisplayClusterProjectionPolicy> Policy =
		    Factory->Create(Type, GRHIName, Viewport.Id, Viewport.ProjectionPolicy.Parameters);
		if (!Policy.IsValid())
		{
			UE_LOG(LogDisplayClusterRender, Warning,
			       TEXT("The factory for <%s> made no policy: viewport '%s' is not rendered"), *Type, *Viewport.Id);
			continue;
		}
		FDisplayClusterRenderView View;
		View.ViewportId = Viewport.Id;
		// Same form as the factory keys, since UnregisterProjectionPolicyFactory passes such a key
		// to RemoveViews.
		View.PolicyType = Type.ToLower();
		View.Rect = Viewport.Region.ToRect();
		View.Policy = MoveTemp(Policy);
		Views.Add(MoveTemp(View));
	}
	return Views;
}

void FDisplayClusterRenderManager::HandleWorldStarted(UWorld* World)
{
	check(IsInGameThread());
	// Other kinds of world do not touch the rendering, and a repeated call for the current scene
	// world does not start its scene twice.
	if (!World || (World->WorldType != EWorldType::Game && World->WorldType != EWorldType::PIE) ||
	    SceneWorld.Get() == World)
	{
		return;
	}
	// Remembered now, because Device is valid from the next step on and the second half still
	// needs the answer.
	const bool bStartsRendering = !Device.IsValid();
	if (bStartsRendering)
	{
		Device = MakeShared<FDisplayClusterRenderDevice, ESPMode::ThreadSafe>(CreateViews());
		UE_LOG(LogDisplayClusterRender, Log, TEXT("Node '%s' renders %d views"), *ConfigMgr.GetLocalNodeId(),
		       Device->GetViews().Num());
	}
	for (const FDisplayClusterRenderView& View : Device->GetViews())
	{
		// The previous world may still be alive without having been cleaned up; its scene is
		// closed before the new one opens. SceneWorld changes only after the loop, so the test
		// holds alike for all views.
		if (SceneWorld.IsValid())
		{
			View.Policy->EndScene();
		}
		View.Policy->StartScene(World);
	}
	SceneWorld = World;
	if (bStartsRendering)
	{
		// Viewports are added once per device, after every policy has its scene; a later world
		// only changes the scene.
		for (const FDisplayClusterRenderView& View : Device->GetViews())
		{
			View.Policy->HandleAddViewport(View.Rect.Size(), 1);
		}
		if (GEngine)
		{
			// The engine gets the device last, when its views have both scene and viewport.
			GEngine->StereoRenderingDevice = Device;
		}
	}
}

void FDisplayClusterRenderManager::HandleWorldCleanup(UWorld* World, bool bSessionEnded, bool bCleanupResources)
{
	check(IsInGameThread());
	// If the next world started before the old one was cleaned up, SceneWorld already names the
	// new one, and this late call must not close its scene.
	if (!Device.IsValid() || !World || SceneWorld.Get() != World)
	{
		return;
	}
	for (const FDisplayClusterRenderView& View : Device->GetViews())
	{
		View.Policy->EndScene();
	}
	// Reset before EndRendering, which would otherwise call EndScene on the policies a second
	// time.
	SceneWorld.Reset();
	if (bSessionEnded)
	{
		EndRendering();
	}
}

void FDisplayClusterRenderManager::EndRendering()
{
	if (!Device.IsValid())
	{
		return;
	}
	// Still open only if no world cleanup closed it before, as can happen at module shutdown.
	if (SceneWorld.IsValid())
	{
		for (const FDisplayClusterRenderView& View : Device->GetViews())
		{
			View.Policy->EndScene();
		}
		SceneWorld.Reset();
	}
	for (const FDisplayClusterRenderView& View : Device->GetViews())
	{
		View.Policy->HandleRemoveViewport();
	}
	// A device that someone else has given the engine since is left alone.
	if (GEngine && GEngine->StereoRenderingDevice == Device)
	{
		GEngine->StereoRenderingDevice.Reset();
	}
	// With Device null, the next game world makes new policies and a new device.
	Device.Reset();
}

void FDisplayClusterRenderManager::HandleViewportDraw(float DeltaSeconds)
{
	// The weak pointer reads as null once the world is destroyed, and the frame is then skipped.
	UWorld* World = SceneWorld.Get();
	if (!Device.IsValid() || !World)
	{
		return;
	}
	// Without a player controller the policies start from the world's origin, unrotated.
	FVector PlayerLocation = FVector::ZeroVector;
	FRotator PlayerRotation = FRotator::ZeroRotator;
	if (const APlayerController* Player = World->GetFirstPlayerController())
	{
		Player->GetPlayerViewPoint(PlayerLocation, PlayerRotation);
	}
	Device->CalculateViews(PlayerLocation, PlayerRotation);
}

void FDisplayClusterRenderManager::EnqueueWarpBlend() const
{
	if (Device.IsValid())
	{
		// The texture may still be null here; the device tests it and then enqueues nothing.
		Device->EnqueueWarpBlend(FrameTexture);
	}
}
