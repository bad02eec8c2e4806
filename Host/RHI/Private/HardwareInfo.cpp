/*
 * Keeps a process-wide table of named hardware descriptions behind one lock, which the public
 * methods hold while they use the map.
 */
#include "HardwareInfo.h"

#include <mutex>

namespace
{
	std::mutex& HardwareInfoLock()
	{
		// Built on first use, so registration also works while other globals are being
		// constructed.
		static std::mutex Lock;
		return Lock;
	}

	TMap<FName, FString>& HardwareInfoMap()
	{
		static TMap<FName, FString> Map;
		return Map;
	}
} // namespace

void FHardwareInfo::RegisterHardwareInfo(const FName SpecIdentifier, const FString& HardwareInfo)
{
	std::lock_guard<std::mutex> Guard(HardwareInfoLock());
	HardwareInfoMap().Add(SpecIdentifier, HardwareInfo);
}

FString FHardwareInfo::GetHardwareInfo(const FName SpecIdentifier)
{
	std::lock_guard<std::mutex> Guard(HardwareInfoLock());
	const FString* Found = HardwareInfoMap().Find(SpecIdentifier);
	// Copied before the lock is released; an unknown name gives an empty string.
	return Found ? *Found : FString();
}

const FString FHardwareInfo::GetHardwareDetailsString()
{
	std::lock_guard<std::mutex> Guard(HardwareInfoLock());
	FString Details;
	for (const TPair<FName, FString>& Entry : HardwareInfoMap())
	{
		// Puts separators between entries only, as in "A=1, B=2".
		if (!Details.IsEmpty())
		{
			Details += TEXT(", ");
		}
		Details += Entry.Key.ToString() + TEXT("=") + Entry.Value;
	}
	return Details;
}
