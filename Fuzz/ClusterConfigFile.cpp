// Feeds arbitrary bytes to the cluster configuration reader the way nDisplay reaches it: as the configuration file
// named on the command line, read into the configuration data the module keeps.

#include "Config/DisplayClusterConfigReader.h"
#include "FuzzInputFile.h"

#include "Containers/StringConv.h"

#include <cstddef>
#include <cstdint>

namespace
{
	const FFuzzInputFile GInput("cluster.ndisplay");
	const FString GPath(UTF8_TO_TCHAR(GInput.Path().c_str()));
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	GInput.Write(Data, Size);
	FDisplayClusterConfigurationData Config;
	FString Error;
	DisplayClusterConfigReader::Read(GPath, Config, Error);
	return 0;
}
