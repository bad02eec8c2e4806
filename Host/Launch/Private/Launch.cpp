#include "LaunchEngineLoop.h"

#include "ErrorLineWatch.h"
#include "LaunchCommandLine.h"
#include "HAL/PlatformMisc.h"
#include "Misc/OutputDeviceRedirector.h"

#include <atomic>
#include <csignal>
#include <cstdio>

#include <unistd.h>

namespace
{
	/** Interrupt and termination signals received; the first asks the loop to exit, a second ends the process at once.
	 */
	volatile std::sig_atomic_t GExitSignals = 0;

	static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler raises the exit request");

	void HandleExitSignal(int Signal)
	{
		if (GExitSignals > 0)
		{
			_exit(128 + Signal);
		}
		GExitSignals = Signal;
		// Raised at once, so that a wait inside a frame that polls it (the plugin's wait for a server that has
		// paused) ends too; the loop says why before the next frame.
		GIsRequestingExit.store(true);
	}

	/** A failed check or a fatal log line has reported itself and flushed the log before it aborts: the program ends
	 * with the exit code of an error the run cannot recover from. */
	void HandleAbort(int)
	{
		_exit(1);
	}

	void InstallSignalHandlers()
	{
		struct sigaction Action = {};
		Action.sa_handler = &HandleExitSignal;
		sigemptyset(&Action.sa_mask);
		sigaction(SIGINT, &Action, nullptr);
		sigaction(SIGTERM, &Action, nullptr);
		Action.sa_handler = &HandleAbort;
		sigaction(SIGABRT, &Action, nullptr);
	}

	/** The exit code of a run that started: the code an exit was requested with (FPlatformMisc::RequestExitWithStatus),
	 * at least 1 when -ExitOnError saw an Error line, else 0. */
	int32 RunFrames(const TCHAR* CmdLine, const FErrorLineWatch* ErrorWatch)
	{
		const int32 FrameLimit = LaunchCommandLine::GetFrameLimit(CmdLine);
		int32 FramesRun = 0;
		for (;;)
		{
			if (GExitSignals != 0)
			{
				UE_LOG(LogCore, Log, TEXT("Engine exit requested (reason: %s)"),
				       GExitSignals == SIGINT ? TEXT("SIGINT") : TEXT("SIGTERM"));
				break;
			}
			if (IsEngineExitRequested())
			{
				break;
			}
			if (ErrorWatch && ErrorWatch->HasSeenError())
			{
				RequestEngineExit(TEXT("An Error line was logged and -ExitOnError is set"));
				break;
			}
			if (FrameLimit >= 0 && FramesRun >= FrameLimit)
			{
				RequestEngineExit(TEXT("Frame limit reached"));
				break;
			}
			GEngineLoop.Tick();
			++FramesRun;
		}
		GEngineLoop.Exit();
		const int32 ErrorLineCode = ErrorWatch && ErrorWatch->HasSeenError() ? 1 : 0;
		return FMath::Max(ErrorLineCode, int32(FPlatformMisc::GetRequestedExitStatus()));
	}
} // namespace

int32 GuardedMain(const TCHAR* CmdLine)
{
	if (LaunchCommandLine::IsHelpRequested(CmdLine))
	{
		std::printf("%s\n", TCHAR_TO_UTF8(GetLaunchUsage()));
		return 0;
	}
	InstallSignalHandlers();

	// Added before anything logs and removed with every other device when the log is torn down.
	FErrorLineWatch ErrorWatch;
	const bool bExitOnError = LaunchCommandLine::IsExitOnErrorRequested(CmdLine);
	if (bExitOnError)
	{
		GLog->AddOutputDevice(&ErrorWatch);
	}

	const int32 PreInitResult = GEngineLoop.PreInit(CmdLine);
	if (PreInitResult != 0)
	{
		if (PreInitResult == 2)
		{
			// The synopsis, the usage's first line, and where the rest is.
			const FString Usage = GetLaunchUsage();
			FString Synopsis = Usage;
			Usage.Split(TEXT("\n"), &Synopsis, nullptr);
			std::fprintf(stderr, "%s\nRun pivora-host -help for what each switch does.\n", TCHAR_TO_UTF8(*Synopsis));
		}
		GEngineLoop.ExitAfterFailedPreInit();
		return PreInitResult;
	}
	const int32 InitResult = GEngineLoop.Init();
	if (InitResult != 0)
	{
		GEngineLoop.Exit();
		return InitResult;
	}
	return RunFrames(CmdLine, bExitOnError ? &ErrorWatch : nullptr);
}
