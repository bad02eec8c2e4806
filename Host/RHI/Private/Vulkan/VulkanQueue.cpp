/*
 * Runs queued GPU work strictly in order on one worker thread. Execute, Signal and Wait each pack
 * an item that Push appends under Lock; Run takes items off the front and RunItem carries each one
 * out, blocking until it is finished or given up. Queued and Completed count items under the same
 * lock, and Flush compares them to learn when earlier work is done. Shutdown lets the thread drain
 * the list before it joins it.
 */
#include "VulkanQueue.h"

#include "VulkanDevice.h"

#include "HAL/PlatformTime.h"
#include "RHIFrameTimings.h"

#include <pthread.h>

#include <atomic>

namespace
{
	std::atomic<int32> RunningQueues{0};

	/** How long a queued wait sleeps before it looks again whether the queue is being shut down. */
	constexpr uint64 WaitSliceNanoseconds = 20'000'000;
} // namespace

FVulkanQueue::FVulkanQueue(const char* ThreadName)
{
	++RunningQueues;
	Thread = std::thread([this]() { Run(); });
	pthread_setname_np(Thread.native_handle(), ThreadName);
}

FVulkanQueue::~FVulkanQueue()
{
	Shutdown();
}

void FVulkanQueue::Shutdown()
{
	{
		std::lock_guard<std::mutex> Guard(Lock);
		// Set under Lock so that the thread cannot test its condition, miss the flag and then
		// sleep through the notification.
		bStopping = true;
	}
	WorkReady.notify_all();
	if (Thread.joinable())
	{
		Thread.join();
		--RunningQueues;
	}
}

int32 FVulkanQueue::GetRunningCount()
{
	return RunningQueues.load();
}

bool FVulkanQueue::Execute(std::unique_ptr<FVulkanCommandBuffer> Commands)
{
	FItem Item;
	Item.Commands = std::move(Commands);
	return Push(std::move(Item));
}

bool FVulkanQueue::Signal(std::shared_ptr<FVulkanTimeline> Timeline, uint64 Value)
{
	FItem Item;
	Item.Timeline = std::move(Timeline);
	Item.Value = Value;
	return Push(std::move(Item));
}

bool FVulkanQueue::Wait(std::shared_ptr<FVulkanTimeline> Timeline, uint64 Value)
{
	FItem Item;
	Item.Timeline = std::move(Timeline);
	Item.Value = Value;
	Item.bWait = true;
	return Push(std::move(Item));
}

void FVulkanQueue::Flush()
{
	std::unique_lock<std::mutex> Guard(Lock);
	// With Queued at 5 and Completed at 3 this waits for two more items; whatever is queued
	// afterwards does not prolong the wait.
	const uint64 Target = Queued;
	WorkDone.wait(Guard, [&]() { return Completed >= Target; });
}

bool FVulkanQueue::Push(FItem Item)
{
	{
		std::lock_guard<std::mutex> Guard(Lock);
		if (bStopping)
		{
			UE_LOG(LogVulkanRHI, Error, TEXT("Work was given to a queue after the RHI shut down; it is dropped"));
			return false;
		}
		Items.push_back(std::move(Item));
		++Queued;
	}
	WorkReady.notify_one();
	return true;
}

void FVulkanQueue::Run()
{
	std::unique_lock<std::mutex> Guard(Lock);
	for (;;)
	{
		WorkReady.wait(Guard, [&]() { return !Items.empty() || bStopping; });
		// Stopping alone does not end the loop: an empty list here means shutdown with nothing
		// left to run, so items queued before it still get their turn.
		if (Items.empty())
		{
			return;
		}
		FItem Item = std::move(Items.front());
		Items.pop_front();
		Guard.unlock();
		RunItem(Item);
		// Drops the item's command buffer or timeline outside the lock and before the item counts
		// as completed, so that Flush returns only after the queue has let go of it.
		Item = FItem();
		Guard.lock();
		++Completed;
		WorkDone.notify_all();
	}
}

void FVulkanQueue::RunItem(FItem& Item)
{
	if (Item.bWait)
	{
		while (!Item.Timeline->Wait(Item.Value, WaitSliceNanoseconds))
		{
			std::lock_guard<std::mutex> Guard(Lock);
			if (bStopping)
			{
				UE_LOG(LogVulkanRHI, Warning, TEXT("A queue shut down while waiting for fence value %llu"), Item.Value);
				return;
			}
		}
		return;
	}
	if (Item.Timeline)
	{
		Item.Timeline->Signal(Item.Value);
		return;
	}
	// Ending and submitting the command buffer is the RHI's work; from the submission to its completion is the GPU's.
	const uint32 SubmitStart = FPlatformTime::Cycles();
	// A failed step drops this item only; Run still counts it as completed, so Flush does not hang
	// on it.
	if (!Item.Commands->End())
	{
		return;
	}
	FVulkanDevice& Device = FVulkanDevice::Get();
	VkFenceCreateInfo FenceInfo{VK_STRUCTURE_TYPE_FENCE_CREATE_INFO};
	VkFence Done = VK_NULL_HANDLE;
	if (!VK_CHECKED(vkCreateFence(Device.GetHandle(), &FenceInfo, nullptr, &Done)))
	{
		return;
	}
	VkCommandBuffer Commands = Item.Commands->GetHandle();
	VkSubmitInfo SubmitInfo{VK_STRUCTURE_TYPE_SUBMIT_INFO};
	SubmitInfo.commandBufferCount = 1;
	SubmitInfo.pCommandBuffers = &Commands;
	if (VK_CHECKED(Device.Submit(SubmitInfo, Done)))
	{
		const uint32 Submitted = FPlatformTime::Cycles();
		RHIFrameTimings::AddRHICycles(Submitted - SubmitStart);
		VK_CHECKED(vkWaitForFences(Device.GetHandle(), 1, &Done, VK_TRUE, UINT64_MAX));
		RHIFrameTimings::AddGPUCycles(FPlatformTime::Cycles() - Submitted);
	}
	vkDestroyFence(Device.GetHandle(), Done, nullptr);
}
