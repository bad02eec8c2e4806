// Stands in for the engine's FOutputDeviceRedirector (GLog): hands every line to the registered devices; those usable
// from any thread get it at once, the others only on the game thread, where lines from other threads wait in a locked
// buffer until the game thread logs or calls FlushThreadedLogs (every frame and at exit). Chosen behaviour: devices may
// be added or removed while a line is handed out (also from within a device), RemoveOutputDevice waits for other
// threads to leave the devices, and the redirector is never destroyed.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/OutputDevice.h"

#include <memory>

class CORE_API FOutputDeviceRedirector : public FOutputDevice
{
public:
	/** The process-wide redirector; GLog points at it. */
	static FOutputDeviceRedirector* Get();

	FOutputDeviceRedirector();
	~FOutputDeviceRedirector() override;

	void AddOutputDevice(FOutputDevice* OutputDevice);
	void RemoveOutputDevice(FOutputDevice* OutputDevice);
	bool IsRedirectingTo(FOutputDevice* OutputDevice);

	/** Hands the lines buffered from other threads to the game-thread devices; only has an effect on the game thread.
	 */
	void FlushThreadedLogs();
	/** Hands the buffered lines to every device on the calling thread; used when the process is about to stop. */
	void PanicFlushThreadedLogs();
	/** Makes the calling thread the one that serves the devices that are not usable from any thread. */
	void SetCurrentThreadAsMasterThread();

	void Serialize(const TCHAR* Data, ELogVerbosity::Type Verbosity, const FName& Category, const double Time) override;
	void Serialize(const TCHAR* Data, ELogVerbosity::Type Verbosity, const FName& Category) override;
	/** Flushes the buffered lines (on the game thread) and then every device. */
	void Flush() override;
	/** Flushes, tears every device down and removes them all. */
	void TearDown() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

	/** Number of lines waiting for the game thread. */
	int32 GetNumBufferedLines() const;

private:
	struct FImpl;
	std::unique_ptr<FImpl> Impl;
};

/** The global log. */
extern CORE_API FOutputDeviceRedirector* GLog;
