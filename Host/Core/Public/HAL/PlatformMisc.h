// Stands in for the engine's FPlatformMisc: environment variables, the processor count, exit requests with the
// process's exit code, and the debugger hooks (no debugger: a break does nothing).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct CORE_API FPlatformMisc
{
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	static void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);
	static int32 NumberOfCores();
	static int32 NumberOfCoresIncludingHyperthreads();
	static bool IsDebuggerPresent() { return false; }
	static void LocalPrint(const TCHAR* Str);
	static void RequestExit(bool Force);
	/** Requests the engine's exit, as RequestExit does, and that the process end with ReturnCode (Force: at once). A
	 * later request with a lower code does not lower it. */
	static void RequestExitWithStatus(bool Force, uint8 ReturnCode);
	/** Host addition: the exit code asked for by RequestExitWithStatus; 0 when none was. */
	static uint8 GetRequestedExitStatus();
	static const TCHAR* GetPlatformName() { return TEXT("Linux"); }
};

struct FPlatformAffinity
{
	static uint64 GetNoAffinityMask() { return ~static_cast<uint64>(0); }
	static uint64 GetMainGameMask() { return GetNoAffinityMask(); }
	static uint64 GetRenderingThreadMask() { return GetNoAffinityMask(); }
	static uint64 GetPoolThreadMask() { return GetNoAffinityMask(); }
};
