/*
 * Reports failed casts: CastLogError returns to its caller, while CastFatalError aborts even if
 * the fatal log call returns.
 */
#include "Templates/Casts.h"

DEFINE_LOG_CATEGORY(LogCasts);

void CastLogError(const TCHAR* FromType, const TCHAR* ToType)
{
	UE_LOG(LogCasts, Error, TEXT("Cast of %s to %s failed"), FromType, ToType);
}

void CastFatalError(const TCHAR* FromType, const TCHAR* ToType)
{
	UE_LOG(LogCasts, Fatal, TEXT("Cast of %s to %s failed"), FromType, ToType);
	std::abort();
}
