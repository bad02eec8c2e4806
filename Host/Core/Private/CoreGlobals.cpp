/*
 * Holds process-wide engine state: the exit flag, thread ids and frame counters. Exit requests
 * only set an atomic flag, which other code has to poll through IsEngineExitRequested.
 */
#include "CoreGlobals.h"

#include "HAL/PlatformTLS.h"
#include "HAL/PlatformTime.h"
#include "Misc/OutputDeviceRedirector.h"

std::atomic<bool> GIsRequestingExit{false};
// Starts as whichever thread runs static initialization; SetCurrentThreadAsGameThread replaces it.
uint32 GGameThreadId = FPlatformTLS::GetCurrentThreadId();
bool GIsGameThreadIdInitialized = true;
std::atomic<uint32> GRenderThreadId{0};
bool GIsEditor = false;
bool GIsRunning = false;
bool GIsCriticalError = false;
uint64 GFrameCounter = 0;
uint32 GFrameNumber = 0;
std::atomic<uint32> GFrameNumberRenderThread = 0;
double GStartTime = FPlatformTime::Seconds();

bool IsEngineExitRequested()
{
	return GIsRequestingExit.load();
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	// Logged before the store, so the note appears only if an earlier request already set the
	// flag.
	UE_LOG(LogCore, Log, TEXT("Engine exit requested (reason: %s%s)"), ReasonString,
	       GIsRequestingExit.load() ? TEXT("; note: exit was already requested") : TEXT(""));
	GIsRequestingExit.store(true);
}

void RequestEngineExit(const FString& ReasonString)
{
	RequestEngineExit(*ReasonString);
}

void ResetEngineExitRequest()
{
	GIsRequestingExit.store(false);
}

bool IsInGameThread()
{
	return FPlatformTLS::GetCurrentThreadId() == GGameThreadId;
}

bool IsInRenderingThread()
{
	const uint32 RenderThreadId = GRenderThreadId.load();
	// Zero means no render thread is registered, and then every caller counts as being on it.
	return RenderThreadId != 0 ? FPlatformTLS::GetCurrentThreadId() == RenderThreadId : true;
}

void SetCurrentThreadAsGameThread()
{
	GGameThreadId = FPlatformTLS::GetCurrentThreadId();
	GIsGameThreadIdInitialized = true;
	FOutputDeviceRedirector::Get()->SetCurrentThreadAsMasterThread();
}
