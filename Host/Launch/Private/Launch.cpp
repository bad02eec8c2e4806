#include "LaunchEngineLoop.h"

#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Parse.h"

#include <csignal>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace
{
	/** Interrupt and termination signals received; the first asks the loop to exit, a second ends the process at once.
	 */
	volatile std::sig_atomic_t GExitSignals = 0;

	void HandleExitSignal(int Signal)
	{
		if (GExitSignals > 0)
		{
			_exit(128 + Signal);
		}
		GExitSignals = Signal;
	}

	void InstallExitSignalHandlers()
	{
		struct sigaction Action = {};
		Action.sa_handler = &HandleExitSignal;
		sigemptyset(&Action.sa_mask);
		sigaction(SIGINT, &Action, nullptr);
		sigaction(SIGTERM, &Action, nullptr);
	}

	void PrintUsage()
	{
		std::fprintf(stderr, "%s\n", TCHAR_TO_UTF8(GetLaunchUsage()));
	}
} // namespace

const TCHAR* GetLaunchUsage()
{
	return TEXT("Usage: pivora-host <Project.uproject> [/Game/Maps/Map] -game [-frames=N] [-abslog=FILE] "
	            "[-machine=DIR] [-d3d11|-d3d12] [-ViewportText=FILE]");
}

int32 GuardedMain(const TCHAR* CmdLine)
{
	InstallExitSignalHandlers();

	const int32 PreInitResult = GEngineLoop.PreInit(CmdLine);
	if (PreInitResult != 0)
	{
		if (PreInitResult == 2)
		{
			PrintUsage();
		}
		GLog->TearDown();
		return PreInitResult;
	}
	const int32 InitResult = GEngineLoop.Init();
	if (InitResult != 0)
	{
		GEngineLoop.Exit();
		return InitResult;
	}

	int32 FrameLimit = -1;
	FParse::Value(CmdLine, TEXT("frames="), FrameLimit);
	int32 FramesRun = 0;
	while (!IsEngineExitRequested())
	{
		if (GExitSignals != 0)
		{
			RequestEngineExit(GExitSignals == SIGINT ? TEXT("SIGINT") : TEXT("SIGTERM"));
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
	return 0;
}
