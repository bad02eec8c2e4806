// The GPU device every renderer and Direct3D object of the host draws with: one Vulkan 1.3 instance, the first
// physical device, one graphics queue.
#pragma once

#include "CoreMinimal.h"

#include <vulkan/vulkan.h>

#include <functional>
#include <mutex>

RHI_API DECLARE_LOG_CATEGORY_EXTERN(LogVulkanRHI, Log, All);

/** The process's Vulkan device. Made on first use and kept for the life of the process; a machine without a Vulkan
 * 1.3 device stops the process with a message that says so. Thread-safe. */
class RHI_API FVulkanDevice
{
public:
	static FVulkanDevice& Get();

	VkDevice GetHandle() const { return Device; }
	VkPhysicalDevice GetPhysicalDevice() const { return PhysicalDevice; }
	const FString& GetDeviceName() const { return DeviceName; }
	/** The queue family of the one queue, for command pools. */
	uint32 GetQueueFamily() const { return QueueFamily; }

	/** Index of a memory type allowed by TypeBits that has every Required property; -1 when there is none. */
	int32 FindMemoryType(uint32 TypeBits, VkMemoryPropertyFlags Required) const;
	VkMemoryPropertyFlags GetMemoryTypeFlags(uint32 TypeIndex) const;

	/** Submits to the one Vulkan queue (submissions from several threads are serialised here). */
	VkResult Submit(const VkSubmitInfo& Info, VkFence Fence);

	/** Records a command buffer with Record, submits it and waits until the GPU has run it. */
	bool RunAndWait(const std::function<void(VkCommandBuffer)>& Record);

	/** The push-descriptor entry point, which binds descriptors without descriptor pools. */
	PFN_vkCmdPushDescriptorSetKHR CmdPushDescriptorSet = nullptr;

private:
	FVulkanDevice();
	FVulkanDevice(const FVulkanDevice&) = delete;
	FVulkanDevice& operator=(const FVulkanDevice&) = delete;

	/** Stops the process with a line naming the step that failed. */
	[[noreturn]] static void Fail(const FString& What);

	VkInstance Instance = VK_NULL_HANDLE;
	VkPhysicalDevice PhysicalDevice = VK_NULL_HANDLE;
	VkDevice Device = VK_NULL_HANDLE;
	VkQueue Queue = VK_NULL_HANDLE;
	uint32 QueueFamily = 0;
	VkPhysicalDeviceMemoryProperties MemoryProperties{};
	FString DeviceName;

	std::mutex QueueLock;
	std::mutex OneTimePoolLock;
	VkCommandPool OneTimePool = VK_NULL_HANDLE;
};

/** Checks a Vulkan result; a failure is logged at Error with the call's text. True on success. */
RHI_API bool VulkanSucceeded(VkResult Result, const char* Call);
#define VK_CHECKED(Call) VulkanSucceeded((Call), #Call)
