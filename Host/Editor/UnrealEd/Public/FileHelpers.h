// Stands in for the engine's FileHelpers.h: saving the edited map to its level file.
#pragma once

#include "CoreMinimal.h"

class ULevel;
class UWorld;

class UNREALED_API FEditorFileUtils
{
public:
	/** Saves the world's package into the level file of AssetPath (a long package name; empty: the package's own
	 * name) through UEditorEngine::SavePackage. False with the reason logged. */
	static bool SaveMap(UWorld* World, const FString& AssetPath = FString());
	/** Saves the persistent level of the editor world to its file. */
	static bool SaveCurrentLevel();
	/** Saves the level's world to its file. */
	static bool SaveLevel(ULevel* Level, const FString& DefaultFilename = FString());
};
