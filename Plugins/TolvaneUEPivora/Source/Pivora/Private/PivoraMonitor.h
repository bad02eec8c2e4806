// The module's monitor thread "PivoraMonitor": once a second it reports the engine's shader
// compilation progress to the server as the library's status message, and clears the message when
// compilation is over and when the thread stops. The module starts it once the library initialised and
// deletes it (which stops it, within a second) before the library is unloaded.

#pragma once

#include "CoreMinimal.h"
#include "HAL/Runnable.h"

#include <atomic>

class FRunnableThread;

class FPivoraMonitorRunnable : public FRunnable
{
public:
	// The single monitor of the process.
	static FPivoraMonitorRunnable& Get();

	virtual ~FPivoraMonitorRunnable() override;

	virtual uint32 Run() override;
	virtual void Stop() override;

	// The thread running the monitor; null when none.
	FRunnableThread* Thread = nullptr;
	// Set by Stop; cleared by the module before it creates the thread. Read by the thread once a second.
	std::atomic<bool> bStopRequested = false;
	// True when the last status message sent was the empty one.
	bool bStatusCleared = false;

private:
	FPivoraMonitorRunnable() = default;

	void SendStatus(const FString& Text);
};
