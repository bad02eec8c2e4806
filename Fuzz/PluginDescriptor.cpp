// Feeds arbitrary bytes to the plugin descriptor reader the way a .uplugin file on disk reaches it:
// decoded as a loaded file is, then read as a plugin's descriptor.

#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "Projects/PluginDescriptor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	FPluginDescriptor Descriptor;
	FText FailReason;
	Descriptor.Read(Text, FailReason);
	return 0;
}
