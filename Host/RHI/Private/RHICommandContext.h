// What a command list records into: the current Vulkan command buffer, the render pass and the draw state.
#pragma once

#include "CoreMinimal.h"
#include "RHICommandList.h"
#include "Vulkan/VulkanCommandBuffer.h"
#include "Vulkan/VulkanPipeline.h"

#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

/** The recording state behind one command list; used by one thread at a time. */
class FRHICommandContext
{
public:
	void BeginRenderPass(const FRHIRenderPassInfo& Info, const TCHAR* Name);
	void EndRenderPass();
	bool IsInsideRenderPass() const { return bInsideRenderPass; }
	void ApplyCachedRenderTargets(FGraphicsPipelineStateInitializer& Initializer) const;
	void SetGraphicsPipelineState(const FGraphicsPipelineStateInitializer& Initializer);
	void SetViewport(float MinX, float MinY, float MinZ, float MaxX, float MaxY, float MaxZ);
	void SetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY);
	void SetStreamSource(uint32 StreamIndex, FRHIVertexBuffer* VertexBuffer, uint32 Offset);
	void SetShaderUniformBuffer(FRHIGraphicsShader* Shader, FRHIUniformBuffer* UniformBuffer);
	void DrawPrimitive(uint32 BaseVertexIndex, uint32 NumPrimitives, uint32 NumInstances);
	void Transition();
	/** Hands the recorded commands to the RHI's graphics queue. */
	void Submit();
	/** Forgets the pipeline, buffers and targets bound so far, and drops commands that could not be submitted (a
	 * render pass left open). */
	void ReleaseBindings();

	/** Empties the pipeline cache, whose entries hold the RHI objects of their keys (RHIExit, once the GPU is idle). */
	static void ReleasePipelines();

private:
	/** A pipeline and the RHI objects its key points at, kept alive so the key stays unique. */
	struct FPipelineEntry
	{
		std::shared_ptr<FVulkanPipeline> Pipeline;
		TRefCountPtr<FRHIVertexDeclaration> Declaration;
		TRefCountPtr<FRHIVertexShader> VertexShader;
		TRefCountPtr<FRHIPixelShader> PixelShader;
		TRefCountPtr<FRHIBlendState> Blend;
		TRefCountPtr<FRHIRasterizerState> Rasterizer;
		TRefCountPtr<FRHIDepthStencilState> DepthStencil;
	};
	using FPipelineKey = std::tuple<const void*, const void*, const void*, const void*, const void*, const void*, int32,
	                                std::vector<int32>, int32>;
	/** Every pipeline made so far, shared by all command lists and kept until RHIExit. */
	struct FPipelineCache
	{
		std::mutex Lock;
		std::map<FPipelineKey, FPipelineEntry> Entries;
	};
	static FPipelineCache& Pipelines();

	FVulkanCommandBuffer* Commands();
	FPipelineEntry* FindOrCreatePipeline(const FGraphicsPipelineStateInitializer& Initializer);
	/** Pushes the descriptors of one stage's bindings; false when one of them has nothing bound. */
	bool PushStageDescriptors(const struct FVulkanShaderCode& Code,
	                          const TArray<TRefCountPtr<FRHIUniformBuffer>>& UniformBuffers, VkShaderStageFlags Stage,
	                          std::vector<struct FPushedDescriptor>& OutDescriptors);

	std::unique_ptr<FVulkanCommandBuffer> Recording;
	bool bInsideRenderPass = false;
	uint32 TargetWidth = 0;
	uint32 TargetHeight = 0;
	std::vector<int32> TargetFormats;
	int32 DepthFormat = PF_Unknown;

	FPipelineEntry* CurrentPipeline = nullptr;
	FGraphicsPipelineStateInitializer CurrentState;
	TArray<TRefCountPtr<FRHIUniformBuffer>> VertexUniformBuffers;
	TArray<TRefCountPtr<FRHIUniformBuffer>> PixelUniformBuffers;
	TRefCountPtr<FRHIVertexBuffer> Streams[MaxVertexElementCount];
	uint32 StreamOffsets[MaxVertexElementCount] = {};
};
