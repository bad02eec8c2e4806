// Asset packages as the editor makes them: create, fill, mark dirty, announce, save with the parameters schema
// generation passes, find again, load back from the file, list through an object library, and force-delete.

#include "EditorTestEnvironment.h"
#include "EditorTestTypes.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Editor.h"
#include "Engine/ObjectLibrary.h"
#include "Engine/World.h"
#include "Misc/DateTime.h"
#include "Misc/OutputDeviceError.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "ObjectTools.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

using namespace EditorTest;

namespace
{
	/** Creates and saves an asset as the schema generation saves its caches. */
	UEditorTestAsset* SaveNewAsset(const FString& PackageName, const FString& Label)
	{
		// A package already in memory under this name is reused, so saving the same name twice
		// changes one package instead of making a rival for it.
		UPackage* Package = FindPackage(nullptr, *PackageName);
		if (!Package)
		{
			Package = CreatePackage(*PackageName);
		}
		// Unreal does not save over a package that is only partly loaded, so one that already has
		// a file is read in whole first.
		Package->FullyLoad();
		// The object takes the last part of the package name: "/Game/Data/Cache/Stage" holds an
		// object "Stage", whose full path is "/Game/Data/Cache/Stage.Stage". A soft path without
		// an object name relies on the two being equal.
		UEditorTestAsset* Asset = NewObject<UEditorTestAsset>(Package, FName(*FPackageName::GetShortName(PackageName)),
		                                                      RF_Public | RF_Standalone);
		Asset->Label = Label;
		Asset->Count = 3;
		// The two entries differ only in letter case. A save or load that merged such strings
		// would bring back one element instead of two.
		Asset->Names = {TEXT("Cam"), TEXT("cam")};
		Asset->Level = FSoftObjectPath(TEXT("/Game/Maps/Stage"));
		// Marked dirty before the save, not after it: the save clears the mark, and the first test
		// checks that the package ends up clean.
		Asset->MarkPackageDirty();
		FAssetRegistryModule::AssetCreated(Asset);
		const FString Filename =
		    FPackageName::LongPackageNameToFilename(PackageName, FPackageName::GetAssetPackageExtension());
		// The flags are the ones the object was created with. SavePackage uses them to pick the
		// top-level objects to write, so the two places have to agree.
		UPackage::SavePackage(Package, Asset, RF_Public | RF_Standalone, *Filename, GError, nullptr, true, true, 1,
		                      nullptr, FDateTime(0), true);
		return Asset;
	}

	/** Drops the package from memory, so that the next load reads the file. */
	void Unload(UEditorTestAsset* Asset)
	{
		// The package is fetched while Asset is still valid. The collection below is given no
		// flags that keep an object alive, so whatever is unreferenced goes, and the caller's
		// Asset pointer must not be used afterwards.
		UPackage* Package = Asset->GetOutermost();
		Asset->ClearFlags(RF_Standalone | RF_Public);
		Package->ClearFlags(RF_Standalone);
		CollectGarbage(RF_NoFlags);
	}
} // namespace

TEST(EditorPackageTest, ACreatedAssetIsAnnouncedSavedFoundAndLoadedBackFromItsFile)
{
	const FString Name = TEXT("/Game/Data/Cache/Stage");
	int32 Created = 0;
	int32 Added = 0;
	// Both handlers are bound before the save, because SaveNewAsset announces the asset itself.
	// This one counts every created asset, so it also proves that there was only one.
	const FDelegateHandle CreatedHandle =
	    IAssetRegistry::Get().OnInMemoryAssetCreated().AddLambda([&](UObject*) { ++Created; });
	// The comparison adds 1 for the asset's full object path and 0 for anything else, so other
	// assets the registry reports do not disturb the count.
	const FDelegateHandle AddedHandle = IAssetRegistry::Get().OnAssetAdded().AddLambda(
	    [&](const FAssetData& Data) { Added += Data.ObjectPath == FName(TEXT("/Game/Data/Cache/Stage.Stage")); });
	UEditorTestAsset* Asset = SaveNewAsset(Name, TEXT("first"));
	// The lambdas hold references to this test's local counters, so they have to be unbound before
	// those go out of scope.
	IAssetRegistry::Get().OnInMemoryAssetCreated().Remove(CreatedHandle);
	IAssetRegistry::Get().OnAssetAdded().Remove(AddedHandle);
	EXPECT_EQ(Created, 1);
	EXPECT_EQ(Added, 1);

	UPackage* Package = Asset->GetOutermost();
	EXPECT_FALSE(Package->IsDirty()) << "a save leaves the package clean";
	EXPECT_EQ(FindPackage(nullptr, *Name), Package);
	FString Filename;
	// Filename is filled only when the package is found, so the test stops here rather than
	// compare an empty path.
	ASSERT_TRUE(FPackageName::DoesPackageExist(Name, nullptr, &Filename));
	EXPECT_EQ(Filename, FPaths::ProjectContentDir() / TEXT("Data/Cache/Stage.uasset"));

	// A later session finds the asset through its soft path without an object name, with its values.
	Unload(Asset);
	// Shows that the old object is really gone. Without this, the load below could return it from
	// memory and the value checks would say nothing about the file.
	EXPECT_EQ(FindPackage(nullptr, *Name), nullptr);
	UEditorTestAsset* Loaded = Cast<UEditorTestAsset>(FSoftObjectPath(Name).TryLoad());
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Label, TEXT("first"));
	EXPECT_EQ(Loaded->Count, 3);
	EXPECT_EQ(Loaded->Names, (TArray<FString>{TEXT("Cam"), TEXT("cam")}));
	EXPECT_EQ(Loaded->Level, FSoftObjectPath(TEXT("/Game/Maps/Stage")));
	// The full path must give the very object loaded above, not a second copy of it.
	EXPECT_EQ(Cast<UEditorTestAsset>(FSoftObjectPath(Name + TEXT(".Stage")).TryLoad()), Loaded);
}

