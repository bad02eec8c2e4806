// Stands in for the engine's FPlatformProcess (Linux): sleeping, the executable's folder (from /proc/self/exe, with a
// trailing '/'), shared libraries (dlopen with RTLD_NOW | RTLD_LOCAL, dlsym limited to the library's own symbols,
// dlclose) and pooled synchronisation events.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FEvent;

struct CORE_API FPlatformProcess
{
	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds) { Sleep(Seconds); }
	static void SleepInfinite();
	static void YieldThread();

	/** Folder of the running executable, ending in '/'. */
	static const TCHAR* BaseDir();
	/** The executable's file name, without its extension when bRemoveExtension. */
	static const TCHAR* ExecutableName(bool bRemoveExtension = true);
	static FString GetCurrentWorkingDirectory();
	static uint32 GetCurrentProcessId();
	static bool SupportsMultithreading() { return true; }

	/** Loads a shared library; logs a Warning with the loader's message and answers null when it fails. */
	static void* GetDllHandle(const TCHAR* Filename);
	static void FreeDllHandle(void* DllHandle);
	/** The library's own export of that name (null when only a library it depends on has it). */
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName);
	/** The loader's message for the last failed load on this thread ("" if none). */
	static FString GetLastDllError();

	static FEvent* GetSynchEventFromPool(bool bIsManualReset = false);
	static void ReturnSynchEventToPool(FEvent* Event);
	static FEvent* CreateSynchEvent(bool bIsManualReset = false);
};

typedef FPlatformProcess FGenericPlatformProcess;
