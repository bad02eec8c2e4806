// Reads one hive of the machine's registry from its text export file (the registry editor's .reg format).
#pragma once

#include "CoreMinimal.h"
#include "Windows/WindowsHWrapper.h"

struct FRegistryValue
{
	// "" is the key's default value (@ in the file).
	FString Name;
	DWORD Type = REG_NONE;
	TArray<uint8> Data;
};

struct FRegistryKey
{
	// The path below the hive, such as "Software\Vendor\Product"; "" is the hive itself.
	FString Path;
	TArray<FRegistryValue> Values;
};

struct FRegistryHive
{
	TArray<FRegistryKey> Keys;

	// Parses export text whose keys lie under HiveName (such as "HKEY_CURRENT_USER"). False with the
	// 1-based line and the reason when the text is malformed.
	bool Parse(const FString& Text, const FString& HiveName, int32& OutErrorLine, FString& OutError);

	// Reads the hive's file; a missing file is an empty hive, a malformed one is reported as an Error of
	// LogWindows with file and line and is an empty hive too.
	static FRegistryHive Load(const FString& FileName, const FString& HiveName);

	// True when the key or one of its subkeys is listed (keys exist implicitly above listed ones).
	bool HasKey(const FString& Path) const;
	const FRegistryKey* FindKey(const FString& Path) const;
};
