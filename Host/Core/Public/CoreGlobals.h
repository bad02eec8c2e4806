// Stands in for the engine's core globals: exit requests, the game thread's id (the thread that loaded the core, or the
// one the engine loop sets), the editor flag and the frame counter.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogMacros.h"

#include <atomic>

extern CORE_API std::atomic<bool> GIsRequestingExit;
extern CORE_API uint32 GGameThreadId;
extern CORE_API bool GIsGameThreadIdInitialized;
/** The rendering thread's id while rendering runs on its own thread, else 0. */
extern CORE_API std::atomic<uint32> GRenderThreadId;
extern CORE_API bool GIsEditor;
extern CORE_API bool GIsRunning;
extern CORE_API bool GIsCriticalError;
extern CORE_API uint64 GFrameCounter;
/** The number of the frame the game thread is in; counts up at the end of each frame. */
extern CORE_API uint32 GFrameNumber;
/** The number of the frame whose render commands the rendering thread is executing: GFrameNumber of
 *  the game thread when it began that frame. The rendering thread may be a frame behind the game thread. */
extern CORE_API std::atomic<uint32> GFrameNumberRenderThread;
extern CORE_API double GStartTime;

CORE_API bool IsEngineExitRequested();
CORE_API void RequestEngineExit(const TCHAR* ReasonString);
CORE_API void RequestEngineExit(const FString& ReasonString);
/** Clears an exit request; for tests that run the engine loop more than once. */
CORE_API void ResetEngineExitRequest();

CORE_API bool IsInGameThread();
/** True on the rendering thread, and on any thread while rendering does not run on a thread of its own (GRenderThreadId
 * is 0). */
CORE_API bool IsInRenderingThread();
/** Makes the calling thread the game thread (and the log's master thread). */
CORE_API void SetCurrentThreadAsGameThread();
