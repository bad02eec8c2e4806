// Feeds arbitrary bytes to the project descriptor reader the way a .uproject file on disk reaches it:
// decoded as a loaded file is, then read as the descriptor of a project in a fixed folder.

#include "CoreMinimal.h"
#include "Misc/FileHelper.h"
#include "Projects/ProjectDescriptor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FString Text;
	FFileHelper::BufferToString(Text, Data, static_cast<int32>(Size));
	FProjectDescriptor Descriptor;
	FText FailReason;
	Descriptor.Read(Text, TEXT("/Projects/Fuzzed"), FailReason);
	return 0;
}
