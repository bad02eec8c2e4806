// The project the package harnesses load their inputs in: a temporary project folder whose content is a copy of the
// demo's and the tests' content (so that blueprint parents, enums and sub-levels an input names are found), mounted as
// /Game/, with the plugin's classes registered and a game engine started once. Each input is the file of the package
// /Game/Fuzz/Input.
#pragma once

#include "CoreMinimal.h"

#include <cstddef>
#include <cstdint>

namespace FuzzProject
{
	/**
	 * Makes the project, whose input file has the given extension (".umap", ".uasset"), and starts the engine; called
	 * once, from LLVMFuzzerInitialize, with its arguments. It also turns off libFuzzer's leak check after each input
	 * (-detect_leaks=0, unless the command line sets it): the object system keeps every name it has seen, so nearly
	 * every input would end in a full LeakSanitizer scan. Leaks are still reported when the run ends.
	 */
	void Start(int* Argc, char*** Argv, const char* Extension);

	/** Writes the input to the package's file and returns the package's name. */
	FString WriteInput(const uint8_t* Data, size_t Size);

	/** Destroys every object an input's load made (none of them is rooted), so memory stays flat over a run. */
	void CollectLoadedObjects();
} // namespace FuzzProject
