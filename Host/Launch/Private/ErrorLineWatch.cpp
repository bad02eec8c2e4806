/*
 * Latches a flag by severity alone, ignoring text and category.
 */
#include "ErrorLineWatch.h"

void FErrorLineWatch::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const uint8 Level = Verbosity & ELogVerbosity::VerbosityMask;
	// Lower levels are more severe: Fatal (1) passes, Warning (3) doesn't.
	if (Level != ELogVerbosity::NoLogging && Level <= ELogVerbosity::Error)
	{
		bSeenError.store(true);
	}
}
