/*
 * Forwards every line to GLog as an Error, whatever verbosity the caller passed, through one
 * static device.
 */
#include "Misc/OutputDeviceError.h"

#include "Misc/OutputDeviceRedirector.h"

namespace
{
	FOutputDeviceError GErrorDevice;
} // namespace

FOutputDeviceError* GError = &GErrorDevice;

void FOutputDeviceError::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	GLog->Serialize(V, ELogVerbosity::Error, Category);
}
