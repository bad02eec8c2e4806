/*
 * Wraps a Vulkan timeline semaphore whose counter is raised from the CPU and awaited with a
 * timeout; SignalLock covers only the raising, so waits never hold up a signal.
 */
#include "VulkanTimeline.h"

#include "VulkanDevice.h"

std::shared_ptr<FVulkanTimeline> FVulkanTimeline::Create(uint64 InitialValue)
{
	std::shared_ptr<FVulkanTimeline> Result(new FVulkanTimeline());
	VkSemaphoreTypeCreateInfo TypeInfo{VK_STRUCTURE_TYPE_SEMAPHORE_TYPE_CREATE_INFO};
	TypeInfo.semaphoreType = VK_SEMAPHORE_TYPE_TIMELINE;
	TypeInfo.initialValue = InitialValue;
	VkSemaphoreCreateInfo Info{VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO};
	Info.pNext = &TypeInfo;
	if (!VK_CHECKED(vkCreateSemaphore(FVulkanDevice::Get().GetHandle(), &Info, nullptr, &Result->Semaphore)))
	{
		Result->Semaphore = VK_NULL_HANDLE;
		return nullptr;
	}
	return Result;
}

FVulkanTimeline::~FVulkanTimeline()
{
	vkDestroySemaphore(FVulkanDevice::Get().GetHandle(), Semaphore, nullptr);
}

uint64 FVulkanTimeline::GetValue() const
{
	uint64 Value = 0;
	VK_CHECKED(vkGetSemaphoreCounterValue(FVulkanDevice::Get().GetHandle(), Semaphore, &Value));
	return Value;
}

void FVulkanTimeline::Signal(uint64 Value)
{
	// Reading the counter and raising it must be one step, since Vulkan demands a value above the
	// current one: if 7 landed between the check and the signal of 6, that signal would be
	// invalid.
	std::lock_guard<std::mutex> Guard(SignalLock);
	if (Value <= GetValue())
	{
		return;
	}
	VkSemaphoreSignalInfo Info{VK_STRUCTURE_TYPE_SEMAPHORE_SIGNAL_INFO};
	Info.semaphore = Semaphore;
	Info.value = Value;
	VK_CHECKED(vkSignalSemaphore(FVulkanDevice::Get().GetHandle(), &Info));
}

bool FVulkanTimeline::Wait(uint64 Value, uint64 TimeoutNanoseconds) const
{
	VkSemaphoreWaitInfo Info{VK_STRUCTURE_TYPE_SEMAPHORE_WAIT_INFO};
	Info.semaphoreCount = 1;
	Info.pSemaphores = &Semaphore;
	Info.pValues = &Value;
	// A timeout comes back as VK_TIMEOUT, which is not an error code, so the result is compared
	// with VK_SUCCESS itself; errors answer false too.
	return vkWaitSemaphores(FVulkanDevice::Get().GetHandle(), &Info, TimeoutNanoseconds) == VK_SUCCESS;
}
