// Loading map packages from level files into worlds, and releasing them again. Used by the engine's map loading and by
// streaming levels.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"

class UPackage;
class UWorld;

namespace HostMaps
{
	/**
	 * Loads the map SourcePackageName (/Game/Maps/Arena) from its level file into a package named TargetPackageName
	 * (the same name, or a play-in-editor name). A package of that name already in memory is released first.
	 * Returns the world, not yet initialized; null with OutError ("Maps/Arena.umap: field: reason") on failure, leaving
	 * nothing behind. It logs nothing: the caller reports the failure once, saying what it was loading for.
	 */
	UWorld* LoadMapPackage(const FString& SourcePackageName, const FString& TargetPackageName, FString& OutError);

	/** Registers the readers of ".umap" files and of the host's blueprint and enum ".uasset" files with the package
	 * loader (once). */
	void EnsureLoadersRegistered();

	/** The error of the last asset file that failed to load through the package loader, for messages of the files that
	 * use it. */
	FString GetLastAssetError();
	void ClearLastAssetError();

	/** Fills Package from the map file Filename: its world, persistent level, actors, level blueprint and streaming
	 * levels. False with OutError. */
	bool ReadMapFile(UPackage* Package, const FString& Filename, FString& OutError);

	/** Fills Package from a blueprint or enum asset document of the host. False with OutError. */
	bool ReadHostAsset(UPackage* Package, const FString& Filename, FString& OutError);

	/** Registers the writer of ".umap" files with the package saver (once): UPackage::SavePackage of a map package
	 * writes its level file (MapFileWriter.cpp says what it writes). */
	void RegisterMapWriter();

	/** Keeps the document a map package was read from (and the text of its file), for the writer to write it back
	 * with the edits laid over it. */
	void KeepSourceDocument(UPackage* Package, const TSharedPtr<FJsonObject>& Root, const FString& Filename);

	/** Marks a world, its package and every object in it as destroyed and frees the package name for a later load. */
	void ReleaseMapPackage(UWorld* World);
} // namespace HostMaps
