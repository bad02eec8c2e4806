// Stands in for the engine's AssetRegistryModule.h: the module's static shortcuts to the asset registry.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/IAssetRegistry.h"

class COREUOBJECT_API FAssetRegistryModule
{
public:
	IAssetRegistry& Get() const { return IAssetRegistry::Get(); }

	/** Tells the registry that an asset was made in memory. */
	static void AssetCreated(UObject* NewAsset) { IAssetRegistry::Get().AssetCreated(NewAsset); }
	/** Tells the registry that an asset was deleted. */
	static void AssetDeleted(UObject* DeletedAsset) { IAssetRegistry::Get().AssetDeleted(DeletedAsset); }
};
