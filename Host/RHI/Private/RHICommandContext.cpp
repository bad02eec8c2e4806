/*
 * Records draw commands into a Vulkan command buffer that is opened when first needed, translating
 * RHI state to Vulkan on the way. BeginRenderPass notes the size and formats of its targets; the
 * formats flow through ApplyCachedRenderTargets into the pipeline initializer and so into the
 * pipeline's cache key. Setters for streams and uniform buffers only store references, and
 * DrawPrimitive resolves them, giving up before it records anything if one is missing. The
 * expected order is begin pass, set pipeline, set uniform buffers, draw, end pass, submit. The
 * pipeline cache is shared by all contexts under a lock, while the other state belongs to one
 * context.
 */
#include "RHICommandContext.h"

#include "RHIPixelFormats.h"
#include "Vulkan/VulkanDevice.h"
#include "VulkanDynamicRHI.h"
#include "VulkanRHIResources.h"

/** One descriptor's resource, kept at a stable address while its write is pushed. */
struct FPushedDescriptor
{
	// Filled for a uniform buffer binding; textures and samplers fill Image instead, and the
	// unused one stays zeroed.
	VkDescriptorBufferInfo Buffer{};
	VkDescriptorImageInfo Image{};
};

namespace
{
	VkFormat VertexElementFormat(EVertexElementType Type)
	{
		switch (Type)
		{
		case VET_Float1:
			return VK_FORMAT_R32_SFLOAT;
		case VET_Float2:
			return VK_FORMAT_R32G32_SFLOAT;
		case VET_Float3:
			return VK_FORMAT_R32G32B32_SFLOAT;
		case VET_Float4:
			return VK_FORMAT_R32G32B32A32_SFLOAT;
		// Normals arrive in the shader as unsigned fractions, so a byte of 255 reads as 1.0 and 0
		// as 0.0; a signed range has to be unpacked there.
		case VET_PackedNormal:
		case VET_UByte4N:
			return VK_FORMAT_R8G8B8A8_UNORM;
		case VET_UByte4:
			return VK_FORMAT_R8G8B8A8_UINT;
		// Blue comes first in memory here, unlike VET_UByte4N, so the two types cannot share a
		// format.
		case VET_Color:
			return VK_FORMAT_B8G8R8A8_UNORM;
		default:
			return VK_FORMAT_UNDEFINED;
		}
	}

	VkBlendFactor BlendFactor(EBlendFactor Factor)
	{
		switch (Factor)
		{
		case BF_Zero:
			return VK_BLEND_FACTOR_ZERO;
		case BF_SourceColor:
			return VK_BLEND_FACTOR_SRC_COLOR;
		case BF_InverseSourceColor:
			return VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR;
		case BF_SourceAlpha:
			return VK_BLEND_FACTOR_SRC_ALPHA;
		case BF_InverseSourceAlpha:
			return VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
		case BF_DestAlpha:
			return VK_BLEND_FACTOR_DST_ALPHA;
		case BF_InverseDestAlpha:
			return VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA;
		case BF_DestColor:
			return VK_BLEND_FACTOR_DST_COLOR;
		case BF_InverseDestColor:
			return VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR;
		// BF_One lands here together with any factor not listed above.
		default:
			return VK_BLEND_FACTOR_ONE;
		}
	}

	VkBlendOp BlendOp(EBlendOperation Op)
	{
		switch (Op)
		{
		case BO_Subtract:
			return VK_BLEND_OP_SUBTRACT;
		case BO_Min:
			return VK_BLEND_OP_MIN;
		case BO_Max:
			return VK_BLEND_OP_MAX;
		case BO_ReverseSubtract:
			return VK_BLEND_OP_REVERSE_SUBTRACT;
		// BO_Add lands here together with any operation not listed above.
		default:
			return VK_BLEND_OP_ADD;
		}
	}

	VkCompareOp CompareOp(ECompareFunction Function)
	{
		switch (Function)
		{
		case CF_Less:
			return VK_COMPARE_OP_LESS;
		case CF_LessEqual:
			return VK_COMPARE_OP_LESS_OR_EQUAL;
		case CF_Greater:
			return VK_COMPARE_OP_GREATER;
		case CF_GreaterEqual:
			return VK_COMPARE_OP_GREATER_OR_EQUAL;
		case CF_Equal:
			return VK_COMPARE_OP_EQUAL;
		case CF_NotEqual:
			return VK_COMPARE_OP_NOT_EQUAL;
		case CF_Never:
			return VK_COMPARE_OP_NEVER;
		// CF_Always lands here, so an unlisted function lets every fragment pass.
		default:
			return VK_COMPARE_OP_ALWAYS;
		}
	}

