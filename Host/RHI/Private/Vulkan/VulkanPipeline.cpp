/*
 * Builds graphics pipelines and samplers as shared objects that destroy their Vulkan handles with
 * the last reference. Create turns a description into a set layout, a pipeline layout, two
 * temporary shader modules and finally the pipeline. Each handle that must last is stored in the
 * result as soon as it is made, so an early return lets the destructor clean up what exists so
 * far. Whoever records a draw must hold a reference until the GPU has run it.
 */
#include "VulkanPipeline.h"

#include "VulkanDevice.h"

namespace
{
	VkShaderModule CreateModule(VkDevice Device, const std::vector<uint32>& Words)
	{
		VkShaderModuleCreateInfo Info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
		// Vulkan wants the size in bytes, not words: 300 words give 1200.
		Info.codeSize = Words.size() * sizeof(uint32);
		Info.pCode = Words.data();
		VkShaderModule Module = VK_NULL_HANDLE;
		return VK_CHECKED(vkCreateShaderModule(Device, &Info, nullptr, &Module)) ? Module : VK_NULL_HANDLE;
	}
} // namespace

std::shared_ptr<FVulkanPipeline> FVulkanPipeline::Create(const FVulkanPipelineDesc& Desc)
{
	if (Desc.VertexWords.empty() || Desc.PixelWords.empty())
	{
		UE_LOG(LogVulkanRHI, Error, TEXT("A graphics pipeline needs a vertex and a pixel shader"));
		return nullptr;
	}
	VkDevice Device = FVulkanDevice::Get().GetHandle();
	std::shared_ptr<FVulkanPipeline> Result(new FVulkanPipeline());

	VkDescriptorSetLayoutCreateInfo SetInfo{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
	// Marks the set for pushed descriptors, so it can't be allocated from a descriptor pool. The
	// bindings must match what draws push.
	SetInfo.flags = VK_DESCRIPTOR_SET_LAYOUT_CREATE_PUSH_DESCRIPTOR_BIT_KHR;
	SetInfo.bindingCount = uint32(Desc.Bindings.size());
	SetInfo.pBindings = Desc.Bindings.data();
	if (!VK_CHECKED(vkCreateDescriptorSetLayout(Device, &SetInfo, nullptr, &Result->SetLayout)))
	{
		Result->SetLayout = VK_NULL_HANDLE;
		return nullptr;
	}
	VkPipelineLayoutCreateInfo LayoutInfo{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
	// The layout has this one set and no push-constant ranges, so shaders must take all their
	// parameters through the bindings.
	LayoutInfo.setLayoutCount = 1;
	LayoutInfo.pSetLayouts = &Result->SetLayout;
	if (!VK_CHECKED(vkCreatePipelineLayout(Device, &LayoutInfo, nullptr, &Result->Layout)))
	{
		Result->Layout = VK_NULL_HANDLE;
		return nullptr;
	}

	const VkShaderModule VertexModule = CreateModule(Device, Desc.VertexWords);
	const VkShaderModule PixelModule = CreateModule(Device, Desc.PixelWords);
	// The create-info structs below hold pointers to locals and into Desc. These need to stay
	// valid only until vkCreateGraphicsPipelines returns.
	VkPipelineShaderStageCreateInfo Stages[2] = {{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO},
	                                             {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO}};
	Stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
	Stages[0].module = VertexModule;
	Stages[0].pName = Desc.VertexEntryPoint.c_str();
	Stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
	Stages[1].module = PixelModule;
	Stages[1].pName = Desc.PixelEntryPoint.c_str();

	VkPipelineVertexInputStateCreateInfo VertexInput{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
	VertexInput.vertexBindingDescriptionCount = uint32(Desc.Streams.size());
	VertexInput.pVertexBindingDescriptions = Desc.Streams.data();
	VertexInput.vertexAttributeDescriptionCount = uint32(Desc.Attributes.size());
	VertexInput.pVertexAttributeDescriptions = Desc.Attributes.data();
	VkPipelineInputAssemblyStateCreateInfo InputAssembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
	InputAssembly.topology = Desc.Topology;
	VkPipelineViewportStateCreateInfo ViewportState{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
	// Only the counts are fixed here. Both states are dynamic, so a draw must set one viewport and
	// one scissor first.
	ViewportState.viewportCount = 1;
	ViewportState.scissorCount = 1;
	VkPipelineRasterizationStateCreateInfo Rasterizer{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
	Rasterizer.polygonMode = Desc.FillMode;
	Rasterizer.cullMode = Desc.CullMode;
	Rasterizer.frontFace = Desc.FrontFace;
	// Zero, the value left by the initialiser, is not a valid width; other widths than 1 need a
	// device feature that is not enabled.
	Rasterizer.lineWidth = 1.0f;
	VkPipelineMultisampleStateCreateInfo Multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
	// Targets drawn to with this pipeline must be single-sampled too.
	Multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
	VkPipelineDepthStencilStateCreateInfo DepthStencil{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
	DepthStencil.depthTestEnable = Desc.bDepthTest ? VK_TRUE : VK_FALSE;
	DepthStencil.depthWriteEnable = Desc.bDepthWrite ? VK_TRUE : VK_FALSE;
	DepthStencil.depthCompareOp = Desc.DepthCompare;
	// Every colour target gets the same blend state. The count has to equal the number of colour
	// formats: three formats make three copies, and none gives a depth-only pipeline.
	std::vector<VkPipelineColorBlendAttachmentState> Blends(Desc.ColorFormats.size(), Desc.Blend);
	VkPipelineColorBlendStateCreateInfo Blend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
	Blend.attachmentCount = uint32(Blends.size());
	Blend.pAttachments = Blends.data();
	const VkDynamicState DynamicStates[] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
	VkPipelineDynamicStateCreateInfo Dynamic{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
	Dynamic.dynamicStateCount = 2;
	Dynamic.pDynamicStates = DynamicStates;
	VkPipelineRenderingCreateInfo Rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
	Rendering.colorAttachmentCount = uint32(Desc.ColorFormats.size());
	Rendering.pColorAttachmentFormats = Desc.ColorFormats.data();
	Rendering.depthAttachmentFormat = Desc.DepthFormat;

	VkGraphicsPipelineCreateInfo Info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
	// With dynamic rendering this struct takes the place of a render pass, which stays null. The
	// formats must match those of the attachments bound when drawing; an undefined depth format
	// means no depth attachment.
	Info.pNext = &Rendering;
	Info.stageCount = 2;
	Info.pStages = Stages;
	Info.pVertexInputState = &VertexInput;
	Info.pInputAssemblyState = &InputAssembly;
	Info.pViewportState = &ViewportState;
	Info.pRasterizationState = &Rasterizer;
	Info.pMultisampleState = &Multisample;
	Info.pDepthStencilState = &DepthStencil;
	Info.pColorBlendState = &Blend;
	Info.pDynamicState = &Dynamic;
	Info.layout = Result->Layout;
	const bool bCreated =
	    VertexModule && PixelModule &&
	    VK_CHECKED(vkCreateGraphicsPipelines(Device, VK_NULL_HANDLE, 1, &Info, nullptr, &Result->Pipeline));
	// The finished pipeline no longer needs its modules. They are destroyed on success and failure
	// alike, and a null one is ignored.
	vkDestroyShaderModule(Device, VertexModule, nullptr);
	vkDestroyShaderModule(Device, PixelModule, nullptr);
	if (!bCreated)
	{
		Result->Pipeline = VK_NULL_HANDLE;
		return nullptr;
	}
	return Result;
}

FVulkanPipeline::~FVulkanPipeline()
{
	// Handles go in reverse order of creation. Those still null after a failed Create are ignored
	// by Vulkan.
	VkDevice Device = FVulkanDevice::Get().GetHandle();
	vkDestroyPipeline(Device, Pipeline, nullptr);
	vkDestroyPipelineLayout(Device, Layout, nullptr);
	vkDestroyDescriptorSetLayout(Device, SetLayout, nullptr);
}

std::shared_ptr<FVulkanSampler> FVulkanSampler::Create(const VkSamplerCreateInfo& Info)
{
	std::shared_ptr<FVulkanSampler> Result(new FVulkanSampler());
	if (!VK_CHECKED(vkCreateSampler(FVulkanDevice::Get().GetHandle(), &Info, nullptr, &Result->Sampler)))
	{
		// The handle is undefined after a failure, and the destructor is about to pass it to
		// vkDestroySampler, which ignores null.
		Result->Sampler = VK_NULL_HANDLE;
		return nullptr;
	}
	return Result;
}

FVulkanSampler::~FVulkanSampler()
{
	vkDestroySampler(FVulkanDevice::Get().GetHandle(), Sampler, nullptr);
}
