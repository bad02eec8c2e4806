#include "Render/DisplayClusterViewportClient.h"

#include "DisplayClusterLog.h"
#include "DynamicRHI.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Misc/CommandLine.h"
#include "Misc/CoreDelegates.h"
#include "RHICommandList.h"
#include "Render/Device/IDisplayClusterRenderDevice.h"
#include "Render/DisplayClusterFrameWriter.h"
#include "Render/DisplayClusterRenderManager.h"
#include "RendererInterface.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "UnrealClient.h"

namespace
{
	/** The engine's world scale: 100 units to the metre. */
	constexpr float WorldToMeters = 100.0f;
} // namespace

FDisplayClusterViewportClient::FDisplayClusterViewportClient(FDisplayClusterRenderManager& InRenderMgr)
    : RenderMgr(InRenderMgr), FrameWriter(FDisplayClusterFrameWriter::FromCommandLine(
                                  FCommandLine::IsInitialized() ? FCommandLine::Get() : TEXT("")))
{
	RenderViewsHandle = RenderMgr.OnRenderViews().AddRaw(this, &FDisplayClusterViewportClient::HandleRenderViews);
	EndFrameHandle = FCoreDelegates::OnEndFrame.AddRaw(this, &FDisplayClusterViewportClient::HandleEndFrame);
}

FDisplayClusterViewportClient::~FDisplayClusterViewportClient()
{
	RenderMgr.OnRenderViews().Remove(RenderViewsHandle);
	FCoreDelegates::OnEndFrame.Remove(EndFrameHandle);
	if (FrameTexture.IsValid())
	{
		if (RenderMgr.GetFrameTexture() == FrameTexture.GetReference())
		{
			RenderMgr.SetFrameTexture(nullptr);
		}
		// Render commands of earlier frames still name the texture and the writer.
		FlushRenderingCommands();
	}
}

FRHITexture2D* FDisplayClusterViewportClient::GetOrCreateFrameTexture()
{
	if (!FrameTexture.IsValid() && GDynamicRHI)
	{
		const FIntPoint Size = RenderMgr.GetFrameSize();
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
		const ETextureCreateFlags Flags = TexCreate_RenderTargetable | TexCreate_ShaderResource;
		FrameTexture = RHICreateTexture2D(uint32(Size.X), uint32(Size.Y), uint8(PF_B8G8R8A8), 1, 1, Flags,
		                                  RHIGetDefaultResourceState(Flags, false), CreateInfo);
		if (FrameTexture.IsValid())
		{
			// Black where no viewport draws.
			ENQUEUE_RENDER_COMMAND(ClearDisplayClusterFrame)
			(
			    [Texture = FrameTexture](FRHICommandListImmediate& RHICmdList)
			    {
				    RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Texture, ERenderTargetActions::Clear_Store),
				                               TEXT("ClearDisplayClusterFrame"));
				    RHICmdList.EndRenderPass();
			    });
			RenderMgr.SetFrameTexture(FrameTexture);
		}
	}
	return FrameTexture;
}

void FDisplayClusterViewportClient::HandleRenderViews()
{
	IDisplayClusterRenderDevice* Device = RenderMgr.GetRenderDevice();
	UWorld* World = RenderMgr.GetSceneWorld();
	if (!Device || !World || !World->Scene.IsValid() || !GetOrCreateFrameTexture())
	{
		return;
	}
	FVector PlayerLocation = FVector::ZeroVector;
	FRotator PlayerRotation = FRotator::ZeroRotator;
	if (const APlayerController* Player = World->GetFirstPlayerController())
	{
		Player->GetPlayerViewPoint(PlayerLocation, PlayerRotation);
	}

	const FTextureRenderTarget RenderTarget(FrameTexture);
	FSceneViewFamilyContext Family(
	    FSceneViewFamily::ConstructionValues(&RenderTarget, World->Scene.Get(), FEngineShowFlags(ESFIM_Game)));
	const int32 NumViews = Device->GetDesiredNumberOfViews(true);
	for (int32 ViewIndex = 0; ViewIndex < NumViews; ++ViewIndex)
	{
		const EStereoscopicPass Pass = Device->GetViewPassForIndex(true, uint32(ViewIndex));
		int32 X = 0;
		int32 Y = 0;
		uint32 SizeX = 0;
		uint32 SizeY = 0;
		Device->AdjustViewRect(Pass, X, Y, SizeX, SizeY);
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
		InitOptions.SetViewRectangle(FIntRect(X, Y, X + int32(SizeX), Y + int32(SizeY)));
		Family.Views.Add(new FSceneView(InitOptions));
	}
	GetRendererModule().BeginRenderingViewFamily(nullptr, &Family);
	bDrewThisFrame = true;
}

void FDisplayClusterViewportClient::HandleEndFrame()
{
	const bool bDrew = bDrewThisFrame;
	bDrewThisFrame = false;
	if (bDrew && FrameWriter.IsValid() && FrameWriter->WantsFrame(GFrameCounter))
	{
		// After the frame's warp and blend, on the rendering thread.
		FTexture2DRHIRef Texture = FrameTexture;
		FDisplayClusterFrameWriter* Writer = FrameWriter.Get();
		const uint64 FrameNumber = GFrameCounter;
		ENQUEUE_RENDER_COMMAND(WriteDisplayClusterFrame)
		([Texture, Writer, FrameNumber](FRHICommandListImmediate& RHICmdList)
		 { Writer->WriteFrame_RenderThread(RHICmdList, Texture, FrameNumber); });
	}
}
