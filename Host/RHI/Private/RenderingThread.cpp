/*
 * Runs render commands in order on one dedicated thread, or at once on the caller when that thread
 * is not running or is itself the caller. Under one mutex the queue numbers commands as they are
 * pushed and counts them as they finish, so a fence or flush is just a number that the finished
 * count must reach. A started thread must be stopped before the process exits, because destroying
 * a joinable std::thread terminates the program.
 */
#include "RenderingThread.h"

#include "HAL/PlatformTLS.h"
#include "HAL/PlatformTime.h"
#include "RHIFrameTimings.h"
#include "Stats/Stats.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <pthread.h>

bool GIsThreadedRendering = false;

namespace
{
	/** The rendering thread and the queue of commands it runs, in order. */
	class FRenderCommandQueue
	{
	public:
		void Start()
		{
			std::unique_lock<std::mutex> Guard(Lock);
			if (Thread.joinable())
			{
				return;
			}
			bStopRequested = false;
			bThreadStarted = false;
			Thread = std::thread([this]() { Run(); });
			pthread_setname_np(Thread.native_handle(), "RenderThread");
			// Run needs Lock before it can set bThreadStarted, and this wait releases it. Both
			// thread ids are therefore set before bRunning lets other threads queue commands.
			WorkDone.wait(Guard, [&]() { return bThreadStarted; });
			bRunning = true;
			GIsThreadedRendering = true;
		}

		void Stop()
		{
			{
				std::lock_guard<std::mutex> Guard(Lock);
				if (!Thread.joinable())
				{
					return;
				}
				bStopRequested = true;
			}
			WorkReady.notify_all();
			// Lock must be free here, since Run needs it to see the request. Run returns only when
			// the queue is empty, so commands already queued still execute before the join ends.
			Thread.join();
			std::lock_guard<std::mutex> Guard(Lock);
			Thread = std::thread();
			RenderThreadId = std::thread::id();
			GRenderThreadId = 0;
			bRunning = false;
			GIsThreadedRendering = false;
		}

		bool IsRunning() const { return bRunning; }

		bool IsRenderThread() const { return bRunning && std::this_thread::get_id() == RenderThreadId.load(); }

		/** Queues a command; answers its sequence number. */
		uint64 Push(std::unique_ptr<FRenderCommand> Command)
		{
			uint64 Sequence;
			{
				std::lock_guard<std::mutex> Guard(Lock);
				Commands.push_back(std::move(Command));
				// Counting under the same lock as the push keeps numbers in queue order. The first
				// command gets 1, which leaves 0 to mean that there is nothing to wait for.
				Sequence = ++Enqueued;
			}
			WorkReady.notify_one();
			return Sequence;
		}

		/** Sequence number of the last command queued so far. */
		uint64 LastEnqueued() const
		{
			std::lock_guard<std::mutex> Guard(Lock);
			return Enqueued;
		}

		bool HasExecuted(uint64 Sequence) const
		{
			std::lock_guard<std::mutex> Guard(Lock);
			return Executed >= Sequence;
		}

		void WaitFor(uint64 Sequence) const
		{
			std::unique_lock<std::mutex> Guard(Lock);
			WorkDone.wait(Guard, [&]() { return Executed >= Sequence || !Thread.joinable(); });
		}

	private:
		void Run()
		{
			std::unique_lock<std::mutex> Guard(Lock);
			RenderThreadId = std::this_thread::get_id();
			GRenderThreadId = FPlatformTLS::GetCurrentThreadId();
			bThreadStarted = true;
			WorkDone.notify_all();
			for (;;)
			{
				WorkReady.wait(Guard, [&]() { return !Commands.empty() || bStopRequested; });
				if (Commands.empty())
				{
					return;
				}
				std::unique_ptr<FRenderCommand> Command = std::move(Commands.front());
				Commands.pop_front();
				Guard.unlock();
				// The rendering thread's busy time: running commands, less the waits inside them.
				const uint32 Start = FPlatformTime::Cycles();
				const uint32 IdleBefore = FThreadIdleStats::Get().Waits;
				Command->Execute(FRHICommandListExecutor::GetImmediateCommandList());
				// The command is destroyed before it is counted, so a waiter resumes only after
				// its destructor has run.
				Command.reset();
				const uint32 Idle = FThreadIdleStats::Get().Waits - IdleBefore;
				const uint32 Elapsed = FPlatformTime::Cycles() - Start;
				// The values are unsigned: 1000 cycles with 300 idle add 700, but 1000 with 1010
				// idle must add 0 instead of wrapping round.
				RHIFrameTimings::AddRenderingThreadCycles(Elapsed > Idle ? Elapsed - Idle : 0);
				Guard.lock();
				++Executed;
				WorkDone.notify_all();
			}
		}

		mutable std::mutex Lock;
		std::condition_variable WorkReady;
		mutable std::condition_variable WorkDone;
		std::deque<std::unique_ptr<FRenderCommand>> Commands;
		uint64 Enqueued = 0;
		uint64 Executed = 0;
		bool bStopRequested = false;
		bool bThreadStarted = false;
		std::thread Thread;
		std::atomic<std::thread::id> RenderThreadId;
		std::atomic<bool> bRunning{false};
	};

	FRenderCommandQueue& Queue()
	{
		static FRenderCommandQueue Instance;
		return Instance;
	}
} // namespace

void StartRenderingThread()
{
	Queue().Start();
}

void StopRenderingThread()
{
	Queue().Stop();
}

bool IsInActualRenderingThread()
{
	return Queue().IsRenderThread();
}

/** Commands run at once on the calling thread while rendering is not threaded, and on the rendering thread itself. */
static bool RunsCommandsInline()
{
	return !Queue().IsRunning() || Queue().IsRenderThread();
}

void EnqueueRenderCommand(std::unique_ptr<FRenderCommand> Command)
{
	if (RunsCommandsInline())
	{
		Command->Execute(FRHICommandListExecutor::GetImmediateCommandList());
		return;
	}
	Queue().Push(std::move(Command));
}

void FlushRenderingCommands()
{
	if (RunsCommandsInline())
	{
		// On the rendering thread a wait would never end, because the running command is counted
		// only after it returns.
		return;
	}
	Queue().WaitFor(Queue().LastEnqueued());
}

void FRenderCommandFence::BeginFence()
{
	Sequence = RunsCommandsInline() ? 0 : Queue().LastEnqueued();
}

bool FRenderCommandFence::IsFenceComplete() const
{
	return Sequence == 0 || !Queue().IsRunning() || Queue().HasExecuted(Sequence);
}

void FRenderCommandFence::Wait() const
{
	if (!IsFenceComplete())
	{
		Queue().WaitFor(Sequence);
	}
}

void FFrameEndSync::Sync(bool bAllowOneFrameThreadLag)
{
	Fence[EventIndex].BeginFence();
	if (bAllowOneFrameThreadLag)
	{
		// With lag allowed, the wait moves to the other fence, begun one frame earlier. If this
		// frame's fence holds 10 and the previous one 7, the caller waits for command 7 only;
		// without lag it waits for 10.
		EventIndex = (EventIndex + 1) % 2;
	}
	Fence[EventIndex].Wait();
}
