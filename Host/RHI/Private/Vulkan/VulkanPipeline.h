// Graphics pipelines of the Vulkan backend: shaders from SPIR-V words, fixed-function state, and the descriptor
// layout through which a draw binds its uniform buffers, textures and samplers.
#pragma once

#include "CoreMinimal.h"

#include <vulkan/vulkan.h>

#include <memory>
#include <string>
#include <vector>

/** Everything a graphics pipeline is made from. The render targets are bound with dynamic rendering, so only their
 * formats take part; viewport and scissor are set per draw. */
struct FVulkanPipelineDesc
{
	std::vector<uint32> VertexWords;
	std::vector<uint32> PixelWords;
	/** Entry points of the stages in their SPIR-V. */
	std::string VertexEntryPoint = "main";
	std::string PixelEntryPoint = "main";
	std::vector<VkVertexInputBindingDescription> Streams;
	std::vector<VkVertexInputAttributeDescription> Attributes;
	/** The resources of both stages, in descriptor set 0, bound per draw by pushing descriptors. */
	std::vector<VkDescriptorSetLayoutBinding> Bindings;
	VkPrimitiveTopology Topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
	VkPolygonMode FillMode = VK_POLYGON_MODE_FILL;
	VkCullModeFlags CullMode = VK_CULL_MODE_NONE;
	/** Direct3D's front faces are clockwise in the target, which the flipped viewport keeps. */
	VkFrontFace FrontFace = VK_FRONT_FACE_CLOCKWISE;
	VkPipelineColorBlendAttachmentState Blend{VK_FALSE,
	                                          VK_BLEND_FACTOR_ONE,
	                                          VK_BLEND_FACTOR_ZERO,
	                                          VK_BLEND_OP_ADD,
	                                          VK_BLEND_FACTOR_ONE,
	                                          VK_BLEND_FACTOR_ZERO,
	                                          VK_BLEND_OP_ADD,
	                                          VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT |
	                                              VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT};
	bool bDepthTest = false;
	bool bDepthWrite = false;
	VkCompareOp DepthCompare = VK_COMPARE_OP_ALWAYS;
	std::vector<VkFormat> ColorFormats;
	VkFormat DepthFormat = VK_FORMAT_UNDEFINED;
};

/** A graphics pipeline with its layout. */
class RHI_API FVulkanPipeline
{
public:
	/** A new pipeline; null (after logging why) when the device refuses the shaders or the state. */
	static std::shared_ptr<FVulkanPipeline> Create(const FVulkanPipelineDesc& Desc);
	~FVulkanPipeline();
	FVulkanPipeline(const FVulkanPipeline&) = delete;
	FVulkanPipeline& operator=(const FVulkanPipeline&) = delete;

	VkPipeline GetHandle() const { return Pipeline; }
	VkPipelineLayout GetLayout() const { return Layout; }

private:
	FVulkanPipeline() = default;

	VkDescriptorSetLayout SetLayout = VK_NULL_HANDLE;
	VkPipelineLayout Layout = VK_NULL_HANDLE;
	VkPipeline Pipeline = VK_NULL_HANDLE;
};

/** A sampler. */
class RHI_API FVulkanSampler
{
public:
	static std::shared_ptr<FVulkanSampler> Create(const VkSamplerCreateInfo& Info);
	~FVulkanSampler();
	FVulkanSampler(const FVulkanSampler&) = delete;
	FVulkanSampler& operator=(const FVulkanSampler&) = delete;

	VkSampler GetHandle() const { return Sampler; }

private:
	FVulkanSampler() = default;

	VkSampler Sampler = VK_NULL_HANDLE;
};
