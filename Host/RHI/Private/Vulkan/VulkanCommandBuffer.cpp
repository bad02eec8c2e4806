/*
 * Creates, synchronises and closes one-time command buffers, each with a private pool, and sets
 * flipped viewports. A buffer goes from Begin through recording to End before it is submitted, and
 * must not be destroyed until the GPU has finished with it.
 */
#include "VulkanCommandBuffer.h"

#include "VulkanDevice.h"

std::unique_ptr<FVulkanCommandBuffer> FVulkanCommandBuffer::Begin()
{
	FVulkanDevice& VulkanDevice = FVulkanDevice::Get();
	VkDevice Device = VulkanDevice.GetHandle();
	std::unique_ptr<FVulkanCommandBuffer> Result(new FVulkanCommandBuffer());
	VkCommandPoolCreateInfo PoolInfo{VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO};
	PoolInfo.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
	PoolInfo.queueFamilyIndex = VulkanDevice.GetQueueFamily();
	if (!VK_CHECKED(vkCreateCommandPool(Device, &PoolInfo, nullptr, &Result->Pool)))
	{
		// A failed create leaves the handle undefined, and the destructor still runs on Result.
		// Destroying a null pool is a no-op; the later failures return with a valid pool, which
		// the destructor frees.
		Result->Pool = VK_NULL_HANDLE;
		return nullptr;
	}
	VkCommandBufferAllocateInfo AllocateInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO};
	AllocateInfo.commandPool = Result->Pool;
	AllocateInfo.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
	AllocateInfo.commandBufferCount = 1;
	if (!VK_CHECKED(vkAllocateCommandBuffers(Device, &AllocateInfo, &Result->Commands)))
	{
		return nullptr;
	}
	VkCommandBufferBeginInfo BeginInfo{VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO};
	BeginInfo.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
	if (!VK_CHECKED(vkBeginCommandBuffer(Result->Commands, &BeginInfo)))
	{
		return nullptr;
	}
	return Result;
}

FVulkanCommandBuffer::~FVulkanCommandBuffer()
{
	// Destroying the pool frees its command buffer.
	vkDestroyCommandPool(FVulkanDevice::Get().GetHandle(), Pool, nullptr);
}

void FVulkanCommandBuffer::FullBarrier()
{
	VkMemoryBarrier Barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
	// Only writes need to be made available to later work; for earlier reads the ordering of the
	// stages is enough.
	Barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
	Barrier.dstAccessMask = VK_ACCESS_MEMORY_READ_BIT | VK_ACCESS_MEMORY_WRITE_BIT;
	vkCmdPipelineBarrier(Commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0, 1,
	                     &Barrier, 0, nullptr, 0, nullptr);
}

bool FVulkanCommandBuffer::End()
{
	return VK_CHECKED(vkEndCommandBuffer(Commands));
}

void VulkanSetViewport(VkCommandBuffer Commands, float X, float Y, float Width, float Height, float MinDepth,
                       float MaxDepth)
{
	// For Y 0 and Height 1080 the viewport starts at 1080 with height -1080, so clip y +1 lands on
	// row 0 and -1 on 1080.
	VkViewport Viewport{X, Y + Height, Width, -Height, MinDepth, MaxDepth};
	vkCmdSetViewport(Commands, 0, 1, &Viewport);
}
