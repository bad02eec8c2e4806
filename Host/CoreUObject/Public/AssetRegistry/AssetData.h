// Stands in for the engine's AssetRegistry/AssetData.h: the description of one asset (its package, name, class and
// object path), made from an object in memory or from a package file found on disk.
#pragma once

#include "CoreMinimal.h"

class UObject;
class UPackage;

struct COREUOBJECT_API FAssetData
{
	/** "/Game/Maps/Arena.Arena". */
	FName ObjectPath;
	/** "/Game/Maps/Arena". */
	FName PackageName;
	/** "/Game/Maps". */
	FName PackagePath;
	/** "Arena". */
	FName AssetName;
	/** The class's short name ("World"); None when the asset is not loaded and its class is not known. */
	FName AssetClass;

	FAssetData() = default;
	/** The description of an asset in memory; an empty description for null. */
	FAssetData(const UObject* InAsset);
	/** The description of the asset called like the package's short name. */
	FAssetData(FName InPackageName, FName InAssetClass = NAME_None);

	bool IsValid() const { return !ObjectPath.IsNone(); }
	/** The asset when it is in memory, else loaded; null when it does not exist. */
	UObject* GetAsset() const;
	/** The asset when it is in memory; else, with bLoad, loaded. */
	UObject* FastGetAsset(bool bLoad = false) const;
	/** The package when it is in memory, else loaded; null when it does not exist. */
	UPackage* GetPackage() const;
	bool IsAssetLoaded() const;

	bool operator==(const FAssetData& Other) const { return ObjectPath == Other.ObjectPath; }
	bool operator!=(const FAssetData& Other) const { return !(*this == Other); }
};
