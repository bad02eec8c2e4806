// Stands in for the engine's error output device (GError), which callers hand to operations that report errors on a
// device, such as UPackage::SavePackage. Unlike the engine's, whose lines are fatal, the host's passes each line to
// GLog as an Error and the process goes on.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

class CORE_API FOutputDeviceError : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual void HandleError() {}
};

/** The error device; never null. */
extern CORE_API FOutputDeviceError* GError;