	VkAttachmentLoadOp LoadOp(ERenderTargetLoadAction Action)
	{
		switch (Action)
		{
		case ERenderTargetLoadAction::ELoad:
			return VK_ATTACHMENT_LOAD_OP_LOAD;
		case ERenderTargetLoadAction::EClear:
			return VK_ATTACHMENT_LOAD_OP_CLEAR;
		// The old contents become undefined, so a pass that loads this way must write each pixel
		// it later relies on.
		default:
			return VK_ATTACHMENT_LOAD_OP_DONT_CARE;
		}
	}

	// Only ENoAction discards the result; each other action keeps what the pass wrote.
	VkAttachmentStoreOp StoreOp(ERenderTargetStoreAction Action)
	{
		return Action == ERenderTargetStoreAction::ENoAction ? VK_ATTACHMENT_STORE_OP_DONT_CARE
		                                                     : VK_ATTACHMENT_STORE_OP_STORE;
	}

	/** Vertices a draw of NumPrimitives primitives of Type reads; 0 for a type the host does not draw. */
	uint32 VertexCount(EPrimitiveType Type, uint32 NumPrimitives)
	{
		switch (Type)
		{
		case PT_TriangleList:
			return NumPrimitives * 3;
		// The first triangle takes three vertices and each further one adds a single vertex, so 4
		// primitives read 6 vertices.
		case PT_TriangleStrip:
			return NumPrimitives + 2;
		case PT_LineList:
			return NumPrimitives * 2;
		case PT_PointList:
			return NumPrimitives;
		// FindOrCreatePipeline asks for the count of one primitive and takes 0 as the sign of an
		// unsupported type, so a type added here also needs its case in Topology.
		default:
			return 0;
		}
	}

	VkPrimitiveTopology Topology(EPrimitiveType Type)
	{
		switch (Type)
		{
		case PT_TriangleStrip:
			return VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
		case PT_LineList:
			return VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
		case PT_PointList:
			return VK_PRIMITIVE_TOPOLOGY_POINT_LIST;
		// Serves PT_TriangleList; types without a vertex count are refused by FindOrCreatePipeline
		// before it asks for a topology.
		default:
			return VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
		}
	}

	// Appends one stage's bindings to the list both stages share. The number is the shader's own
	// binding plus the stage's base, for example 2 with a base of 16 gives 18. DrawPrimitive
	// computes the same sum for its writes, so the two must change together, and the bases must
	// keep the stages from claiming the same number in the one set.
	void AddBindings(const FVulkanShaderCode& Code, VkShaderStageFlags Stage,
	                 std::vector<VkDescriptorSetLayoutBinding>& OutBindings)
	{
		for (const FShaderCodeBinding& Binding : Code.Code.Bindings)
		{
			VkDescriptorSetLayoutBinding Layout{};
			Layout.binding = Binding.Binding + Code.BindingBase;
			Layout.descriptorCount = 1;
			Layout.stageFlags = Stage;
			Layout.descriptorType = Binding.Type == EShaderCodeBindingType::UniformBuffer
			                            ? VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER
			                        : Binding.Type == EShaderCodeBindingType::Texture ? VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE
			                                                                          : VK_DESCRIPTOR_TYPE_SAMPLER;
			OutBindings.push_back(Layout);
		}
	}
} // namespace

// Opens the command buffer on first use and returns the same one until Submit or ReleaseBindings
// gives it up. Callers test the result for null before recording.
FVulkanCommandBuffer* FRHICommandContext::Commands()
{
	if (!Recording)
	{
		Recording = FVulkanCommandBuffer::Begin();
	}
	return Recording.get();
}

