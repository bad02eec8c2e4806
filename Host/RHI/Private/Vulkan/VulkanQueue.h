// A GPU timeline of the Vulkan backend: the work of one Direct3D-style command queue, run in order on its own thread.
#pragma once

#include "CoreMinimal.h"

#include "VulkanCommandBuffer.h"
#include "VulkanTimeline.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

/** A command queue with Direct3D 12's ordering: command buffers, fence signals and fence waits run in the order they
 * were queued. A wait for a value that nobody has signalled yet holds this queue's later work, and only this
 * queue's, until the value is reached; a single Vulkan queue cannot hold work that way without stalling every other
 * queue, so each queue has a thread that submits its work and waits for it. Thread-safe. */
class RHI_API FVulkanQueue
{
public:
	/** Starts the queue's thread, named ThreadName. */
	explicit FVulkanQueue(const char* ThreadName);
	/** Runs what is queued, gives up waits that are still unmet, and joins the thread. */
	~FVulkanQueue();
	FVulkanQueue(const FVulkanQueue&) = delete;
	FVulkanQueue& operator=(const FVulkanQueue&) = delete;

	/** Queues recorded work (ended by the queue). */
	void Execute(std::unique_ptr<FVulkanCommandBuffer> Commands);
	/** Queues a signal of Timeline to Value, reached once all work queued before it has run. */
	void Signal(std::shared_ptr<FVulkanTimeline> Timeline, uint64 Value);
	/** Queues a wait: work queued after it runs only once Timeline has reached Value. */
	void Wait(std::shared_ptr<FVulkanTimeline> Timeline, uint64 Value);
	/** Blocks until everything queued so far has run on the GPU. */
	void Flush();

private:
	struct FItem
	{
		std::unique_ptr<FVulkanCommandBuffer> Commands;
		std::shared_ptr<FVulkanTimeline> Timeline;
		uint64 Value = 0;
		bool bWait = false;
	};

	void Push(FItem Item);
	void Run();
	void RunItem(FItem& Item);

	std::mutex Lock;
	std::condition_variable WorkReady;
	std::condition_variable WorkDone;
	std::deque<FItem> Items;
	uint64 Queued = 0;
	uint64 Completed = 0;
	bool bStopping = false;
	std::thread Thread;
};
