// Stands in for the engine's shader compiling manager: shader jobs run on worker threads; while any job is queued or
// running the manager reports that it is compiling and how many jobs remain (any thread may ask). The host has no
// external compile jobs, so the remaining jobs are the outstanding ones. GShaderCompilingManager is null until
// InitializeShaderTypes, and stays valid for the rest of the process; at process exit the jobs not yet started are
// dropped and the running ones are waited for.
#pragma once

#include "CoreMinimal.h"
#include "ShaderCompilerCore.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

/** One job of the manager. */
class RENDERCORE_API FShaderCommonCompileJob
{
public:
	virtual ~FShaderCommonCompileJob() = default;

	/** Does the job's work, on a worker thread. */
	virtual void Execute() = 0;

	/** Whether the job has run (read it after FinishCompilation, or from the thread that ran it). */
	bool bFinalized = false;
	/** Whether its work succeeded. */
	bool bSucceeded = false;
};

/** A job that compiles one shader. */
class RENDERCORE_API FShaderCompileJob : public FShaderCommonCompileJob
{
public:
	void Execute() override;

	FShaderCompilerInput Input;
	FShaderCompilerOutput Output;
};

using FShaderCommonCompileJobPtr = TSharedRef<FShaderCommonCompileJob, ESPMode::ThreadSafe>;

class RENDERCORE_API FShaderCompilingManager
{
public:
	/** NumWorkers 0 chooses from the machine's cores (at least 1, at most 4). */
	explicit FShaderCompilingManager(int32 NumWorkers = 0);
	~FShaderCompilingManager();
	FShaderCompilingManager(const FShaderCompilingManager&) = delete;
	FShaderCompilingManager& operator=(const FShaderCompilingManager&) = delete;

	/** Whether any job is queued or running. */
	bool IsCompiling() const;
	/** The jobs queued or running. */
	int32 GetNumRemainingJobs() const;

	/** Queues jobs; workers take them in order. */
	void AddJobs(const TArray<FShaderCommonCompileJobPtr>& Jobs);
	/** Waits until the job has run. */
	void FinishCompilation(const FShaderCommonCompileJob& Job);
	/** Waits until every queued job has run. */
	void FinishAllCompilation();

private:
	void WorkerMain();

	mutable std::mutex Mutex;
	std::condition_variable WorkAvailable;
	std::condition_variable JobFinished;
	std::deque<FShaderCommonCompileJobPtr> Queue;
	int32 NumRunning = 0;
	bool bShuttingDown = false;
	std::vector<std::thread> Workers;
};

/** The process's shader compiling manager; null before InitializeShaderTypes. */
extern RENDERCORE_API FShaderCompilingManager* GShaderCompilingManager;

/**
 * Makes shaders ready to compile (game thread, once the modules of the PostConfigInit phase have mapped their shader
 * folders): maps "/Engine" to the host's shader folder when nothing maps it yet and creates GShaderCompilingManager.
 */
RENDERCORE_API void InitializeShaderTypes();

/** Queues a job for every global shader type not compiled or compiling yet (game thread). */
RENDERCORE_API void CompileGlobalShaderMap();
