/*
 * Defines the common log categories and sends message text to the output redirector, raising a
 * fatal error for Fatal messages.
 */
#include "Logging/LogMacros.h"

#include "Misc/OutputDeviceRedirector.h"

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogOutputDevice);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogInit);
DEFINE_LOG_CATEGORY(LogExit);
DEFINE_LOG_CATEGORY(LogLinux);
DEFINE_LOG_CATEGORY(LogHAL);
DEFINE_LOG_CATEGORY(LogStats);

void FMsg::LogText(const ANSICHAR* File, int32 Line, const FName& Category, ELogVerbosity::Type Verbosity,
                   const TCHAR* Text)
{
	FOutputDeviceRedirector* Log = FOutputDeviceRedirector::Get();
	Log->Serialize(Text, Verbosity, Category);
	// Flag bits are masked off before the comparison. Serialize comes first, so the text is
	// delivered before FatalError is entered.
	if ((Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal)
	{
		FDebug::FatalError(File, Line, Text);
	}
}
