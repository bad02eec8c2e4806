// Feeds arbitrary bytes to the reader of the plugin's developer file devenv.json the way the file on
// disk reaches it: decoded as a loaded file is, then read for the library folder it names.

#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "PivoraLink.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	PivoraLink::ParseOverrideFolder(Text);
	return 0;
}
