/*
 * Converts verbosity levels to names and back. The parser compares its input with the ToString
 * result for each level, so changing a name there also changes what can be parsed.
 */
#include "Logging/LogVerbosity.h"

#include "Misc/CString.h"

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
	case ELogVerbosity::NoLogging:
		return TEXT("NoLogging");
	case ELogVerbosity::Fatal:
		return TEXT("Fatal");
	case ELogVerbosity::Error:
		return TEXT("Error");
	case ELogVerbosity::Warning:
		return TEXT("Warning");
	case ELogVerbosity::Display:
		return TEXT("Display");
	case ELogVerbosity::Log:
		return TEXT("Log");
	case ELogVerbosity::Verbose:
		return TEXT("Verbose");
	case ELogVerbosity::VeryVerbose:
		return TEXT("VeryVerbose");
	default:
		break;
	}
	return TEXT("UnknownVerbosity");
}

// Letter case is ignored. Unknown text yields NoLogging, just as the word "NoLogging" does, so a
// caller cannot tell the two apart. "All" needs its own test because ToString never returns it.
ELogVerbosity::Type ParseLogVerbosityFromString(const TCHAR* Text)
{
	for (int32 Level = ELogVerbosity::NoLogging; Level < ELogVerbosity::NumVerbosity; ++Level)
	{
		const ELogVerbosity::Type Verbosity = static_cast<ELogVerbosity::Type>(Level);
		if (FCString::Stricmp(Text, ToString(Verbosity)) == 0)
		{
			return Verbosity;
		}
	}
	if (FCString::Stricmp(Text, TEXT("All")) == 0)
	{
		return ELogVerbosity::All;
	}
	return ELogVerbosity::NoLogging;
}
