// The asset registry: asset descriptions and the project's package files, read from the mounted content folders.

#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"

#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <algorithm>

namespace
{
	// Names the object that shares its package's short name: "/Game/Maps/Arena" gives
	// "/Game/Maps/Arena.Arena".
	FString AssetObjectPath(const FString& PackageName)
	{
		return PackageName + TEXT(".") + FPackageName::GetShortName(PackageName);
	}

	class FAssetRegistry final : public IAssetRegistry
	{
	public:
		// Appends to OutAssetData without emptying it, and returns false, adding nothing, when the
		// package search fails.
		bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive,
		                     bool bIncludeOnlyOnDiskAssets) const override
		{
			FString Path = PackagePath.ToString();
			// GetLongPackagePath returns folders without a trailing slash, so "/Game/Maps/" would
			// never match in the comparison below.
			Path.RemoveFromEnd(TEXT("/"));
			TArray<FString> Packages;
			if (!FPackageName::FindPackagesInDirectory(Packages, Path))
			{
				return false;
			}
			// Makes the result independent of the order in which the directory search finds files.
			std::sort(Packages.begin(), Packages.end(),
			          [](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
			for (const FString& Package : Packages)
			{
				// Without recursion, only packages directly in Path are kept: for "/Game",
				// "/Game/Hero" passes and "/Game/Maps/Arena" is skipped.
				if (!bRecursive && !FPackageName::GetLongPackagePath(Package).Equals(Path, ESearchCase::IgnoreCase))
				{
					continue;
				}
				FAssetData Data{FName(*Package)};
				FString Filename;
				// The constructor learns the class only from an object already in memory, so an
				// unloaded asset has none here. The file extension settles it for maps; other
				// unloaded assets keep an empty class.
				if (Data.AssetClass.IsNone() && FPackageName::DoesPackageExist(Package, nullptr, &Filename) &&
				    Filename.EndsWith(FPackageName::GetMapPackageExtension(), ESearchCase::IgnoreCase))
				{
					// A map file always holds a world.
					Data.AssetClass = FName(TEXT("World"));
				}
				OutAssetData.Add(Data);
			}
			return true;
		}

		FAssetData GetAssetByObjectPath(const FName ObjectPath) const override
		{
			const FString Package = FPackageName::ObjectPathToPackageName(ObjectPath.ToString());
			if (!FPackageName::DoesPackageExist(Package))
			{
				return FAssetData();
			}
			FAssetData Data{FName(*Package)};
			// The constructor assumed the object named after the package; the requested path and
			// name replace that guess.
			Data.ObjectPath = ObjectPath;
			Data.AssetName = FName(*FPackageName::ObjectPathToObjectName(ObjectPath.ToString()));
			return Data;
		}

		void AssetCreated(UObject* NewAsset) override
		{
			if (!NewAsset)
			{
				return;
			}
			InMemoryAssetCreated.Broadcast(NewAsset);
			AssetAdded.Broadcast(FAssetData(NewAsset));
		}

		void AssetDeleted(UObject* DeletedAsset) override
		{
			if (!DeletedAsset)
			{
				return;
			}
			// Taken before any handler runs, so what the first event's handlers do to the object
			// cannot change the description sent with the second.
			const FAssetData Data(DeletedAsset);
			InMemoryAssetDeleted.Broadcast(DeletedAsset);
			AssetRemoved.Broadcast(Data);
		}

		FAssetAddedEvent& OnAssetAdded() override { return AssetAdded; }
		FAssetRemovedEvent& OnAssetRemoved() override { return AssetRemoved; }
		FInMemoryAssetCreatedEvent& OnInMemoryAssetCreated() override { return InMemoryAssetCreated; }
		FInMemoryAssetDeletedEvent& OnInMemoryAssetDeleted() override { return InMemoryAssetDeleted; }

	private:
		FAssetAddedEvent AssetAdded;
		FAssetRemovedEvent AssetRemoved;
		FInMemoryAssetCreatedEvent InMemoryAssetCreated;
		FInMemoryAssetDeletedEvent InMemoryAssetDeleted;
	};
} // namespace

IAssetRegistry& IAssetRegistry::Get()
{
	// Created on first use and never deleted, so the reference and its events stay usable while
	// other static objects are being destroyed.
	static FAssetRegistry* Registry = new FAssetRegistry();
	return *Registry;
}

// Describes a live object; a null one leaves the fields at their defaults.
FAssetData::FAssetData(const UObject* InAsset)
{
	if (!InAsset)
	{
		return;
	}
	const FString Package = InAsset->GetOutermost()->GetName();
	PackageName = FName(*Package);
	PackagePath = FName(*FPackageName::GetLongPackagePath(Package));
	AssetName = InAsset->GetFName();
	AssetClass = InAsset->GetClass()->GetFName();
	ObjectPath = FName(*InAsset->GetPathName());
}

// Describes a package's main asset from its name alone. A class that is not given is looked up on
// the loaded object and stays None if there is none, since nothing is loaded here.
FAssetData::FAssetData(FName InPackageName, FName InAssetClass)
{
	if (InPackageName.IsNone())
	{
		return;
	}
	const FString Package = InPackageName.ToString();
	PackageName = InPackageName;
	PackagePath = FName(*FPackageName::GetLongPackagePath(Package));
	AssetName = FName(*FPackageName::GetShortName(Package));
	ObjectPath = FName(*AssetObjectPath(Package));
	AssetClass = InAssetClass;
	if (AssetClass.IsNone())
	{
		if (const UObject* Loaded = StaticFindObject(UObject::StaticClass(), nullptr, *ObjectPath.ToString()))
		{
			AssetClass = Loaded->GetClass()->GetFName();
		}
	}
}

UObject* FAssetData::GetAsset() const
{
	return FastGetAsset(true);
}

UPackage* FAssetData::GetPackage() const
{
	if (PackageName.IsNone())
	{
		return nullptr;
	}
	// A package already in memory is returned as it is; only a missing one is loaded.
	if (UPackage* Package = FindPackage(nullptr, *PackageName.ToString()))
	{
		return Package;
	}
	return LoadPackage(nullptr, *PackageName.ToString(), LOAD_NoWarn);
}

// Looks in memory first and touches the disk only if bLoad is set, which lets IsAssetLoaded ask
// without causing a load.
UObject* FAssetData::FastGetAsset(bool bLoad) const
{
	if (!IsValid())
	{
		return nullptr;
	}
	if (UObject* Loaded = StaticFindObject(UObject::StaticClass(), nullptr, *ObjectPath.ToString()))
	{
		return Loaded;
	}
	return bLoad ? StaticLoadObject(UObject::StaticClass(), nullptr, *ObjectPath.ToString(), nullptr, LOAD_NoWarn)
	             : nullptr;
}

bool FAssetData::IsAssetLoaded() const
{
	return FastGetAsset(false) != nullptr;
}
