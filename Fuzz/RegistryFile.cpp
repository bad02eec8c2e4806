// Feeds arbitrary bytes to the registry file reader the way a machine folder's .reg file reaches it:
// decoded as a loaded file is, parsed as the current user's hive, then searched for the key under which
// the server installation records its executable.

#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "RegistryFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	FRegistryHive Hive;
	int32 ErrorLine = 0;
	FString Error;
	if (Hive.Parse(Text, TEXT("HKEY_CURRENT_USER"), ErrorLine, Error))
	{
		const FString InstallationKey = TEXT("Software\\Vantrix Technologies\\Vantrix Production Suite");
		Hive.HasKey(InstallationKey);
		Hive.FindKey(InstallationKey);
	}
	return 0;
}
