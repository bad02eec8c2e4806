// The editor module PivoraEditor: it publishes what the project can play (its scenes, their exposed parameters and
// its channels) as the schema the media server shows its operator and the runtime loads back. It links against the
// runtime module Pivora and reaches the streaming library through the runtime module's link.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "PivoraChannelCacheAsset.h"
#include "PivoraRecords.h"

PIVORAEDITOR_API DECLARE_LOG_CATEGORY_EXTERN(LogPivoraEditor, Log, All);

class ULevel;
class UWorld;
struct FAssetData;

class PIVORAEDITOR_API FPivoraEditorModule : public IModuleInterface
{
public:
	/** Registers the details customisations and watches the editor for saved worlds and deleted maps. */
	virtual void StartupModule() override;
	/** Undoes every registration and binding of StartupModule. */
	virtual void ShutdownModule() override;

	/** Where the level caches live: the plugin's content mount point and "/Cache". */
	static const FString CacheFolder;

	/** A schema generation is pending for the start of the next frame. */
	bool bSchemaDirty = false;

	/** Refreshes the level caches and saves the schema built from them with the library; without the library
	 * nothing happens. */
	void GenerateAssetMetadata();

	/** Refreshes the caches of the edited world's levels and sub-levels and of the project's levels without one. */
	void UpdateLevelCaches();
	/** Rewrites the level's cache from the level and saves it. */
	UPivoraChannelCacheAsset* UpdateChannelCache(ULevel* Level);
	/** The level's cache, made in its package when there is none yet. */
	UPivoraChannelCacheAsset* GetOrCreateChannelCache(ULevel* Level);
	/** The cache of the level package Path, or null. */
	UPivoraChannelCacheAsset* FindChannelCache(const FString& Path);
	/** The cache of the project's game default map: Current when it is that map's, else found or made by loading the
	 * map; Current when the map cannot be loaded. */
	UPivoraChannelCacheAsset* GetDefaultMapCache(UPivoraChannelCacheAsset* Current);
	/** Force-deletes the cache assets of the packages described. */
	static void DeleteStaleCaches(const TArray<FAssetData>& StaleCaches);

	/** One exposed-parameter entry: the display name and key are BaseName, or BaseName with the suffix after a space
	 * and an underscore; a non-empty option list makes the range 0 to its last index, step 1. */
	static FPivoraExposedParameterEntry MakeExposedParameterEntry(const FString& Group, const FString& BaseName,
	                                                              const FString& Suffix, float Min, float Max,
	                                                              float Step, float DefaultValue,
	                                                              const TArray<FString>& Options);

	/** Appends the entries of the properties Object's own class declares, in order, with their values in Object;
	 * nothing for a null Object. Each property is logged as it is taken or passed over. */
	static void CollectExposedParameters(TArray<FPivoraExposedParameterEntry>& Entries, const UObject* Object);

	/** Fills Scene from the cache: its level's short name, then one parameter per entry, the parent's first. Texts
	 * are UTF-8; texts and arrays are of the standard allocation, freed by FreeSchema. */
	static void BuildScene(PvScene& Scene, const UPivoraChannelCacheAsset& Cache,
	                       const UPivoraChannelCacheAsset* Parent);

	/** Frees every text and array of a schema the editor filled and leaves it empty. */
	static void FreeSchema(PvSchema& Schema);

private:
	void HandlePostSaveWorld(uint32 SaveFlags, UWorld* World, bool bSuccess);
	void HandleAssetsDeleted(const TArray<UClass*>& DeletedAssetClasses);
	void HandleBeginFrame();
	/** Registers the project settings page of the plugin's settings, when the settings module is loaded. */
	void HandlePostEngineInit();
};