TEST(EditorPackageTest, AnObjectLibraryListsTheAssetsOfItsClassUnderAPath)
{
	// One asset lies directly in the folder and one a level deeper, so the library has to search
	// subfolders to list both.
	SaveNewAsset(TEXT("/Game/Library/A"), TEXT("a"));
	SaveNewAsset(TEXT("/Game/Library/Deeper/B"), TEXT("b"));
	// Written straight to disk and never opened by the test, so if its package turned up in
	// memory, a library must have loaded it.
	PivoraTest::WriteTextFile(ProjectDir() / "Content/Maps/Unopened.umap", "{}");
	UObjectLibrary* Library = UObjectLibrary::CreateLibrary(UEditorTestAsset::StaticClass(), false, false);
	// Maps under /Game/ are not of the class: they stay out and are not loaded.
	Library->LoadAssetsFromPath(TEXT("/Game/"));
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Maps/Unopened")), nullptr);
	TArray<UEditorTestAsset*> Assets;
	Library->GetObjects(Assets);
	TArray<FString> Labels;
	for (const UEditorTestAsset* Asset : Assets)
	{
		Labels.Add(Asset->Label);
	}
	// The search covers all of /Game/, which may hold further assets of the class, so the test
	// looks for its own labels instead of an exact list.
	EXPECT_TRUE(Labels.Contains(TEXT("a")));
	EXPECT_TRUE(Labels.Contains(TEXT("b")));

	// This library holds its objects weakly and is asked only for asset data, which comes from the
	// registry without loading a world.
	UObjectLibrary* Maps = UObjectLibrary::CreateLibrary(UWorld::StaticClass(), false, true);
	Maps->LoadAssetDataFromPath(TEXT("/Game/Maps"));
	TArray<FAssetData> MapData;
	Maps->GetAssetDataList(MapData);
	TArray<FString> MapNames;
	for (const FAssetData& Data : MapData)
	{
		MapNames.Add(Data.PackageName.ToString());
		EXPECT_EQ(Data.AssetClass, FName(TEXT("World")));
	}
	EXPECT_TRUE(MapNames.Contains(TEXT("/Game/Maps/Side")));
	EXPECT_TRUE(MapNames.Contains(TEXT("/Game/Maps/Stage")));
	EXPECT_TRUE(MapNames.Contains(TEXT("/Game/Maps/Unopened")));
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Maps/Unopened")), nullptr) << "listing a map does not load it";
	EXPECT_FALSE(MapNames.Contains(TEXT("/Game/Library/A"))) << "assets of other classes stay out";
}

