// Feeds arbitrary bytes to the stand-in server's show reader the way the library reaches a show: as the show file its
// configuration names, read for the node the library plays (the first one, as when no node is named).

#include "FuzzInputFile.h"
#include "Show.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
	const FFuzzInputFile GInput("show.json");
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	GInput.Write(Data, Size);
	VantrixServer::FShow Show;
	std::string Error;
	VantrixServer::LoadShow(GInput.Path().string(), std::string(), Show, Error);
	return 0;
}
