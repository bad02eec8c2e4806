// Stands in for the engine's FApp: the project name, the benchmarking and fixed time step switches (the engine loop
// sets them from -benchmark and -UseFixedTimeStep), the fixed step's length, the frame's current, last, delta and
// idle times (set by the engine loop), and the engine timecode with its frame rate (set each frame by the engine from
// its timecode provider; 00:00:00:00 at 60 frames a second until then).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/FrameRate.h"
#include "Misc/Timecode.h"

class CORE_API FApp
{
public:
	static const TCHAR* GetProjectName();
	static void SetProjectName(const TCHAR* InProjectName);
	static const TCHAR* GetName() { return GetProjectName(); }

	static bool UseFixedTimeStep();
	static void SetUseFixedTimeStep(bool bVal);
	static double GetFixedDeltaTime();
	static void SetFixedDeltaTime(double Seconds);

	static double GetDeltaTime();
	static void SetDeltaTime(double Seconds);
	static double GetCurrentTime();
	static void SetCurrentTime(double Seconds);
	static double GetLastTime();
	/** Makes the last time the current time. */
	static void UpdateLastTime();
	static double GetIdleTime();
	static void SetIdleTime(double Seconds);
	static double GetIdleTimeOvershoot();
	static void SetIdleTimeOvershoot(double Seconds);
	static double GetGameTime();
	static void SetGameTime(double Seconds);

	static FTimecode GetTimecode();
	static FFrameRate GetTimecodeFrameRate();
	static void SetTimecodeAndFrameRate(FTimecode InTimecode, FFrameRate InTimecodeFrameRate);

	/** While benchmarking the engine loop runs fixed time steps, as with UseFixedTimeStep. */
	static bool IsBenchmarking();
	static void SetBenchmarking(bool bVal);
	static bool CanEverRender() { return true; }
	static bool IsUnattended() { return true; }
	static bool IsGame();
	static void SetIsGame(bool bInIsGame);
	static bool ShouldUseThreadingForPerformance() { return true; }
};
