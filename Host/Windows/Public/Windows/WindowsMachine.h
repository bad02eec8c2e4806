// Host-only: the machine folder standing for the Windows machine (drives C/, D/ ...; HKEY_CURRENT_USER.reg).
#pragma once

#include "CoreMinimal.h"

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogWindows, Log, All);

class CORE_API FWindowsMachine
{
public:
	// The machine folder, resolved on first use: the -machine=DIR switch of the command line, else the
	// environment variable PIVORA_MACHINE, else the folder "machine" in the build folder.
	static FString GetRootDirectory();

	// Where the machine folder came from: "from -machine=", "from PIVORA_MACHINE", "the default" or "set by the
	// program".
	static const TCHAR* GetRootDirectoryOrigin();

	// Replaces the machine folder (a test makes its own). A relative folder is taken from the current directory.
	static void SetRootDirectory(const FString& Directory);

	// The host path of a Windows path: "X:\a\b" or "X:/a/b" becomes <root>/X/a/b; any other path only has
	// its backslashes turned into slashes and stays relative or absolute as it was.
	static FString ToHostPath(const FString& WindowsPath);

	// The registry file of the current user's hive.
	static FString GetCurrentUserRegistryFile();
};
