// The monitor thread's run loop.

#include "PivoraMonitor.h"

#include "PVUCHelpers.h"
#include "PivoraLink.h"

#include "HAL/PlatformProcess.h"
#include "HAL/RunnableThread.h"
#include "ShaderCompiler.h"

#include <atomic>

namespace
{
	constexpr float PollSeconds = 1.0f;

	// The number of shader jobs the engine still has to compile, when it is compiling.
	bool GetShaderJobsRemaining(int32& OutJobs)
	{
		OutJobs = 0;
		// The game thread makes the manager while this thread may already run; read the pointer atomically.
		FShaderCompilingManager* const Manager =
		    std::atomic_ref<FShaderCompilingManager*>(GShaderCompilingManager).load();
		if (Manager == nullptr || !Manager->IsCompiling())
		{
			return false;
		}
		OutJobs = Manager->GetNumRemainingJobs();
		return true;
	}
} // namespace

FPivoraMonitorRunnable& FPivoraMonitorRunnable::Get()
{
	static FPivoraMonitorRunnable Monitor;
	return Monitor;
}

FPivoraMonitorRunnable::~FPivoraMonitorRunnable()
{
	delete Thread;
	Thread = nullptr;
}

uint32 FPivoraMonitorRunnable::Run()
{
	while (!bStopRequested)
	{
		int32 Jobs = 0;
		if (GetShaderJobsRemaining(Jobs))
		{
			SendStatus(FString::Printf(TEXT("Compiling %d Shaders"), Jobs));
			bStatusCleared = false;
		}
		else if (!bStatusCleared)
		{
			SendStatus(FString());
			bStatusCleared = true;
		}
		FPlatformProcess::Sleep(PollSeconds);
	}
	SendStatus(FString());
	bStatusCleared = true;
	return 0;
}

void FPivoraMonitorRunnable::Stop()
{
	bStopRequested = true;
}

void FPivoraMonitorRunnable::SendStatus(const FString& Text)
{
	PivoraLink::instance().setNewStatusMessage(PVUCHelpers::ToLibraryText(Text).GetData());
}
