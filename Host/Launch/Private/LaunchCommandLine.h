// Host-only: the switches of pivora-host's command line that the launcher itself checks before the engine starts.
#pragma once

#include "CoreMinimal.h"

namespace LaunchCommandLine
{
	/** True when an argument is -help, --help or -? (help in any letter case): the usage is printed and nothing runs.
	 */
	bool IsHelpRequested(const TCHAR* CmdLine);

	/**
	 * Checks every numeric switch of the host (-frames=N from 0, -WriteFramesEvery=N from 1): a value must be a whole
	 * number from the switch's smallest value to 2147483647.
	 * Each bad value is logged as an error naming the switch and the value; false when there was one.
	 */
	bool CheckNumericSwitches(const TCHAR* CmdLine);

	/** The frames to run (-frames=N), or -1 to run until exit is requested. Call after CheckNumericSwitches passed. */
	int32 GetFrameLimit(const TCHAR* CmdLine);

	/** True with -ExitOnError: any Error line ends the run with exit code 1 after its frame. */
	bool IsExitOnErrorRequested(const TCHAR* CmdLine);
} // namespace LaunchCommandLine
