// Stands in for the engine's RHI command lists: the immediate command list handed to render commands on the rendering
// thread. Commands are recorded into GPU work as they are called and handed to the RHI's graphics queue when the list
// is submitted; the GPU runs them behind the rendering thread. Only one thread records on a list at a time.
#pragma once

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"
#include "RHIResources.h"

class FRHICommandContext;

/** Base of every command list. */
class RHI_API FRHICommandListBase
{
public:
	FRHICommandListBase();
	virtual ~FRHICommandListBase();
	FRHICommandListBase(const FRHICommandListBase&) = delete;
	FRHICommandListBase& operator=(const FRHICommandListBase&) = delete;

protected:
	FRHICommandContext& GetContext();

private:
	/** RHIExit drops what the immediate list keeps bound. */
	friend void RHIExit();

	FRHICommandContext* Context = nullptr;
};

/** A command list that records graphics work. */
class RHI_API FRHICommandList : public FRHICommandListBase
{
public:
	/** Starts rendering into the pass's targets; a list is never inside two passes at once. */
	void BeginRenderPass(const FRHIRenderPassInfo& InInfo, const TCHAR* Name);
	void EndRenderPass();
	bool IsInsideRenderPass();

	/** Fills the pipeline's render target formats from the current render pass. */
	void ApplyCachedRenderTargets(FGraphicsPipelineStateInitializer& GraphicsPSOInit);
	/** Uses a pipeline for the following draws (made once per distinct state); forgets the bound uniform buffers. */
	void SetGraphicsPipelineState(const FGraphicsPipelineStateInitializer& Initializer);

	void SetViewport(float MinX, float MinY, float MinZ, float MaxX, float MaxY, float MaxZ);
	void SetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY);
	void SetStreamSource(uint32 StreamIndex, FRHIVertexBuffer* VertexBuffer, uint32 Offset);
	/** Binds a uniform buffer to the shader's parameters of its structure (by the layout's name). */
	void SetShaderUniformBuffer(FRHIGraphicsShader* Shader, uint32 BaseIndex, FRHIUniformBuffer* UniformBuffer);

	/** Draws NumPrimitives primitives of the pipeline's type from the bound streams; a draw whose shaders use a
	 * uniform buffer that is not bound is skipped with an error. */
	void DrawPrimitive(uint32 BaseVertexIndex, uint32 NumPrimitives, uint32 NumInstances);

	/** Orders the accesses before the transition before those after it. */
	void Transition(const FRHITransitionInfo& Info);
	void Transition(TArrayView<const FRHITransitionInfo> Infos);

	/** Hands what was recorded so far to the GPU without waiting for it. */
	void SubmitCommandsHint();
};

/** The one command list that executes directly on the rendering thread. */
class RHI_API FRHICommandListImmediate : public FRHICommandList
{
public:
	/** Hands what was recorded so far to the GPU and waits until the GPU has finished all its work. */
	void SubmitCommandsAndFlushGPU();
	/** Waits until the GPU has finished the work handed to it; the wait counts as the calling thread's idle time. */
	void BlockUntilGPUIdle();
	/** Ends the rendering thread's frame: sets GRenderThreadTime, GRHIThreadTime and the GPU frame cycles
	 * (RHIGetGPUFrameCycles) from the work done since the last end of frame. */
	void EndFrame();

	FTexture2DRHIRef CreateTexture2D(uint32 SizeX, uint32 SizeY, uint8 Format, uint32 NumMips, uint32 NumSamples,
	                                 ETextureCreateFlags Flags, ERHIAccess InResourceState,
	                                 FRHIResourceCreateInfo& CreateInfo);
};

/** Owner of the immediate command list. */
class RHI_API FRHICommandListExecutor
{
public:
	/** The immediate command list; only the rendering thread records on it. */
	static FRHICommandListImmediate& GetImmediateCommandList();
};

/** Sets a graphics pipeline on a command list, filling its render target formats from the current pass first. */
RHI_API void SetGraphicsPipelineState(FRHICommandList& RHICmdList, FGraphicsPipelineStateInitializer& Initializer,
                                      EApplyRendertargetOption ApplyFlags = EApplyRendertargetOption::CheckApply);
