// Feeds arbitrary bytes to the asset file readers the way an asset reaches them: as the .uasset file of a package in
// the project's content, loaded by the package loader (a blueprint or enum document of the host's own, or the package
// text format of any other asset). Whatever the load made is collected before the next input.

#include "FuzzProject.h"

#include "UObject/Package.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	FuzzProject::Start(Argc, Argv, ".uasset");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Package = FuzzProject::WriteInput(Data, Size);
	LoadPackage(nullptr, *Package, LOAD_NoWarn);
	FuzzProject::CollectLoadedObjects();
	return 0;
}
