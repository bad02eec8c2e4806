// The game window's viewport: its texture and its frame.

#include "UnrealClient.h"

#include "CanvasTypes.h"
#include "DynamicRHI.h"
#include "RHICommandList.h"
#include "RenderingThread.h"

FViewport::FViewport(FViewportClient* InViewportClient, FIntPoint InSize)
    : ViewportClient(InViewportClient), Size(InSize)
{
}

FViewport::~FViewport()
{
	if (Texture.IsValid())
	{
		// Render commands of earlier frames still draw into the texture.
		FlushRenderingCommands();
	}
}

void FViewport::Draw()
{
	check(IsInGameThread());
	if (!Texture.IsValid() && GDynamicRHI && Size.X > 0 && Size.Y > 0)
	{
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
		const ETextureCreateFlags Flags = TexCreate_RenderTargetable | TexCreate_ShaderResource;
		Texture = RHICreateTexture2D(uint32(Size.X), uint32(Size.Y), uint8(PF_B8G8R8A8), 1, 1, Flags,
		                             RHIGetDefaultResourceState(Flags, false), CreateInfo);
		if (Texture.IsValid())
		{
			ENQUEUE_RENDER_COMMAND(ClearViewport)
			(
			    [ViewportTexture = Texture](FRHICommandListImmediate& RHICmdList)
			    {
				    RHICmdList.BeginRenderPass(FRHIRenderPassInfo(ViewportTexture, ERenderTargetActions::Clear_Store),
				                               TEXT("ClearViewport"));
				    RHICmdList.EndRenderPass();
			    });
		}
	}
	if (ViewportClient)
	{
		FCanvas Canvas(this, nullptr);
		ViewportClient->Draw(this, &Canvas);
	}
}
