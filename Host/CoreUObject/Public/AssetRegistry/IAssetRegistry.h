// Stands in for the engine's AssetRegistry/IAssetRegistry.h: what the editor knows about the project's assets. The
// asset lists are read from the mounted content folders on every query (there is no background scan); the events tell
// listeners about assets made or deleted in memory.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"

class UObject;

class COREUOBJECT_API IAssetRegistry
{
public:
	DECLARE_EVENT_OneParam(IAssetRegistry, FAssetAddedEvent, const FAssetData&);
	DECLARE_EVENT_OneParam(IAssetRegistry, FAssetRemovedEvent, const FAssetData&);
	DECLARE_EVENT_OneParam(IAssetRegistry, FInMemoryAssetCreatedEvent, UObject*);
	DECLARE_EVENT_OneParam(IAssetRegistry, FInMemoryAssetDeletedEvent, UObject*);

	static IAssetRegistry& Get();
	virtual ~IAssetRegistry() = default;

	/** The assets of the package files under a content path ("/Game/Maps"), sorted by object path (only assets on
	 * disk, whatever bIncludeOnlyOnDiskAssets says: an asset made in memory is listed once saved); with bRecursive
	 * the sub-folders' too. Loaded assets and maps (World) carry their class; others have none until loaded. */
	virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false,
	                             bool bIncludeOnlyOnDiskAssets = false) const = 0;
	/** The description of the asset of that object path, or an invalid one when its package file does not exist. */
	virtual FAssetData GetAssetByObjectPath(const FName ObjectPath) const = 0;

	/** An asset was made in memory: raises OnInMemoryAssetCreated, then OnAssetAdded. */
	virtual void AssetCreated(UObject* NewAsset) = 0;
	/** An asset was deleted: raises OnInMemoryAssetDeleted, then OnAssetRemoved. */
	virtual void AssetDeleted(UObject* DeletedAsset) = 0;

	virtual FAssetAddedEvent& OnAssetAdded() = 0;
	virtual FAssetRemovedEvent& OnAssetRemoved() = 0;
	virtual FInMemoryAssetCreatedEvent& OnInMemoryAssetCreated() = 0;
	virtual FInMemoryAssetDeletedEvent& OnInMemoryAssetDeleted() = 0;
};
