// Stands in for the engine's FCommandLine: the process command line as one string.
#pragma once

#include "CoreMinimal.h"

struct CORE_API FCommandLine
{
	// Replaces the command line; always true.
	static bool Set(const TCHAR* NewCommandLine);
	static const TCHAR* Get();
	static bool IsInitialized();
	// Appends text as given (callers add the leading space).
	static void Append(const TCHAR* AppendString);
	// The command line as first set.
	static const TCHAR* GetOriginal();
};
