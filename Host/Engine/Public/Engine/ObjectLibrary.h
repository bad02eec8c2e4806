// Stands in for the engine's Engine/ObjectLibrary.h: a set of assets of one class found under content paths, kept as
// loaded objects or as asset descriptions. Paths are searched recursively, in the asset registry's order.
#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "ObjectLibrary.generated.h"

UCLASS()
class ENGINE_API UObjectLibrary : public UObject
{
	GENERATED_BODY()

public:
	/** A library of assets of InBaseClass (or a subclass); with bInUseWeak it keeps weak references only, so that the
	 * loaded assets stay collectable. Blueprint classes are not supported (bInHasBlueprintClasses must be false). */
	static UObjectLibrary* CreateLibrary(UClass* InBaseClass, bool bInHasBlueprintClasses, bool bInUseWeak);

	/** Loads every asset of the library's class under the content path and adds it (maps, known to hold worlds, are
	 * loaded only by a library of worlds); answers how many were added. */
	int32 LoadAssetsFromPath(const FString& Path);
	int32 LoadAssetsFromPaths(const TArray<FString>& Paths);
	/** Adds the descriptions of the assets of the library's class under the content path; maps and assets in memory
	 * are not loaded, any other package file is read to learn its class. Answers how many were added. */
	int32 LoadAssetDataFromPath(const FString& Path);
	int32 LoadAssetDataFromPaths(const TArray<FString>& Paths);

	/** The loaded assets, in the order they were added. */
	template <class T> void GetObjects(TArray<T*>& OutObjects) const
	{
		for (UObject* Object : GetLoadedObjects())
		{
			if (T* Typed = Cast<T>(Object))
			{
				OutObjects.Add(Typed);
			}
		}
	}
	void GetAssetDataList(TArray<FAssetData>& OutAssetData) const { OutAssetData.Append(AssetDataList); }
	int32 GetObjectCount() const { return GetLoadedObjects().Num(); }
	int32 GetAssetDataCount() const { return AssetDataList.Num(); }
	void ClearLoaded();

	UPROPERTY()
	UClass* ObjectBaseClass = nullptr;
	UPROPERTY()
	bool bHasBlueprintClasses = false;

	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

private:
	TArray<UObject*> GetLoadedObjects() const;
	/** Whether the described asset's class is the library's class or derives from it; bIfUnknown when the description
	 * has no class. */
	bool IsOfLibraryClass(const FAssetData& Data, bool bIfUnknown) const;

	bool bUseWeakReferences = false;
	TArray<UObject*> Objects;
	TArray<TWeakObjectPtr<UObject>> WeakObjects;
	TArray<FAssetData> AssetDataList;
};