void FRHICommandContext::BeginRenderPass(const FRHIRenderPassInfo& Info, const TCHAR* Name)
{
	checkf(!bInsideRenderPass, TEXT("Render pass '%s' begun inside another render pass"), Name ? Name : TEXT(""));
	FVulkanCommandBuffer* Buffer = Commands();
	if (!Buffer)
	{
		return;
	}
	std::vector<VkRenderingAttachmentInfo> Colors;
	TargetFormats.clear();
	// Zero stands for "no target seen yet", which lets NoteTarget take the first size as it is
	// instead of a minimum with 0.
	TargetWidth = 0;
	TargetHeight = 0;
	// Shrinks the pass to the area all targets share, because Vulkan requires the render area to
	// lie inside each attachment. A 1920x1080 color target with a 1024x1024 depth target gives
	// 1024x1024.
	auto NoteTarget = [this](const std::shared_ptr<FVulkanImage>& Image)
	{
		TargetWidth = TargetWidth ? FMath::Min(TargetWidth, Image->GetWidth()) : Image->GetWidth();
		TargetHeight = TargetHeight ? FMath::Min(TargetHeight, Image->GetHeight()) : Image->GetHeight();
	};
	for (const FRHIRenderPassInfo::FColorEntry& Entry : Info.ColorRenderTargets)
	{
		std::shared_ptr<FVulkanImage> Image = GetVulkanImage(Entry.RenderTarget);
		if (!Image)
		{
			// The first entry without an image ends the list, so color targets have to fill the
			// slots from 0 without gaps; one placed after a gap is not attached.
			break;
		}
		VkRenderingAttachmentInfo Attachment{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
		Attachment.imageView = Image->GetView();
		// Attachments use the general layout, the same one PushStageDescriptors names for sampled
		// textures, so an image can go from target to texture without a layout change.
		Attachment.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
		Attachment.loadOp = LoadOp(GetLoadAction(Entry.Action));
		Attachment.storeOp = StoreOp(GetStoreAction(Entry.Action));
		// Vulkan reads the clear value only when the load operation is a clear, so it can be
		// filled in for any action.
		const FLinearColor Clear = Entry.RenderTarget->GetClearColor();
		Attachment.clearValue.color = {{Clear.R, Clear.G, Clear.B, Clear.A}};
		Colors.push_back(Attachment);
		// Grows in step with Colors, so the index of a format is also the index of its attachment.
		// ApplyCachedRenderTargets depends on that order.
		TargetFormats.push_back(int32(Entry.RenderTarget->GetFormat()));
		NoteTarget(Image);
		// The recorded commands still refer to the image's view after the local pointer is gone.
		Buffer->KeepAlive(Image);
	}
	VkRenderingAttachmentInfo Depth{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
	std::shared_ptr<FVulkanImage> DepthImage = GetVulkanImage(Info.DepthStencilRenderTarget.DepthStencilTarget);
	// A pass without a depth target leaves this unknown, which makes FindOrCreatePipeline turn
	// depth testing and writing off.
	DepthFormat = PF_Unknown;
	if (DepthImage)
	{
		const ERenderTargetActions Actions = GetDepthActions(Info.DepthStencilRenderTarget.Action);
		Depth.imageView = DepthImage->GetView();
		Depth.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
		Depth.loadOp = LoadOp(GetLoadAction(Actions));
		Depth.storeOp = StoreOp(GetStoreAction(Actions));
		const FClearValueBinding& Clear = Info.DepthStencilRenderTarget.DepthStencilTarget->GetClearBinding();
		// A target whose clear binding is not a depth-stencil one clears to depth 0.0; the stencil
		// value is 0 in both cases.
		Depth.clearValue.depthStencil = {
		    Clear.ColorBinding == EClearBinding::EDepthStencilBound ? Clear.Value.DSValue.Depth : 0.0f, 0};
		DepthFormat = int32(Info.DepthStencilRenderTarget.DepthStencilTarget->GetFormat());
		NoteTarget(DepthImage);
		Buffer->KeepAlive(DepthImage);
	}
	if (TargetWidth == 0)
	{
		UE_LOG(LogRHI, Error, TEXT("Render pass '%s' has no render target of the host"), Name ? Name : TEXT(""));
		return;
	}

	// Makes earlier writes visible to this pass. It has to come before vkCmdBeginRendering, as
	// Vulkan restricts barriers once rendering has begun.
	Buffer->FullBarrier();
	VkRenderingInfo Rendering{VK_STRUCTURE_TYPE_RENDERING_INFO};
	Rendering.renderArea = {{0, 0}, {TargetWidth, TargetHeight}};
	Rendering.layerCount = 1;
	Rendering.colorAttachmentCount = uint32(Colors.size());
	Rendering.pColorAttachments = Colors.data();
	Rendering.pDepthAttachment = DepthImage ? &Depth : nullptr;
	vkCmdBeginRendering(Buffer->GetHandle(), &Rendering);
	bInsideRenderPass = true;
	// Each pass starts with the viewport and scissor covering the whole shared area, so nothing
	// carries over from the previous pass. The disabled scissor reads TargetWidth and
	// TargetHeight, which must be final by now.
	SetViewport(0.0f, 0.0f, 0.0f, float(TargetWidth), float(TargetHeight), 1.0f);
	SetScissorRect(false, 0, 0, 0, 0);
}

void FRHICommandContext::EndRenderPass()
{
	checkf(bInsideRenderPass, TEXT("EndRenderPass outside a render pass"));
	// Recording can be used without a test: the flag is set only after a buffer was obtained,
	// Submit refuses to give it up inside a pass, and ReleaseBindings resets both together.
	vkCmdEndRendering(Recording->GetHandle());
	// Transitions recorded inside the pass take effect here: everything the pass wrote is visible to what follows.
	Recording->FullBarrier();
	bInsideRenderPass = false;
}

// Copies the formats of the latest pass into the initializer. Slots past the last target are set
// to PF_Unknown so that no stale format survives: with two targets, slots 0 and 1 are filled and
// the rest cleared. The formats outlive EndRenderPass and change with the next BeginRenderPass or
// ReleaseBindings.
void FRHICommandContext::ApplyCachedRenderTargets(FGraphicsPipelineStateInitializer& Initializer) const
{
	Initializer.RenderTargetsEnabled = uint32(TargetFormats.size());
	for (uint32 Index = 0; Index < MaxSimultaneousRenderTargets; ++Index)
	{
		Initializer.RenderTargetFormats[Index] =
		    Index < TargetFormats.size() ? EPixelFormat(TargetFormats[Index]) : PF_Unknown;
	}
	Initializer.DepthStencilTargetFormat = EPixelFormat(DepthFormat);
}

// The cache is created on first use and never deleted, so no destructor touches Vulkan objects
// during static teardown; ReleasePipelines empties it instead.
FRHICommandContext::FPipelineCache& FRHICommandContext::Pipelines()
{
	static FPipelineCache* Cache = new FPipelineCache();
	return *Cache;
}

// Clearing destroys the entries that contexts point at through CurrentPipeline, so a context must
// set a pipeline again before it draws.
void FRHICommandContext::ReleasePipelines()
{
	FPipelineCache& Cache = Pipelines();
	std::lock_guard<std::mutex> Guard(Cache.Lock);
	Cache.Entries.clear();
}

// Returns the cached pipeline for this state or builds one, and null if the state is incomplete or
// creation fails. The result points into a std::map, whose nodes do not move on insertion, so
// callers may keep it after the lock is released, until ReleasePipelines. The lock is also held
// while building, so two threads asking for the same state do not build it twice, but others wait
// meanwhile.
FRHICommandContext::FPipelineEntry*
FRHICommandContext::FindOrCreatePipeline(const FGraphicsPipelineStateInitializer& Initializer)
{
	const FBoundShaderStateInput& Shaders = Initializer.BoundShaderState;
	// Only the enabled formats enter the key, so leftovers in the other slots do not produce
	// duplicate pipelines. RenderTargetsEnabled must not exceed the array's length.
	std::vector<int32> Formats(Initializer.RenderTargetFormats,
	                           Initializer.RenderTargetFormats + Initializer.RenderTargetsEnabled);
	// Objects are compared by address, not by content: two blend states with equal settings lead
	// to two pipelines.
	FPipelineKey Key{Shaders.VertexDeclarationRHI,
	                 Shaders.VertexShaderRHI,
	                 Shaders.PixelShaderRHI,
	                 Initializer.BlendState,
	                 Initializer.RasterizerState,
	                 Initializer.DepthStencilState,
	                 int32(Initializer.PrimitiveType),
	                 Formats,
	                 int32(Initializer.DepthStencilTargetFormat)};
	FPipelineCache& Cache = Pipelines();
	std::lock_guard<std::mutex> Guard(Cache.Lock);
	auto Found = Cache.Entries.find(Key);
	if (Found != Cache.Entries.end())
	{
		return &Found->second;
	}

	const FVulkanVertexShader* VertexShader = static_cast<const FVulkanVertexShader*>(Shaders.VertexShaderRHI);
	const FVulkanPixelShader* PixelShader = static_cast<const FVulkanPixelShader*>(Shaders.PixelShaderRHI);
	// Checked only after a cache miss, since an entry can exist only for a state that passed.
	// Failures are not stored, so the same state is examined and logged again next time.
	if (!VertexShader || !PixelShader || !Shaders.VertexDeclarationRHI || !Initializer.BlendState ||
	    !Initializer.RasterizerState || !Initializer.DepthStencilState ||
	    VertexCount(Initializer.PrimitiveType, 1) == 0)
	{
		UE_LOG(LogRHI, Error,
		       TEXT("SetGraphicsPipelineState: the pipeline needs a vertex declaration, both shaders, "
		            "the three states and a primitive type the host draws"));
		return nullptr;
	}
	FVulkanPipelineDesc Desc;
	Desc.VertexWords = VertexShader->Code.Words;
	Desc.PixelWords = PixelShader->Code.Words;
	Desc.VertexEntryPoint = TCHAR_TO_UTF8(*VertexShader->Code.Code.EntryPoint);
	Desc.PixelEntryPoint = TCHAR_TO_UTF8(*PixelShader->Code.Code.EntryPoint);
	for (const FVertexElement& Element : Shaders.VertexDeclarationRHI->GetElements())
	{
		// Vulkan wants one description per stream, however many elements read it. Position at
		// offset 0 and normal at offset 12 of stream 0 give one stream and two attributes. The
		// first element seen sets the stream's stride and input rate, so the others of that stream
		// must agree with it.
		bool bKnownStream = false;
		for (const VkVertexInputBindingDescription& Stream : Desc.Streams)
		{
			bKnownStream |= Stream.binding == Element.StreamIndex;
		}
		if (!bKnownStream)
		{
			Desc.Streams.push_back(
			    {Element.StreamIndex, Element.Stride,
			     Element.bUseInstanceIndex ? VK_VERTEX_INPUT_RATE_INSTANCE : VK_VERTEX_INPUT_RATE_VERTEX});
		}
		Desc.Attributes.push_back(
		    {Element.AttributeIndex, Element.StreamIndex, VertexElementFormat(Element.Type), Element.Offset});
	}
	AddBindings(VertexShader->Code, VK_SHADER_STAGE_VERTEX_BIT, Desc.Bindings);
	AddBindings(PixelShader->Code, VK_SHADER_STAGE_FRAGMENT_BIT, Desc.Bindings);
	Desc.Topology = Topology(Initializer.PrimitiveType);

	const FRasterizerStateInitializerRHI& Rasterizer = Initializer.RasterizerState->Initializer;
	Desc.FillMode = Rasterizer.FillMode == FM_Solid       ? VK_POLYGON_MODE_FILL
	                : Rasterizer.FillMode == FM_Wireframe ? VK_POLYGON_MODE_LINE
	                                                      : VK_POLYGON_MODE_POINT;
	// Front faces are clockwise; CM_CW culls clockwise triangles, CM_CCW counter-clockwise ones.
	Desc.CullMode = Rasterizer.CullMode == CM_CW    ? VK_CULL_MODE_FRONT_BIT
	                : Rasterizer.CullMode == CM_CCW ? VK_CULL_MODE_BACK_BIT
	                                                : VK_CULL_MODE_NONE;
	const FBlendStateInitializerRHI::FRenderTarget& Blend = Initializer.BlendState->Initializer.RenderTarget;
	// Source times one plus destination times zero is a plain overwrite, so blending is switched
	// off for it. Both halves must match: an opaque color equation whose alpha factors differ
	// still needs blending.
	Desc.Blend.blendEnable =
	    !(Blend.ColorBlendOp == BO_Add && Blend.ColorSrcBlend == BF_One && Blend.ColorDestBlend == BF_Zero &&
	      Blend.AlphaBlendOp == BO_Add && Blend.AlphaSrcBlend == BF_One && Blend.AlphaDestBlend == BF_Zero);
	Desc.Blend.colorBlendOp = BlendOp(Blend.ColorBlendOp);
	Desc.Blend.srcColorBlendFactor = BlendFactor(Blend.ColorSrcBlend);
	Desc.Blend.dstColorBlendFactor = BlendFactor(Blend.ColorDestBlend);
	Desc.Blend.alphaBlendOp = BlendOp(Blend.AlphaBlendOp);
	Desc.Blend.srcAlphaBlendFactor = BlendFactor(Blend.AlphaSrcBlend);
	Desc.Blend.dstAlphaBlendFactor = BlendFactor(Blend.AlphaDestBlend);
	// The mask is passed on bit by bit, so it must use Vulkan's values: red 1, green 2, blue 4,
	// alpha 8.
	Desc.Blend.colorWriteMask = VkColorComponentFlags(Blend.ColorWriteMask);
	const FDepthStencilStateInitializerRHI& DepthStencil = Initializer.DepthStencilState->Initializer;
	const bool bHasDepth = Initializer.DepthStencilTargetFormat != PF_Unknown;
	// Vulkan writes depth only while the depth test is enabled. CF_Always with writes therefore
	// keeps the test on, and CF_Always without writes turns it off, since it could neither reject
	// nor store anything.
	Desc.bDepthTest = bHasDepth && (DepthStencil.DepthTest != CF_Always || DepthStencil.bEnableDepthWrite);
	Desc.bDepthWrite = bHasDepth && DepthStencil.bEnableDepthWrite;
	Desc.DepthCompare = CompareOp(DepthStencil.DepthTest);
	for (int32 Format : Formats)
	{
		Desc.ColorFormats.push_back(VulkanFormatOfPixelFormat(EPixelFormat(Format)));
	}
	// PF_Unknown becomes VK_FORMAT_UNDEFINED, which is how Vulkan is told that there is no depth
	// attachment.
	Desc.DepthFormat = VulkanFormatOfPixelFormat(Initializer.DepthStencilTargetFormat);

	std::shared_ptr<FVulkanPipeline> Pipeline = FVulkanPipeline::Create(Desc);
	if (!Pipeline)
	{
		return nullptr;
	}
	FPipelineEntry Entry{Pipeline,
	                     Shaders.VertexDeclarationRHI,
	                     Shaders.VertexShaderRHI,
	                     Shaders.PixelShaderRHI,
	                     Initializer.BlendState,
	                     Initializer.RasterizerState,
	                     Initializer.DepthStencilState};
	// The lock has been held since the lookup, so the key is still absent and the emplace inserts.
	return &Cache.Entries.emplace(Key, std::move(Entry)).first->second;
}

// Drops the uniform buffers of both stages, so they must be set after the pipeline and again after
// each change of it. Vertex streams stay bound. A failed lookup leaves CurrentPipeline null, and
// draws are then skipped with a log entry instead of using the previous pipeline.
void FRHICommandContext::SetGraphicsPipelineState(const FGraphicsPipelineStateInitializer& Initializer)
{
	CurrentPipeline = FindOrCreatePipeline(Initializer);
	CurrentState = Initializer;
	VertexUniformBuffers.Reset();
	PixelUniformBuffers.Reset();
}

// Takes corners while the Vulkan helper takes an origin and a size: MinX 100 and MaxX 740 become a
// width of 640. The depth range is passed on as it is.
void FRHICommandContext::SetViewport(float MinX, float MinY, float MinZ, float MaxX, float MaxY, float MaxZ)
{
	if (FVulkanCommandBuffer* Buffer = Commands())
	{
		VulkanSetViewport(Buffer->GetHandle(), MinX, MinY, MaxX - MinX, MaxY - MinY, MinZ, MaxZ);
	}
}

void FRHICommandContext::SetScissorRect(bool bEnable, uint32 MinX, uint32 MinY, uint32 MaxX, uint32 MaxY)
{
	FVulkanCommandBuffer* Buffer = Commands();
	if (!Buffer)
	{
		return;
	}
	// With the scissor disabled the four arguments are ignored and the whole area of the current
	// pass is used.
	VkRect2D Scissor{{0, 0}, {TargetWidth, TargetHeight}};
	if (bEnable)
	{
		// An inverted rectangle becomes an empty one. Without the test, MinX 50 and MaxX 20 would
		// wrap to a width of 4294967266.
		Scissor = {{int32(MinX), int32(MinY)}, {MaxX > MinX ? MaxX - MinX : 0, MaxY > MinY ? MaxY - MinY : 0}};
	}
	vkCmdSetScissor(Buffer->GetHandle(), 0, 1, &Scissor);
}

// Holds a reference to the buffer until the slot is set again or ReleaseBindings runs. A null
// buffer is accepted here; DrawPrimitive complains only if the pipeline's declaration reads that
// stream.
void FRHICommandContext::SetStreamSource(uint32 StreamIndex, FRHIVertexBuffer* VertexBuffer, uint32 Offset)
{
	check(StreamIndex < uint32(MaxVertexElementCount));
	Streams[StreamIndex] = VertexBuffer;
	StreamOffsets[StreamIndex] = Offset;
}

void FRHICommandContext::SetShaderUniformBuffer(FRHIGraphicsShader* Shader, FRHIUniformBuffer* UniformBuffer)
{
	// A null buffer leaves the earlier binding in place; it does not unbind.
	if (!UniformBuffer)
	{
		return;
	}
	// Whatever is not a pixel shader counts as the vertex stage.
	TArray<TRefCountPtr<FRHIUniformBuffer>>& Bound =
	    dynamic_cast<FRHIPixelShader*>(Shader) ? PixelUniformBuffers : VertexUniformBuffers;
	// A stage holds at most one buffer per layout name, the name by which PushStageDescriptors
	// looks it up. Setting a second one with the same name replaces the first.
	for (TRefCountPtr<FRHIUniformBuffer>& Existing : Bound)
	{
		if (Existing->GetLayout().Name == UniformBuffer->GetLayout().Name)
		{
			Existing = UniformBuffer;
			return;
		}
	}
	Bound.Add(UniformBuffer);
}

// Gathers the resources for one stage, one entry per shader binding and in the same order; the
// push itself is recorded by DrawPrimitive, which walks the bindings again and relies on that
// order. Returns false at the first binding without a resource, leaving the entries gathered so
// far in the output.
bool FRHICommandContext::PushStageDescriptors(const FVulkanShaderCode& Code,
                                              const TArray<TRefCountPtr<FRHIUniformBuffer>>& UniformBuffers,
                                              VkShaderStageFlags Stage, std::vector<FPushedDescriptor>& OutDescriptors)
{
	for (const FShaderCodeBinding& Binding : Code.Code.Bindings)
	{
		const FVulkanUniformBuffer* UniformBuffer = nullptr;
		for (const TRefCountPtr<FRHIUniformBuffer>& Bound : UniformBuffers)
		{
			if (Bound->GetLayout().Name == Binding.UniformBufferName)
			{
				UniformBuffer = static_cast<const FVulkanUniformBuffer*>(Bound.GetReference());
			}
		}
		FPushedDescriptor Descriptor;
		bool bBound = false;
		if (UniformBuffer && Binding.Type == EShaderCodeBindingType::UniformBuffer && UniformBuffer->GetConstants())
		{
			Descriptor.Buffer = {UniformBuffer->GetConstants()->GetHandle(), 0, VK_WHOLE_SIZE};
			Recording->KeepAlive(UniformBuffer->GetConstants());
			bBound = true;
		}
		else if (UniformBuffer && Binding.Type == EShaderCodeBindingType::Texture)
		{
			// Textures and samplers are not bound on their own: they are members of a uniform
			// buffer and are found by member name.
			if (std::shared_ptr<FVulkanImage> Image =
			        GetVulkanImage(static_cast<FRHITexture*>(UniformBuffer->FindResource(Binding.MemberName))))
			{
				Descriptor.Image = {VK_NULL_HANDLE, Image->GetView(), VK_IMAGE_LAYOUT_GENERAL};
				Recording->KeepAlive(Image);
				bBound = true;
			}
		}
		else if (UniformBuffer && Binding.Type == EShaderCodeBindingType::Sampler)
		{
			const FVulkanSamplerState* Sampler =
			    static_cast<const FVulkanSamplerState*>(UniformBuffer->FindResource(Binding.MemberName));
			if (Sampler && Sampler->GetSampler())
			{
				// Samplers and images are separate descriptors here, so this one carries no view
				// and its layout has no meaning.
				Descriptor.Image = {Sampler->GetSampler()->GetHandle(), VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED};
				Recording->KeepAlive(Sampler->GetSampler());
				bBound = true;
			}
		}
		if (!bBound)
		{
			UE_LOG(LogRHI, Error, TEXT("Draw skipped: nothing is bound to '%s%s%s' (binding %u)"),
			       *Binding.UniformBufferName, Binding.MemberName.IsEmpty() ? TEXT("") : TEXT("."), *Binding.MemberName,
			       Binding.Binding);
			return false;
		}
		OutDescriptors.push_back(Descriptor);
	}
	return true;
}

// Resolves all descriptors and vertex buffers before the first Vulkan command, so a skipped draw
// leaves no half-bound state in the command buffer.
void FRHICommandContext::DrawPrimitive(uint32 BaseVertexIndex, uint32 NumPrimitives, uint32 NumInstances)
{
	checkf(bInsideRenderPass, TEXT("DrawPrimitive outside a render pass"));
	if (!CurrentPipeline || !Recording)
	{
		UE_LOG(LogRHI, Error, TEXT("Draw skipped: no usable graphics pipeline is set"));
		return;
	}
	// The casts rest on FindOrCreatePipeline, which refuses null shaders and uses the same
	// concrete types.
	const FVulkanShaderCode& VertexCode =
	    static_cast<FVulkanVertexShader*>(CurrentPipeline->VertexShader.GetReference())->Code;
	const FVulkanShaderCode& PixelCode =
	    static_cast<FVulkanPixelShader*>(CurrentPipeline->PixelShader.GetReference())->Code;
	std::vector<FPushedDescriptor> Descriptors;
	Descriptors.reserve(VertexCode.Code.Bindings.Num() + PixelCode.Code.Bindings.Num());
	if (!PushStageDescriptors(VertexCode, VertexUniformBuffers, VK_SHADER_STAGE_VERTEX_BIT, Descriptors) ||
	    !PushStageDescriptors(PixelCode, PixelUniformBuffers, VK_SHADER_STAGE_FRAGMENT_BIT, Descriptors))
	{
		return;
	}

	std::vector<VkBuffer> Buffers;
	std::vector<VkDeviceSize> Offsets;
	std::vector<uint32> Bindings;
	for (const FVertexElement& Element : CurrentPipeline->Declaration->GetElements())
	{
		// Several elements may read one stream, which needs binding only once.
		if (std::find(Bindings.begin(), Bindings.end(), Element.StreamIndex) != Bindings.end())
		{
			continue;
		}
		std::shared_ptr<FVulkanBuffer> Buffer =
		    Streams[Element.StreamIndex]
		        ? static_cast<FVulkanVertexBuffer*>(Streams[Element.StreamIndex].GetReference())->GetBuffer()
		        : nullptr;
		if (!Buffer)
		{
			UE_LOG(LogRHI, Error, TEXT("Draw skipped: no vertex buffer in stream %u"), uint32(Element.StreamIndex));
			return;
		}
		Recording->KeepAlive(Buffer);
		Bindings.push_back(Element.StreamIndex);
		Buffers.push_back(Buffer->GetHandle());
		Offsets.push_back(StreamOffsets[Element.StreamIndex]);
	}

	VkCommandBuffer Handle = Recording->GetHandle();
	Recording->KeepAlive(CurrentPipeline->Pipeline);
	vkCmdBindPipeline(Handle, VK_PIPELINE_BIND_POINT_GRAPHICS, CurrentPipeline->Pipeline->GetHandle());
	std::vector<VkWriteDescriptorSet> Writes;
	// Runs on across both stages, matching the order in which they were gathered: with two vertex
	// bindings, the first pixel binding uses entry 2.
	size_t DescriptorIndex = 0;
	for (const FVulkanShaderCode* Code : {&VertexCode, &PixelCode})
	{
		for (const FShaderCodeBinding& Binding : Code->Code.Bindings)
		{
			// Must be a reference, because the write keeps the address of this entry until the
			// push below; a local copy would be gone by then. Descriptors must not grow from here
			// on.
			FPushedDescriptor& Descriptor = Descriptors[DescriptorIndex++];
			VkWriteDescriptorSet Write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
			Write.dstBinding = Binding.Binding + Code->BindingBase;
			Write.descriptorCount = 1;
			if (Binding.Type == EShaderCodeBindingType::UniformBuffer)
			{
				Write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
				Write.pBufferInfo = &Descriptor.Buffer;
			}
			else
			{
				Write.descriptorType = Binding.Type == EShaderCodeBindingType::Texture
				                           ? VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE
				                           : VK_DESCRIPTOR_TYPE_SAMPLER;
				Write.pImageInfo = &Descriptor.Image;
			}
			Writes.push_back(Write);
		}
	}
	// Vulkan does not allow a push with zero writes, which shaders without bindings would cause.
	if (!Writes.empty())
	{
		FVulkanDevice::Get().CmdPushDescriptorSet(Handle, VK_PIPELINE_BIND_POINT_GRAPHICS,
		                                          CurrentPipeline->Pipeline->GetLayout(), 0, uint32(Writes.size()),
		                                          Writes.data());
	}
	// Streams are bound one by one because their numbers may have gaps, such as 0 and 3, while one
	// Vulkan call covers only consecutive bindings.
	for (size_t Index = 0; Index < Bindings.size(); ++Index)
	{
		vkCmdBindVertexBuffers(Handle, Bindings[Index], 1, &Buffers[Index], &Offsets[Index]);
	}
	// An instance count of 0 is drawn as 1. Two primitives of a triangle list read 6 vertices,
	// starting at BaseVertexIndex.
	vkCmdDraw(Handle, VertexCount(CurrentState.PrimitiveType, NumPrimitives), FMath::Max(NumInstances, 1u),
	          BaseVertexIndex, 0);
}

// Takes no resource or state: one full barrier stands in for any transition. It may open a command
// buffer just to hold that barrier.
void FRHICommandContext::Transition()
{
	// Inside a render pass the pass's end orders its writes before what follows.
	if (!bInsideRenderPass)
	{
		if (FVulkanCommandBuffer* Buffer = Commands())
		{
			Buffer->FullBarrier();
		}
	}
}

// Gives the command buffer away, and does nothing if none was opened. Refusing inside a pass
// leaves the recording untouched, so it can still go out after EndRenderPass. The next buffer
// needs no state from this one, as draws bind their pipeline, descriptors and streams anew and
// each pass sets its viewport and scissor.
void FRHICommandContext::Submit()
{
	if (bInsideRenderPass)
	{
		UE_LOG(LogRHI, Warning, TEXT("Commands are not submitted inside a render pass"));
		return;
	}
	if (Recording)
	{
		FVulkanDynamicRHI::Get().GetGraphicsQueue()->Execute(std::move(Recording));
	}
}

// Call Submit first, since finished but unsubmitted commands are dropped as well. An open pass
// needs no vkCmdEndRendering because its command buffer goes with it.
void FRHICommandContext::ReleaseBindings()
{
	Recording.reset();
	bInsideRenderPass = false;
	TargetWidth = 0;
	TargetHeight = 0;
	TargetFormats.clear();
	DepthFormat = PF_Unknown;
	CurrentPipeline = nullptr;
	CurrentState = FGraphicsPipelineStateInitializer();
	VertexUniformBuffers.Empty();
	PixelUniformBuffers.Empty();
	for (uint32 Index = 0; Index < MaxVertexElementCount; ++Index)
	{
		Streams[Index].SafeRelease();
		StreamOffsets[Index] = 0;
	}
}
