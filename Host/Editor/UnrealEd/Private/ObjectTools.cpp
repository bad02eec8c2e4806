// Deleting assets with their package files.

#include "ObjectTools.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Editor.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "Misc/PackageName.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

// Deletes assets one at a time: the package file goes first, then the asset registry is told, then
// the package in memory is emptied and renamed out of the way. Objects that cannot be deleted are
// logged and skipped without stopping the rest, so the returned count may be lower than the number
// passed in. Listeners hear of the whole batch once, at the end.
DEFINE_LOG_CATEGORY_STATIC(LogObjectTools, Log, All);

namespace
{
	/** Everything in the package is destroyed and the package's name is freed, so that a later load or create of that
	 * name starts afresh. */
	void DestroyPackageContents(UPackage* Package)
	{
		TArray<UObject*> Objects;
		GetObjectsWithOuter(Package, Objects, true);
		for (UObject* Object : Objects)
		{
			// Classes, other fields and class default objects are not marked for destruction; they
			// only move away with the renamed package.
			if (!Object->HasAnyFlags(RF_ClassDefaultObject) && !Object->IsA<UField>())
			{
				Object->ClearFlags(RF_Standalone | RF_Public);
				Object->MarkPendingKill();
			}
		}
		// The counter keeps the new names apart: two deletions of a package called Door, the first
		// ones of the session, become Door_0 and Door_1 under /Temp/Deleted.
		static int32 DeletedCount = 0;
		const FString DeletedName = FString::Printf(TEXT("/Temp/Deleted/%s_%d"),
		                                            *FPackageName::GetShortName(Package->GetName()), DeletedCount++);
		Package->Rename(*DeletedName, nullptr,
		                ERenameFlags(REN_DontCreateRedirectors | REN_NonTransactional | REN_ForceNoResetLoaders));
		Package->ClearFlags(RF_Standalone);
		Package->RemoveFromRoot();
	}
	/** Whether the package holds the edited world or one of its loaded sub-levels, which the world still uses. */
	bool IsPartOfEditedWorld(const UPackage* Package)
	{
		UWorld* World = GEditor ? GEditor->GetEditorWorld() : nullptr;
		if (!World)
		{
			return false;
		}
		// A sub-level lives in its own package, so comparing with the world's package alone would
		// miss it.
		for (const ULevel* Level : World->GetLevels())
		{
			if (Level && Level->GetOutermost() == Package)
			{
				return true;
			}
		}
		return World->GetOutermost() == Package;
	}
} // namespace

int32 ObjectTools::ForceDeleteObjects(const TArray<UObject*>& InObjectsToDelete, bool ShowConfirmation)
{
	TArray<UClass*> DeletedClasses;
	int32 Deleted = 0;
	for (UObject* Object : InObjectsToDelete)
	{
		// This also covers repeats: after the first deletion from a package its marked objects are
		// pending kill, so a second entry for one of them is passed over and not counted.
		if (!Object || Object->IsPendingKill())
		{
			continue;
		}
		// An asset sits directly in its package. An actor or component has another outer and is
		// turned away here.
		UPackage* Package = Cast<UPackage>(Object->GetOuter());
		if (!Package)
		{
			UE_LOG(LogObjectTools, Warning, TEXT("%s is not an asset and was not deleted"), *Object->GetPathName());
			continue;
		}
		if (IsPartOfEditedWorld(Package))
		{
			UE_LOG(LogObjectTools, Warning, TEXT("%s is a level of the map being edited and was not deleted"),
			       *Object->GetPathName());
			continue;
		}
		FString Filename;
		// An asset that was never saved has no file, so it goes straight on to destruction. If an
		// existing file cannot be removed, the object in memory is left as it was.
		if (FPackageName::DoesPackageExist(Package->GetName(), nullptr, &Filename) &&
		    !IFileManager::Get().Delete(*Filename, false, true))
		{
			UE_LOG(LogObjectTools, Error, TEXT("Cannot delete %s: the file %s cannot be removed"),
			       *Object->GetPathName(), *Filename);
			continue;
		}
		UE_LOG(LogObjectTools, Log, TEXT("Deleted %s"), *Object->GetPathName());
		// The registry must be told before the contents are destroyed, since the rename would
		// change the asset's path.
		FAssetRegistryModule::AssetDeleted(Object);
		DeletedClasses.AddUnique(Object->GetClass());
		DestroyPackageContents(Package);
		++Deleted;
	}
	if (Deleted > 0)
	{
		FEditorDelegates::OnAssetsDeleted.Broadcast(DeletedClasses);
	}
	return Deleted;
}
