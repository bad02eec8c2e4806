// The GPU layer at the stream size: a 1920x1080 copy-quad draw through the engine RHI (render pass, pipeline, uniform
// buffer, quad, draw, flush) against the same draw written directly on the Vulkan backend, and a library's read of the
// result through IHostTextureReader against memcpy of the same bytes.

#include "TextureRows.h"

#include "RHI.h"
#include "RHIStaticStates.h"
#include "RHITestSupport.h"
#include "Vulkan/VulkanCommandBuffer.h"
#include "Vulkan/VulkanDevice.h"
#include "Vulkan/VulkanPipeline.h"
#include "Vulkan/VulkanQueue.h"
#include "Vulkan/VulkanResources.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace PivoraTest;

namespace
{
	constexpr uint32 Width = 1920;
	constexpr uint32 Height = 1080;
	// Four bytes per BGRA8 pixel: 1920 * 1080 * 4 = 8,294,400 bytes. Each benchmark counts this
	// once per iteration, so their byte rates compare directly. The cast comes first so that the
	// product is computed as size_t.
	constexpr size_t FrameBytes = size_t(Width) * Height * 4;

	// Serves for the source as well as the target, because the source gets its pattern by being
	// drawn into and so must be renderable too.
	FTexture2DRHIRef CreateTarget()
	{
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Green);
		return RHICreateTexture2D(Width, Height, uint8(PF_B8G8R8A8_UNORM), 1, 1, TexCreate_RenderTargetable,
		                          ERHIAccess::RTV, CreateInfo);
	}

	/** The RHI, its test shaders, a source with a pattern and a target, for the whole run. */
	struct FGpuFixture
	{
		FGpuFixture() : RHI(TEXT("-d3d11")), Source(CreateTarget()), Target(CreateTarget())
		{
			// The pattern comes from the coordinate shader alone, so no uniform buffer is bound.
			DrawQuad(FRHICommandListExecutor::GetImmediateCommandList(), Shaders, Shaders.CoordinateShader, Source,
			         nullptr, CreateQuad(0, 1, 0, 1));
			// Finishes the pattern draw here, so that its cost does not fall into the first
			// measured iteration.
			FRHICommandListExecutor::GetImmediateCommandList().SubmitCommandsAndFlushGPU();
		}

		// Declared first on purpose: members are built in declaration order and destroyed in
		// reverse, so the RHI exists before the shaders and textures are made and outlives them.
		FScopedRHI RHI;
		FTestShaders Shaders;
		FTexture2DRHIRef Source;
		FTexture2DRHIRef Target;
	};

	// Built on the first call, by whichever benchmark gets there first. Callers fetch it before
	// their timing loop, which keeps the set-up out of the results.
	FGpuFixture& Fixture()
	{
		static FGpuFixture Instance;
		return Instance;
	}

	void CopyThroughRHI(benchmark::State& State)
	{
		FGpuFixture& Gpu = Fixture();
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		for (auto _ : State)
		{
			FCopyParameters Parameters{{1.0f, 1.0f}, Gpu.Source, TStaticSamplerState<SF_Point>::GetRHI()};
			// Made anew in each iteration, so its creation is part of the measured cost, as the
			// constants buffer is in CopyOnBackend.
			FUniformBufferRHIRef Buffer = RHICreateUniformBuffer(&Parameters, CopyLayout(), UniformBuffer_SingleFrame);
			DrawQuad(RHICmdList, Gpu.Shaders, Gpu.Shaders.CopyShader, Gpu.Target, Buffer, CreateQuad(0, 1, 0, 1));
			// Without the flush an iteration would time only the recording of the draw, and the
			// work would pile up across iterations.
			RHICmdList.SubmitCommandsAndFlushGPU();
		}
		State.SetBytesProcessed(int64(State.iterations()) * int64(FrameBytes));
	}
	// Wall time, because the thread spends part of each iteration waiting for the GPU, which CPU
	// time would leave out.
	BENCHMARK(CopyThroughRHI)->Unit(benchmark::kMillisecond)->UseRealTime();

	// Shaders, pipeline, sampler, images and queue are made once before the loop. Buffers and the
	// command buffer are made per iteration, to match what the RHI path is charged for.
	void CopyOnBackend(benchmark::State& State)
	{
		const FShaderCodeWithBindings VertexCode = CompileHlsl(TestShaderSourceText(), "MainVS", false, {});
		const FShaderCodeWithBindings PixelCode = CompileHlsl(TestShaderSourceText(), "CopyPS", true, {});
		FVulkanPipelineDesc Desc;
		Desc.VertexWords.assign(VertexCode.Words.GetData(), VertexCode.Words.GetData() + VertexCode.Words.Num());
		Desc.PixelWords.assign(PixelCode.Words.GetData(), PixelCode.Words.GetData() + PixelCode.Words.Num());
		Desc.VertexEntryPoint = "MainVS";
		Desc.PixelEntryPoint = "CopyPS";
		// A vertex is 8 floats, 32 bytes: the position in bytes 0 to 15, the texture coordinate in
		// 16 to 23, and the last 8 bytes read by no attribute. Stride and offsets must follow the
		// layout of Quad below.
		Desc.Streams = {{0, 32, VK_VERTEX_INPUT_RATE_VERTEX}};
		Desc.Attributes = {{0, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 0}, {1, 0, VK_FORMAT_R32G32_SFLOAT, 16}};
		// Binding numbers equal their index in this list; the loop that fills the descriptor
		// writes relies on that.
		Desc.Bindings = {{0, VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
		                 {1, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
		                 {2, VK_DESCRIPTOR_TYPE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr}};
		Desc.Topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
		Desc.ColorFormats = {VK_FORMAT_B8G8R8A8_UNORM};
		const std::shared_ptr<FVulkanPipeline> Pipeline = FVulkanPipeline::Create(Desc);
		// Fields left at zero select nearest filtering, the counterpart of SF_Point in the RHI
		// path.
		VkSamplerCreateInfo SamplerInfo{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
		SamplerInfo.addressModeU = SamplerInfo.addressModeV = SamplerInfo.addressModeW =
		    VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
		const std::shared_ptr<FVulkanSampler> Sampler = FVulkanSampler::Create(SamplerInfo);
		const std::shared_ptr<FVulkanImage> Source =
		    FVulkanImage::Create(Width, Height, VK_FORMAT_B8G8R8A8_UNORM, EVulkanImageUsage::ColorTarget);
		const std::shared_ptr<FVulkanImage> Target =
		    FVulkanImage::Create(Width, Height, VK_FORMAT_B8G8R8A8_UNORM, EVulkanImageUsage::ColorTarget);
		FVulkanQueue Queue("BenchmarkQueue");
		// Strip order: the first three vertices form one triangle and the last three the other.
		// Texture v runs against y, so (-1, 1) samples (0, 0) and (1, -1) samples (1, 1).
		const float Quad[4][8] = {
		    {-1, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0, 0, 0}, {-1, -1, 1, 1, 0, 1, 0, 0}, {1, -1, 1, 1, 1, 1, 0, 0}};
		const float UVScale[2] = {1.0f, 1.0f};
		for (auto _ : State)
		{
			std::shared_ptr<FVulkanBuffer> Constants = FVulkanBuffer::Create(8, VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT);
			std::memcpy(Constants->GetMappedData(), UVScale, sizeof(UVScale));
			// 4 vertices of 32 bytes are 128, the size of Quad; a change to the vertex layout must
			// change this number too.
			std::shared_ptr<FVulkanBuffer> Vertices = FVulkanBuffer::Create(128, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT);
			std::memcpy(Vertices->GetMappedData(), Quad, sizeof(Quad));
			std::unique_ptr<FVulkanCommandBuffer> Commands = FVulkanCommandBuffer::Begin();
			VkCommandBuffer Handle = Commands->GetHandle();
			Commands->FullBarrier();
			VkRenderingAttachmentInfo Attachment{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
			Attachment.imageView = Target->GetView();
			// Target and source are both named in the general layout, so the loop records no
			// layout transitions itself.
			Attachment.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
			// The quad covers the whole target, so its old pixels need not be loaded.
			Attachment.loadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
			Attachment.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
			VkRenderingInfo Rendering{VK_STRUCTURE_TYPE_RENDERING_INFO};
			Rendering.renderArea = {{0, 0}, {Width, Height}};
			Rendering.layerCount = 1;
			Rendering.colorAttachmentCount = 1;
			Rendering.pColorAttachments = &Attachment;
			vkCmdBeginRendering(Handle, &Rendering);
			VulkanSetViewport(Handle, 0, 0, float(Width), float(Height), 0, 1);
			VkRect2D Scissor{{0, 0}, {Width, Height}};
			vkCmdSetScissor(Handle, 0, 1, &Scissor);
			vkCmdBindPipeline(Handle, VK_PIPELINE_BIND_POINT_GRAPHICS, Pipeline->GetHandle());
			VkDescriptorBufferInfo BufferInfo{Constants->GetHandle(), 0, VK_WHOLE_SIZE};
			VkDescriptorImageInfo ImageInfo{VK_NULL_HANDLE, Source->GetView(), VK_IMAGE_LAYOUT_GENERAL};
			VkDescriptorImageInfo SamplerDescriptor{Sampler->GetHandle(), VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
			VkWriteDescriptorSet Writes[3] = {{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET},
			                                  {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET},
			                                  {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET}};
			// dstSet stays null, since push descriptors go into the command buffer and ignore it.
			for (uint32 Index = 0; Index < 3; ++Index)
			{
				Writes[Index].dstBinding = Index;
				Writes[Index].descriptorCount = 1;
				Writes[Index].descriptorType = Desc.Bindings[Index].descriptorType;
			}
			Writes[0].pBufferInfo = &BufferInfo;
			Writes[1].pImageInfo = &ImageInfo;
			Writes[2].pImageInfo = &SamplerDescriptor;
			FVulkanDevice::Get().CmdPushDescriptorSet(Handle, VK_PIPELINE_BIND_POINT_GRAPHICS, Pipeline->GetLayout(), 0,
			                                          3, Writes);
			const VkBuffer VertexBuffer = Vertices->GetHandle();
			const VkDeviceSize Offset = 0;
			vkCmdBindVertexBuffers(Handle, 0, 1, &VertexBuffer, &Offset);
			vkCmdDraw(Handle, 4, 1, 0, 0);
			vkCmdEndRendering(Handle);
			Commands->FullBarrier();
			// The command buffer shares ownership of both buffers, since the recorded draw still
			// refers to them after submission.
			Commands->KeepAlive(Constants);
			Commands->KeepAlive(Vertices);
			// Ownership moves to the queue here, so neither Commands nor Handle may be used
			// afterwards.
			Queue.Execute(std::move(Commands));
			Queue.Flush();
		}
		State.SetBytesProcessed(int64(State.iterations()) * int64(FrameBytes));
	}
	BENCHMARK(CopyOnBackend)->Unit(benchmark::kMillisecond)->UseRealTime();

	void LibraryRead(benchmark::State& State)
	{
		FGpuFixture& Gpu = Fixture();
		IHostTextureReader* Reader = nullptr;
		// Queried once, outside the loop; the reference it returns is given back by Release after
		// the last read.
		static_cast<IUnknown*>(Gpu.Target->GetNativeResource())->QueryInterface(IID_PPV_ARGS(&Reader));
		std::vector<uint8> Destination(FrameBytes);
		for (auto _ : State)
		{
			HOST_TEXTURE_READ Read;
			Reader->BeginRead(&Read);
			// Copying must stay between BeginRead and EndRead, and both calls count towards the
			// measured time.
			PivoraBenchmark::CopyRows(Read, Destination.data(), Width);
			Reader->EndRead();
			benchmark::DoNotOptimize(Destination.data());
		}
		Reader->Release();
		State.SetBytesProcessed(int64(State.iterations()) * int64(FrameBytes));
	}
	BENCHMARK(LibraryRead)->Unit(benchmark::kMicrosecond);

	void MemcpyOfTheSameBytes(benchmark::State& State)
	{
		// Constructing the vectors writes all their bytes, so first-touch page faults happen
		// before the loop. The copy is one contiguous block, without the row handling of
		// LibraryRead.
		std::vector<uint8> Source(FrameBytes, 7);
		std::vector<uint8> Destination(FrameBytes);
		for (auto _ : State)
		{
			std::memcpy(Destination.data(), Source.data(), FrameBytes);
			benchmark::DoNotOptimize(Destination.data());
		}
		State.SetBytesProcessed(int64(State.iterations()) * int64(FrameBytes));
	}
	BENCHMARK(MemcpyOfTheSameBytes)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
