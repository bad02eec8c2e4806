/*
 * Forwards the calls made on a command list to the recording context that the list owns from
 * construction to destruction. Commands pile up in that context until a submit hands them to the
 * graphics queue. The immediate list adds waiting for the GPU and closing the frame's timings, and
 * one shared instance of it is created on demand. The free SetGraphicsPipelineState completes the
 * initializer from the current pass before passing it on.
 */
#include "RHICommandList.h"

#include "DynamicRHI.h"
#include "RHICommandContext.h"
#include "RHIFrameTimings.h"
#include "Stats/Stats.h"
#include "VulkanDynamicRHI.h"

FRHICommandListBase::FRHICommandListBase() : Context(new FRHICommandContext()) {}

// Commands still unsubmitted at this point are lost with the context.
FRHICommandListBase::~FRHICommandListBase()
{
	delete Context;
}

FRHICommandContext& FRHICommandListBase::GetContext()
{
	return *Context;
}

void FRHICommandList::BeginRenderPass(const FRHIRenderPassInfo& InInfo, const TCHAR* Name)
{
	GetContext().BeginRenderPass(InInfo, Name);
}

void FRHICommandList::EndRenderPass()
{
	GetContext().EndRenderPass();
}

bool FRHICommandList::IsInsideRenderPass()
{
	return GetContext().IsInsideRenderPass();
}

void FRHICommandList::ApplyCachedRenderTargets(FGraphicsPipelineStateInitializer& GraphicsPSOInit)
{
	GetContext().ApplyCachedRenderTargets(GraphicsPSOInit);
}

void FRHICommandList::SetGraphicsPipelineState(const FGraphicsPipelineStateInitializer& Initializer)
{
	GetContext().SetGraphicsPipelineState(Initializer);
}

void FRHICommandList::SetViewport(float MinX, float MinY, float MinZ, float MaxX, float MaxY, float MaxZ)
{
	GetContext().SetViewport(MinX, MinY, MinZ, MaxX, MaxY, MaxZ);
}

void FRHICommandList::SetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY)
{
	GetContext().SetScissorRect(bEnable, MinX, MinY, MaxX, MaxY);
}

void FRHICommandList::SetStreamSource(uint32 StreamIndex, FRHIVertexBuffer* VertexBuffer, uint32 Offset)
{
	GetContext().SetStreamSource(StreamIndex, VertexBuffer, Offset);
}

void FRHICommandList::SetShaderUniformBuffer(FRHIGraphicsShader* Shader, uint32 BaseIndex,
                                             FRHIUniformBuffer* UniformBuffer)
{
	GetContext().SetShaderUniformBuffer(Shader, UniformBuffer);
}

void FRHICommandList::DrawPrimitive(uint32 BaseVertexIndex, uint32 NumPrimitives, uint32 NumInstances)
{
	GetContext().DrawPrimitive(BaseVertexIndex, NumPrimitives, NumInstances);
}

void FRHICommandList::Transition(const FRHITransitionInfo& Info)
{
	GetContext().Transition();
}

// One full barrier covers the whole array, so the number of entries makes no difference.
void FRHICommandList::Transition(TArrayView<const FRHITransitionInfo> Infos)
{
	GetContext().Transition();
}

void FRHICommandList::SubmitCommandsHint()
{
	GetContext().Submit();
}

// The submit has to come first, or the wait would not include the commands recorded so far.
void FRHICommandListImmediate::SubmitCommandsAndFlushGPU()
{
	GetContext().Submit();
	BlockUntilGPUIdle();
}

// Waits only for work already handed to the queue; commands still being recorded stay where they
// are. The scope object is declared before the flush so that its lifetime spans the wait.
void FRHICommandListImmediate::BlockUntilGPUIdle()
{
	FThreadIdleStats::FScopeIdle Idle;
	FVulkanDynamicRHI::Get().GetGraphicsQueue()->Flush();
}

void FRHICommandListImmediate::EndFrame()
{
	RHIFrameTimings::EndFrame();
}

FTexture2DRHIRef FRHICommandListImmediate::CreateTexture2D(uint32 SizeX, uint32 SizeY, uint8 Format, uint32 NumMips,
                                                           uint32 NumSamples, ETextureCreateFlags Flags,
                                                           ERHIAccess InResourceState,
                                                           FRHIResourceCreateInfo& CreateInfo)
{
	return RHICreateTexture2D(SizeX, SizeY, Format, NumMips, NumSamples, Flags, InResourceState, CreateInfo);
}

// Built on the first call, which C++ makes thread-safe. Recording into it takes no lock.
FRHICommandListImmediate& FRHICommandListExecutor::GetImmediateCommandList()
{
	static FRHICommandListImmediate Immediate;
	return Immediate;
}

// Writes the current pass's target formats into the caller's initializer, so call it after
// BeginRenderPass. With DoNothing the caller must have filled in the formats, because they are
// part of the pipeline's cache key.
void SetGraphicsPipelineState(FRHICommandList& RHICmdList, FGraphicsPipelineStateInitializer& Initializer,
                              EApplyRendertargetOption ApplyFlags)
{
	if (ApplyFlags != EApplyRendertargetOption::DoNothing)
	{
		RHICmdList.ApplyCachedRenderTargets(Initializer);
	}
	RHICmdList.SetGraphicsPipelineState(Initializer);
}
