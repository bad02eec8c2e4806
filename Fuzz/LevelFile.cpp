// Feeds arbitrary bytes to the level file reader the way a map reaches it when the engine opens one: as the .umap file
// of a map in the project's content, loaded into its own package. A map that loads is released as the engine releases
// the map it leaves, and whatever the load made is collected before the next input.

#include "FuzzProject.h"
#include "MapLoader.h"

#include "Engine/World.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	FuzzProject::Start(Argc, Argv, ".umap");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Map = FuzzProject::WriteInput(Data, Size);
	FString Error;
	if (UWorld* World = HostMaps::LoadMapPackage(Map, Map, Error))
	{
		HostMaps::ReleaseMapPackage(World);
	}
	FuzzProject::CollectLoadedObjects();
	return 0;
}
