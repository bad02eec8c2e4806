// Host-only: the log device behind pivora-host's -ExitOnError, which notes whether an Error line was logged.
#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

#include <atomic>

/** Notes Error (and Fatal) lines of any category, on any thread; the launcher asks after every frame. */
class FErrorLineWatch : public FOutputDevice
{
public:
	using FOutputDevice::Serialize;
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual bool CanBeUsedOnAnyThread() const override { return true; }

	/** True once an Error line was logged. */
	bool HasSeenError() const { return bSeenError.load(); }

private:
	std::atomic<bool> bSeenError{false};
};
