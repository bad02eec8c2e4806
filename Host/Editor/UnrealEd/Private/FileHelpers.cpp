// Saving the edited map.

#include "FileHelpers.h"

#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Misc/PackageName.h"

// Writes a world's package to its map file by way of the editor engine, so that the save delegates
// fire. SaveCurrentLevel and SaveLevel only work out which world and package name are meant;
// SaveMap does the checks and the save for both.
DEFINE_LOG_CATEGORY_STATIC(LogFileHelpers, Log, All);

bool FEditorFileUtils::SaveMap(UWorld* World, const FString& AssetPath)
{
	if (!World || !GEditor)
	{
		UE_LOG(LogFileHelpers, Error, TEXT("No map to save"));
		return false;
	}
	UPackage* Package = World->GetOutermost();
	// Only the target file follows AssetPath. The package in memory keeps its own name, even when
	// it is saved to the file of another map.
	const FString PackageName = AssetPath.IsEmpty() ? Package->GetName() : AssetPath;
	FString Filename;
	if (!FPackageName::TryConvertLongPackageNameToFilename(PackageName, Filename,
	                                                       FPackageName::GetMapPackageExtension()))
	{
		UE_LOG(LogFileHelpers, Error, TEXT("Cannot save %s: %s is not under a mounted content folder"),
		       *Package->GetName(), *PackageName);
		return false;
	}
	const bool bSaved =
	    GEditor->SavePackage(Package, World, RF_NoFlags, *Filename, nullptr, nullptr, false, true, SAVE_None);
	if (bSaved)
	{
		UE_LOG(LogFileHelpers, Log, TEXT("Saved map %s to %s"), *Package->GetName(), *Filename);
	}
	return bSaved;
}

bool FEditorFileUtils::SaveCurrentLevel()
{
	return SaveMap(GEditor ? GEditor->GetEditorWorld() : nullptr);
}

bool FEditorFileUtils::SaveLevel(ULevel* Level, const FString& DefaultFilename)
{
	// A null level, or one whose outer is no world, gives a null World, which SaveMap rejects with
	// a log entry.
	UWorld* World = Level ? Cast<UWorld>(Level->GetOuter()) : nullptr;
	FString PackageName;
	// An empty DefaultFilename leaves PackageName empty, which SaveMap reads as the level's own
	// package.
	if (!DefaultFilename.IsEmpty() && !FPackageName::TryConvertFilenameToLongPackageName(DefaultFilename, PackageName))
	{
		UE_LOG(LogFileHelpers, Error, TEXT("Cannot save to %s: not under a mounted content folder"), *DefaultFilename);
		return false;
	}
	return SaveMap(World, PackageName);
}
