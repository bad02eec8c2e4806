// Timeline semaphores of the Vulkan backend: a 64-bit value that only grows, signalled and awaited from any thread.
#pragma once

#include "CoreMinimal.h"

#include <vulkan/vulkan.h>

#include <memory>
#include <mutex>

/** One timeline semaphore. Thread-safe. */
class RHI_API FVulkanTimeline
{
public:
	/** A new timeline at InitialValue; null (after logging why) when the device refuses one. */
	static std::shared_ptr<FVulkanTimeline> Create(uint64 InitialValue);
	~FVulkanTimeline();
	FVulkanTimeline(const FVulkanTimeline&) = delete;
	FVulkanTimeline& operator=(const FVulkanTimeline&) = delete;

	VkSemaphore GetHandle() const { return Semaphore; }

	/** The value reached so far. */
	uint64 GetValue() const;

	/** Raises the value to Value from the CPU; a value not above the current one leaves it as it is, since a
	 * timeline never goes back. */
	void Signal(uint64 Value);

	/** Blocks until the value is at least Value or TimeoutNanoseconds pass; true when the value was reached. */
	bool Wait(uint64 Value, uint64 TimeoutNanoseconds) const;

private:
	FVulkanTimeline() = default;

	VkSemaphore Semaphore = VK_NULL_HANDLE;
	/** Serialises CPU signals, so that a signal never goes below a concurrent one. */
	std::mutex SignalLock;
};
