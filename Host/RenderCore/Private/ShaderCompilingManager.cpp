/*
 * Runs shader compile jobs on a small pool of worker threads. AddJobs queues jobs, each worker
 * takes one at a time, runs it without the lock and marks it finalized, and the Finish functions
 * block until that has happened. One mutex guards the queue, the running count, the shutdown flag
 * and the finalized marks.
 */
#include "ShaderCompiler.h"

#include "Misc/Paths.h"
#include "ShaderCore.h"

#include <atomic>

FShaderCompilingManager* GShaderCompilingManager = nullptr;

void FShaderCompileJob::Execute()
{
	CompileShader(Input, Output);
	bSucceeded = Output.bSucceeded;
}

FShaderCompilingManager::FShaderCompilingManager(int32 NumWorkers)
{
	if (NumWorkers <= 0)
	{
		// Leaves one hardware thread free: 8 threads give 7, capped to 4. An unknown count is
		// reported as 0, which gives -1 and is raised to 1.
		NumWorkers = FMath::Clamp(static_cast<int32>(std::thread::hardware_concurrency()) - 1, 1, 4);
	}
	for (int32 Index = 0; Index < NumWorkers; ++Index)
	{
		Workers.emplace_back([this] { WorkerMain(); });
	}
}

FShaderCompilingManager::~FShaderCompilingManager()
{
	{
		// Jobs still queued are dropped, while a job already running is completed before its
		// worker can be joined.
		std::lock_guard<std::mutex> Lock(Mutex);
		bShuttingDown = true;
		Queue.clear();
	}
	WorkAvailable.notify_all();
	for (std::thread& Worker : Workers)
	{
		Worker.join();
	}
	if (GShaderCompilingManager == this)
	{
		GShaderCompilingManager = nullptr;
	}
}

bool FShaderCompilingManager::IsCompiling() const
{
	return GetNumRemainingJobs() > 0;
}

int32 FShaderCompilingManager::GetNumRemainingJobs() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return static_cast<int32>(Queue.size()) + NumRunning;
}

void FShaderCompilingManager::AddJobs(const TArray<FShaderCommonCompileJobPtr>& Jobs)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		for (const FShaderCommonCompileJobPtr& Job : Jobs)
		{
			Queue.push_back(Job);
		}
	}
	WorkAvailable.notify_all();
}

void FShaderCompilingManager::FinishCompilation(const FShaderCommonCompileJob& Job)
{
	std::unique_lock<std::mutex> Lock(Mutex);
	JobFinished.wait(Lock, [&] { return Job.bFinalized || bShuttingDown; });
}

void FShaderCompilingManager::FinishAllCompilation()
{
	std::unique_lock<std::mutex> Lock(Mutex);
	JobFinished.wait(Lock, [&] { return (Queue.empty() && NumRunning == 0) || bShuttingDown; });
}

void FShaderCompilingManager::WorkerMain()
{
	std::unique_lock<std::mutex> Lock(Mutex);
	for (;;)
	{
		WorkAvailable.wait(Lock, [&] { return bShuttingDown || !Queue.empty(); });
		// The wait ends with an empty queue only on shutdown, so this is the worker's exit.
		if (Queue.empty())
		{
			return;
		}
		FShaderCommonCompileJobPtr Job = Queue.front();
		Queue.pop_front();
		// Counted under the same lock as the removal, so a job is always seen as either queued or
		// running and the remaining count does not dip in between.
		++NumRunning;
		Lock.unlock();
		Job->Execute();
		Lock.lock();
		// Set under the lock that waiters hold while testing it, so the wakeup cannot be missed
		// and the job's output is visible to them.
		Job->bFinalized = true;
		--NumRunning;
		JobFinished.notify_all();
	}
}

void InitializeShaderTypes()
{
	check(IsInGameThread());
	if (!AllShaderSourceDirectoryMappings().Contains(TEXT("/Engine")))
	{
		AddShaderSourceDirectoryMapping(TEXT("/Engine"),
		                                FPaths::Combine(FPaths::EngineDir(), TEXT("RenderCore/Shaders")));
	}
	if (!GShaderCompilingManager)
	{
		// Built on the first call only; as a static it is destroyed at program exit, which joins
		// the workers.
		static FShaderCompilingManager Manager;
		// Published atomically: a thread started before this point (a plugin's monitor) may already look for it.
		std::atomic_ref<FShaderCompilingManager*>(GShaderCompilingManager).store(&Manager);
	}
}
