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
	/** Shuts the queue down. */
	~FVulkanQueue();
	FVulkanQueue(const FVulkanQueue&) = delete;
	FVulkanQueue& operator=(const FVulkanQueue&) = delete;

	/** Queues recorded work (ended by the queue). False, after logging, once the queue has shut down. */
	bool Execute(std::unique_ptr<FVulkanCommandBuffer> Commands);
	/** Queues a signal of Timeline to Value, reached once all work queued before it has run. False, after logging,
	 * once the queue has shut down. */
	bool Signal(std::shared_ptr<FVulkanTimeline> Timeline, uint64 Value);
	/** Queues a wait: work queued after it runs only once Timeline has reached Value. False, after logging, once the
	 * queue has shut down. */
	bool Wait(std::shared_ptr<FVulkanTimeline> Timeline, uint64 Value);
	/** Blocks until everything queued so far has run on the GPU. */
	void Flush();
	/** Runs what is queued, gives up waits that are still unmet and joins the thread; later work is refused. The
	 * RHI calls it when it shuts down, so the thread ends then even if native objects still hold the queue. */
	void Shutdown();

	/** How many queue threads run now (a queue's thread ends at Shutdown, even while the queue object is held). */
	static int32 GetRunningCount();

private:
	struct FItem
	{
		std::unique_ptr<FVulkanCommandBuffer> Commands;
		std::shared_ptr<FVulkanTimeline> Timeline;
		uint64 Value = 0;
		bool bWait = false;
	};

	bool Push(FItem Item);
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
