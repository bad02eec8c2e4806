// Host-only: what LoadLibraryExW was asked, call by call, so that a test can see the file names and flags a
// loader really passes (the host's loader does not use the LOAD_LIBRARY_SEARCH_* flags itself).
#pragma once

#include "CoreMinimal.h"

/** One LoadLibraryExW call, successful or not: the file name as the caller gave it and the flags. */
struct FWindowsLibraryLoad
{
	FString FileName;
	uint32 Flags = 0;

	bool operator==(const FWindowsLibraryLoad& Other) const
	{
		return FileName.Equals(Other.FileName, ESearchCase::CaseSensitive) && Flags == Other.Flags;
	}
};

class CORE_API FWindowsLibraryLoads
{
public:
	/** The calls since the process started or since the last Reset, oldest first (any thread). */
	static TArray<FWindowsLibraryLoad> Get();
	static void Reset();
};
