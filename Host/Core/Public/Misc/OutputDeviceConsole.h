// Stands in for the engine's console/standard-output log device: prints each line as "Category: Verbosity: text"
// ("Category: text" for Log) in UTF-8 to stdout and flushes it; usable from any thread.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <mutex>

class CORE_API FOutputDeviceConsole : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

private:
	std::mutex Mutex;
};

/** The name the engine gives its standard-output device. */
typedef FOutputDeviceConsole FOutputDeviceStdOutput;
