// pivora-host's timecode line: with LogTimecodeEvery=N in the [PivoraHost] section of the project's engine
// configuration, the engine timecode is logged on every frame whose number is a multiple of N.
#pragma once

#include "CoreMinimal.h"

namespace TimecodeLog
{
	/** Reads the interval from the configuration; none (0) when it is missing or not above zero. */
	void Configure();
	/** Logs "Engine timecode HH:MM:SS:FF at N/D fps" when Frame is a multiple of the interval. */
	void LogFrame(uint64 Frame);
} // namespace TimecodeLog
