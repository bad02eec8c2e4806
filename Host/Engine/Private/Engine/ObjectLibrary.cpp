// Object libraries: assets of one class gathered from content paths.

#include "Engine/ObjectLibrary.h"

#include "AssetRegistry/IAssetRegistry.h"
#include "UObject/Class.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

// A null InBaseClass sets no limit on the class of the gathered assets. bInUseWeak decides which
// of the two lists LoadAssetsFromPaths fills, and so whether the library keeps its assets alive.
UObjectLibrary* UObjectLibrary::CreateLibrary(UClass* InBaseClass, bool bInHasBlueprintClasses, bool bInUseWeak)
{
	checkf(!bInHasBlueprintClasses, TEXT("Object libraries of blueprint classes are not supported"));
	UObjectLibrary* Library = NewObject<UObjectLibrary>(GetTransientPackage());
	Library->ObjectBaseClass = InBaseClass;
	Library->bHasBlueprintClasses = bInHasBlueprintClasses;
	Library->bUseWeakReferences = bInUseWeak;
	return Library;
}

int32 UObjectLibrary::LoadAssetsFromPaths(const TArray<FString>& Paths)
{
	int32 Added = 0;
	for (const FString& Path : Paths)
	{
		TArray<FAssetData> Found;
		IAssetRegistry::Get().GetAssetsByPath(FName(*Path), Found, true);
		for (const FAssetData& Data : Found)
		{
			// An entry without a class name passes here, since loading it settles the question:
			// the IsA test below then rejects a wrong class.
			if (!IsOfLibraryClass(Data, true))
			{
				// Known to be of another class (a map, for instance): not loaded for nothing.
				continue;
			}
			UObject* Asset = Data.GetAsset();
			// Overlapping paths may give the same asset twice. With /Game/A and /Game/A/B, an
			// asset in B is found by both, but added and counted once.
			if (!Asset || (ObjectBaseClass && !Asset->IsA(ObjectBaseClass)) || GetLoadedObjects().Contains(Asset))
			{
				continue;
			}
			if (bUseWeakReferences)
			{
				WeakObjects.Add(Asset);
			}
			else
			{
				Objects.Add(Asset);
			}
			++Added;
		}
	}
	return Added;
}

int32 UObjectLibrary::LoadAssetsFromPath(const FString& Path)
{
	return LoadAssetsFromPaths({Path});
}

int32 UObjectLibrary::LoadAssetDataFromPaths(const TArray<FString>& Paths)
{
	int32 Added = 0;
	for (const FString& Path : Paths)
	{
		TArray<FAssetData> Found;
		IAssetRegistry::Get().GetAssetsByPath(FName(*Path), Found, true);
		for (FAssetData& Data : Found)
		{
			// Data is a reference into Found, so the class filled in here is also what gets stored
			// in AssetDataList.
			if (Data.AssetClass.IsNone())
			{
				// The class is only in the file: reading the package tells it (the asset stays collectable).
				if (const UObject* Asset = Data.GetAsset())
				{
					Data.AssetClass = Asset->GetClass()->GetFName();
				}
			}
			// An entry whose class is still unknown after the load attempt is dropped.
			if (!IsOfLibraryClass(Data, false) || AssetDataList.Contains(Data))
			{
				continue;
			}
			AssetDataList.Add(Data);
			++Added;
		}
	}
	return Added;
}

int32 UObjectLibrary::LoadAssetDataFromPath(const FString& Path)
{
	return LoadAssetDataFromPaths({Path});
}

bool UObjectLibrary::IsOfLibraryClass(const FAssetData& Data, bool bIfUnknown) const
{
	if (Data.AssetClass.IsNone())
	{
		return bIfUnknown;
	}
	// The name is looked up among the classes in memory. One that is not found there counts as no
	// match, even when the library has no base class.
	const UClass* AssetClass = FindObject<UClass>(ANY_PACKAGE, *Data.AssetClass.ToString());
	return AssetClass && (!ObjectBaseClass || AssetClass->IsChildOf(ObjectBaseClass));
}

void UObjectLibrary::ClearLoaded()
{
	Objects.Reset();
	WeakObjects.Reset();
	AssetDataList.Reset();
}

// Strong entries come first, then the weak ones still alive. Dead weak entries are skipped here
// but stay in WeakObjects until ClearLoaded.
TArray<UObject*> UObjectLibrary::GetLoadedObjects() const
{
	TArray<UObject*> Result = Objects;
	for (const TWeakObjectPtr<UObject>& Weak : WeakObjects)
	{
		if (UObject* Object = Weak.Get())
		{
			Result.Add(Object);
		}
	}
	return Result;
}

// WeakObjects is left out on purpose: reporting it would keep those assets alive.
void UObjectLibrary::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UObjectLibrary* This = static_cast<UObjectLibrary*>(InThis);
	for (UObject*& Object : This->Objects)
	{
		Collector.AddReferencedObject(Object, This);
	}
	Super::AddReferencedObjects(InThis, Collector);
}