TEST(EditorPackageTest, ForceDeletingRemovesTheFilesAndRaisesOnAssetsDeletedOnceWithTheClasses)
{
	// Three objects of two classes: the delegate should be raised once for the whole call, not
	// once for each object or class.
	UEditorTestAsset* First = SaveNewAsset(TEXT("/Game/Doomed/First"), TEXT("1"));
	UEditorTestAsset* Second = SaveNewAsset(TEXT("/Game/Doomed/Second"), TEXT("2"));
	UObject* Map = FSoftObjectPath(TEXT("/Game/Maps/Old")).TryLoad();
	ASSERT_NE(Map, nullptr);

	TArray<TArray<UClass*>> Broadcasts;
	// Each broadcast's class list is copied, so both the number of broadcasts and their contents
	// can be checked after the call.
	const FDelegateHandle Handle =
	    FEditorDelegates::OnAssetsDeleted.AddLambda([&](const TArray<UClass*>& Classes) { Broadcasts.Add(Classes); });
	// The false turns off the confirmation dialog, which nobody could answer in a test run.
	const int32 Deleted = ObjectTools::ForceDeleteObjects(TArray<UObject*>{First, Second, Map}, false);
	FEditorDelegates::OnAssetsDeleted.Remove(Handle);

	EXPECT_EQ(Deleted, 3);
	ASSERT_EQ(Broadcasts.Num(), 1);
	// The comparison depends on order. Each class appears once, at the place of its first object:
	// the two test assets give one entry and the map gives the second.
	EXPECT_EQ(Broadcasts[0], (TArray<UClass*>{UEditorTestAsset::StaticClass(), UWorld::StaticClass()}));
	// A deleted package must be gone from disk and from memory, and a fresh load must not bring it
	// back.
	for (const TCHAR* Name : {TEXT("/Game/Doomed/First"), TEXT("/Game/Doomed/Second"), TEXT("/Game/Maps/Old")})
	{
		EXPECT_FALSE(FPackageName::DoesPackageExist(Name)) << ToUtf8(Name);
		EXPECT_EQ(FindPackage(nullptr, Name), nullptr) << ToUtf8(Name);
		EXPECT_EQ(FSoftObjectPath(Name).TryLoad(), nullptr) << ToUtf8(Name);
	}
}

TEST(EditorPackageTest, TheLevelsBeingEditedAndObjectsThatAreNoAssetsAreNotDeleted)
{
	UObject* NotAnAsset = NewObject<UEditorTestAsset>(GetTransientPackage());
	// Its outer is another object instead of a package, which is what makes it no asset.
	UObject* Subobject = NewObject<UEditorTestAsset>(NotAnAsset);
	int32 Broadcasts = 0;
	const FDelegateHandle Handle =
	    FEditorDelegates::OnAssetsDeleted.AddLambda([&](const TArray<UClass*>&) { ++Broadcasts; });
	UObject* SubLevelMap = FSoftObjectPath(TEXT("/Game/Maps/Side")).TryLoad();
	ASSERT_NE(SubLevelMap, nullptr);
	// All three are refused in one call, so the count is 0 and, as checked below, the delegate
	// stays silent.
	EXPECT_EQ(
	    ObjectTools::ForceDeleteObjects(TArray<UObject*>{Editor().GetEditorWorld(), SubLevelMap, Subobject}, false), 0);
	FEditorDelegates::OnAssetsDeleted.Remove(Handle);
	EXPECT_EQ(Broadcasts, 0);
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Maps/Stage")));
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Game/Maps/Side")));
	// The refusal must leave the loaded map alone too, not just its file.
	EXPECT_FALSE(SubLevelMap->IsPendingKill());
}

TEST(EditorPackageTest, PluginContentIsFoundUnderItsMountPointInAnyLetterCase)
{
	// Declared first, so the folder outlives the mount point that refers to it.
	PivoraTest::FTempDirectory Content;
	const FString ContentDir = EnginePath(Content.Path()) + TEXT("/");
	FPackageName::RegisterMountPoint(TEXT("/TolvaneUEPivora/"), ContentDir);
	// Only the root is matched regardless of case. "/tolvaneuepivora/" is replaced by the content
	// folder, and the rest, "Cache/Game/Maps/Stage", keeps its own letters in the file name.
	EXPECT_EQ(FPackageName::LongPackageNameToFilename(TEXT("/tolvaneuepivora/Cache/Game/Maps/Stage"),
	                                                  FPackageName::GetAssetPackageExtension()),
	          ContentDir + TEXT("Cache/Game/Maps/Stage.uasset"));
	// Saved under the lower-case root and looked up under the registered one: both spellings must
	// lead to the same file.
	SaveNewAsset(TEXT("/tolvaneuepivora/Cache/Game/Maps/Stage"), TEXT("cache"));
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/TolvaneUEPivora/Cache/Game/Maps/Stage")));
	EXPECT_EQ(FPackageName::GetShortName(TEXT("/Game/Maps/Stage")), TEXT("Stage"));
	// Mount points are global, so one left behind would still point later tests at a deleted
	// folder.
	FPackageName::UnRegisterMountPoint(TEXT("/TolvaneUEPivora/"), ContentDir);
}
