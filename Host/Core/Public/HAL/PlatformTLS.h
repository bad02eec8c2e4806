// Stands in for the engine's FPlatformTLS: the operating system's id of the calling thread.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTLS
{
	static uint32 GetCurrentThreadId();
};
