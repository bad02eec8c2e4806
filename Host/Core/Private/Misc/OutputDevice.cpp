/*
 * Supplies the shared plumbing for log sinks: the Log overloads and the timed Serialize all end in
 * the three-argument Serialize that a device implements, and FormatLogLine builds the text line
 * for devices that write plain text.
 */
#include "Misc/OutputDevice.h"

FOutputDevice::~FOutputDevice() = default;

void FOutputDevice::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, const double Time)
{
	Serialize(V, Verbosity, Category);
}

void FOutputDevice::Log(const TCHAR* S)
{
	Serialize(S, ELogVerbosity::Log, NAME_None);
}

void FOutputDevice::Log(ELogVerbosity::Type Verbosity, const TCHAR* S)
{
	Serialize(S, Verbosity, NAME_None);
}

void FOutputDevice::Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Str)
{
	Serialize(Str, Verbosity, Category);
}

FString FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Type Verbosity, const FName& Category, const TCHAR* Message,
                                           ELogTimes::Type LogTime, const double Time)
{
	FString Format;
	// The mask drops flag bits stored beside the level, so the comparison below sees only the
	// level. A Warning in category LogNet reads "LogNet: Warning: text", while level Log adds no
	// name.
	const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
	if (Category != NAME_None)
	{
		Format = Category.ToString();
		Format += TEXT(": ");
	}
	if (Level != ELogVerbosity::Log)
	{
		Format += ToString(Level);
		Format += TEXT(": ");
	}
	if (Message)
	{
		Format += Message;
	}
	return Format;
}
