// Feeds arbitrary bytes to the ini reader the way a config file on disk reaches it: decoded as a
// loaded file is, then combined into a config file, whose sections and keys are then read back.

#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	FConfigFile File;
	File.CombineFromBuffer(Text);
	FString Value;
	File.GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GameDefaultMap"), Value);
	return 0;
}
