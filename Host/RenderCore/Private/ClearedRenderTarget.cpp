/*
 * Makes a single-mip BGRA8 texture that shaders can read and queues an empty render pass whose
 * clear action fills it with black, so commands enqueued afterwards find defined contents.
 */
#include "ClearedRenderTarget.h"

#include "DynamicRHI.h"
#include "RHICommandList.h"
#include "RenderingThread.h"

FTexture2DRHIRef CreateClearedRenderTarget(FIntPoint Size)
{
	check(IsInGameThread());
	if (!GDynamicRHI || Size.X <= 0 || Size.Y <= 0)
	{
		return nullptr;
	}
	FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
	const ETextureCreateFlags Flags = TexCreate_RenderTargetable | TexCreate_ShaderResource;
	FTexture2DRHIRef Texture = RHICreateTexture2D(uint32(Size.X), uint32(Size.Y), uint8(PF_B8G8R8A8), 1, 1, Flags,
	                                              RHIGetDefaultResourceState(Flags, false), CreateInfo);
	if (Texture.IsValid())
	{
		// The captured reference keeps the texture alive until the command has run, even if the
		// caller drops its own first.
		ENQUEUE_RENDER_COMMAND(ClearRenderTarget)
		(
		    [Texture](FRHICommandListImmediate& RHICmdList)
		    {
			    RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Texture, ERenderTargetActions::Clear_Store),
			                               TEXT("ClearRenderTarget"));
			    RHICmdList.EndRenderPass();
		    });
	}
	return Texture;
}
