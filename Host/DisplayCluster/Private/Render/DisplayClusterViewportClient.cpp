/*
 * Draws the node's frame by rendering the render device's views as a single view family into one
 * frame texture. Draw reaches the device and the texture through the loaded module, takes the
 * first player's view point as the starting pose, and lets the device set rectangle, pose and
 * projection for each view. Once a device exists, each way out of Draw passes through
 * FinishNodeFrame, which queues warp and blend after any scene rendering. Without a device the
 * engine's own drawing takes over.
 */
#include "Render/DisplayClusterViewportClient.h"

#include "DisplayClusterModule.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Render/Device/IDisplayClusterRenderDevice.h"
#include "Render/DisplayClusterNodeFrame.h"
#include "Render/DisplayClusterRenderManager.h"
#include "RendererInterface.h"
#include "SceneInterface.h"
#include "SceneView.h"
#include "SceneViewExtension.h"

namespace
{
	/** The engine's world scale: 100 units to the metre. */
	constexpr float WorldToMeters = 100.0f;
} // namespace

IDisplayClusterRenderDevice* UDisplayClusterViewportClient::GetNodeRenderDevice()
{
	const FDisplayClusterModule* Module = FDisplayClusterModule::GetLoaded();
	return Module ? Module->GetRenderMgr()->GetRenderDevice() : nullptr;
}

FRHITexture2D* UDisplayClusterViewportClient::GetNodeFrameTexture()
{
	const FDisplayClusterModule* Module = FDisplayClusterModule::GetLoaded();
	FDisplayClusterNodeFrame* Frame = Module ? Module->GetNodeFrame() : nullptr;
	// The device is tested before GetOrCreateTexture is called, so no texture is made while the
	// node is not rendering.
	return Frame && GetNodeRenderDevice() ? Frame->GetOrCreateTexture() : nullptr;
}

void UDisplayClusterViewportClient::FinishNodeFrame(bool bDrewViews)
{
	const FDisplayClusterModule* Module = FDisplayClusterModule::GetLoaded();
	if (!Module)
	{
		return;
	}
	// Queued even for a frame that drew no views; only MarkDrawn depends on bDrewViews.
	Module->GetRenderManager().EnqueueWarpBlend();
	if (bDrewViews && Module->GetNodeFrame())
	{
		Module->GetNodeFrame()->MarkDrawn();
	}
}

void UDisplayClusterViewportClient::Draw(FViewport* InViewport, FCanvas* SceneCanvas)
{
	check(IsInGameThread());
	IDisplayClusterRenderDevice* Device = GetNodeRenderDevice();
	if (!Device)
	{
		Super::Draw(InViewport, SceneCanvas);
		return;
	}
	UWorld* MyWorld = GetWorld();
	FRHITexture2D* FrameTexture = GetNodeFrameTexture();
	if (!MyWorld || !MyWorld->Scene.IsValid() || !FrameTexture)
	{
		FinishNodeFrame(false);
		return;
	}
	FVector PlayerLocation = FVector::ZeroVector;
	FRotator PlayerRotation = FRotator::ZeroRotator;
	if (const APlayerController* Player = MyWorld->GetFirstPlayerController())
	{
		Player->GetPlayerViewPoint(PlayerLocation, PlayerRotation);
	}

	const FTextureRenderTarget RenderTarget(FrameTexture);
	FSceneViewFamilyContext Family(
	    FSceneViewFamily::ConstructionValues(&RenderTarget, MyWorld->Scene.Get(), EngineShowFlags));
	for (const FSceneViewExtensionRef& Extension :
	     FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext(InViewport)))
	{
		Extension->SetupViewFamily(Family);
	}
	const int32 NumViews = Device->GetDesiredNumberOfViews(true);
	for (int32 ViewIndex = 0; ViewIndex < NumViews; ++ViewIndex)
	{
		const EStereoscopicPass Pass = Device->GetViewPassForIndex(true, uint32(ViewIndex));
		int32 X = 0;
		int32 Y = 0;
		uint32 SizeX = 0;
		uint32 SizeY = 0;
		Device->AdjustViewRect(Pass, X, Y, SizeX, SizeY);
		// Each view starts again from the player's pose, because the device changes both values in
		// place and one view's offset must not carry into the next.
		FVector Location = PlayerLocation;
		FRotator Rotation = PlayerRotation;
		Device->CalculateStereoViewOffset(Pass, Rotation, WorldToMeters, Location);

		FSceneViewInitOptions InitOptions;
		InitOptions.ViewFamily = &Family;
		InitOptions.StereoPass = Pass;
		InitOptions.ViewLocation = Location;
		InitOptions.ViewRotation = Rotation;
		InitOptions.ViewOrigin = Location;
		InitOptions.ViewRotationMatrix = FSceneViewInitOptions::MakeViewRotationMatrix(Rotation);
		InitOptions.ProjectionMatrix = Device->GetStereoProjectionMatrix(Pass);
		// The rectangle takes corners, not a size: X = 1920 with SizeX = 1920 spans 1920 to 3840.
		InitOptions.SetViewRectangle(FIntRect(X, Y, X + int32(SizeX), Y + int32(SizeY)));
		// The family context deletes its views when it goes out of scope, so they are not freed
		// here.
		Family.Views.Add(new FSceneView(InitOptions));
	}
	GetRendererModule().BeginRenderingViewFamily(SceneCanvas, &Family);
	FinishNodeFrame(true);
}
