// Recorded GPU work of the Vulkan backend: one command buffer with its own pool and the objects it uses.
#pragma once

#include "CoreMinimal.h"

#include <vulkan/vulkan.h>

#include <memory>
#include <vector>

/** A command buffer being recorded on one thread and then handed, whole, to a queue. It keeps every object it
 * references alive until the GPU has run it, so callers may drop their own references as soon as they have recorded
 * a command. Its pool is its own, so no other thread ever touches it. */
class RHI_API FVulkanCommandBuffer
{
public:
	/** A command buffer ready for recording; null (after logging why) when the device refuses one. */
	static std::unique_ptr<FVulkanCommandBuffer> Begin();
	~FVulkanCommandBuffer();
	FVulkanCommandBuffer(const FVulkanCommandBuffer&) = delete;
	FVulkanCommandBuffer& operator=(const FVulkanCommandBuffer&) = delete;

	VkCommandBuffer GetHandle() const { return Commands; }

	/** Keeps Object alive until this command buffer is destroyed after the GPU ran it. */
	void KeepAlive(std::shared_ptr<const void> Object) { KeptAlive.push_back(std::move(Object)); }

	/** Orders everything recorded so far before everything recorded after, for every kind of memory access. */
	void FullBarrier();

	/** Ends recording; false when the commands could not be recorded. */
	bool End();

private:
	FVulkanCommandBuffer() = default;

	VkCommandPool Pool = VK_NULL_HANDLE;
	VkCommandBuffer Commands = VK_NULL_HANDLE;
	std::vector<std::shared_ptr<const void>> KeptAlive;
};

/** Sets a viewport in Direct3D's convention: y grows downwards in the target while clip space has y up, which a
 * Vulkan viewport gives with a negative height from the bottom edge. Depth keeps its 0..1 range. */
RHI_API void VulkanSetViewport(VkCommandBuffer Commands, float X, float Y, float Width, float Height, float MinDepth,
                               float MaxDepth);
