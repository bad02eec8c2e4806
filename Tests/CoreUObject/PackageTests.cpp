// Content mounts, package names, soft object paths, package files (loading, errors, saving) and the
// constructor-time object finder.
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "ReflectionFixture.h"

#include "Misc/PackageName.h"
#include "Templates/Casts.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

namespace
{
	using PivoraTest::ToUtf8;

	// Mounts a temporary content folder at /<Root>/ for one test.
	struct FMountedContent
	{
		// Root and Folder are initialised in declaration order before this body runs, so both are
		// ready when the mount is registered. The destructor body unregisters the same pair while
		// Folder is still alive, because members are destroyed only after it.
		explicit FMountedContent(const TCHAR* InRoot) : Root(InRoot)
		{
			FPackageName::RegisterMountPoint(Root, PivoraTest::EnginePath(Folder.Path()));
		}
		~FMountedContent() { FPackageName::UnRegisterMountPoint(Root, PivoraTest::EnginePath(Folder.Path())); }
		FString Root;
		PivoraTest::FTempDirectory Folder;
	};

	// The asset is called Asset while the tests store it in a file called Item, so the package
	// name alone does not lead to it. Asset refers to Part through Other although Part comes later
	// in the list, so the reference can't be settled by reading the objects strictly one after
	// another. Tint leaves out G, the second entry gives only a Key, and Names holds "a" twice, so
	// that defaults and duplicates are covered too.
	const char* const AssetText = R"({
	"Objects": [
		{ "Class": "/Script/CoreUObjectTests.FixtureObject", "Name": "Asset", "Flags": ["Public", "Standalone"],
		  "Properties": {
			"Speed": 4.25, "Mode": "Maps", "ByteMode": "StreamingLevels", "bFirstFlag": true, "Count": 12,
			"Offset": { "X": 7, "Y": 8, "Z": 9 }, "Tint": { "R": 255, "A": 128 },
			"Entries": [ { "Key": "k1", "Min": -1.5, "Options": ["Off", "On"] }, { "Key": "k2" } ],
			"Names": ["a", "b", "a"], "Level": "/Game/Maps/Arena", "Other": "/Mounted/Things/Item.Asset:Part",
			"SoftOther": "/Mounted/Things/Item.Asset", "Tag": "Tagged", "BaseValue": -4 } },
		{ "Class": "FixtureBase", "Name": "Part", "Outer": "Asset", "Properties": { "BaseValue": 21 } }
	]
})";
} // namespace

// Both files hold only "{}", since these checks work on names and on the presence of files and
// load nothing.
TEST(Packages, NamesMountsAndFiles)
{
	FMountedContent Mount(TEXT("/Mounted/"));
	Mount.Folder.WriteFile("Maps/Arena.umap", "{}");
	Mount.Folder.WriteFile("Things/Item.uasset", "{}");

	struct FCase
	{
		const TCHAR* Name;
		bool bExists;
	};
	// A name matches whatever its letter case, and an object name after the dot is tolerated, so
	// "/Mounted/Things/Item.Item" finds Item.uasset. The last two cases fail for different
	// reasons: the first has a mount but no file, the second has no mount.
	for (const FCase& Case : {FCase{TEXT("/Mounted/Maps/Arena"), true}, FCase{TEXT("/mounted/maps/ARENA"), true},
	                          FCase{TEXT("/Mounted/Things/Item"), true}, FCase{TEXT("/Mounted/Things/Item.Item"), true},
	                          FCase{TEXT("/Mounted/Maps/Other"), false}, FCase{TEXT("/Elsewhere/Maps/Arena"), false}})
	{
		EXPECT_EQ(FPackageName::DoesPackageExist(Case.Name), Case.bExists) << ToUtf8(Case.Name);
	}
	FString Filename;
	// The query is spelled in the wrong case on purpose: the filename that comes back must carry
	// the spelling on disk, "Maps/Arena.umap".
	ASSERT_TRUE(FPackageName::DoesPackageExist(TEXT("/mounted/MAPS/arena"), nullptr, &Filename));
	EXPECT_EQ(ToUtf8(Filename), ToUtf8(PivoraTest::EnginePath(Mount.Folder.Path() / "Maps/Arena.umap")));

	EXPECT_EQ(ToUtf8(FPackageName::GetShortName(TEXT("/Game/Maps/Arena"))), "Arena");
	EXPECT_EQ(ToUtf8(FPackageName::GetLongPackagePath(TEXT("/Game/Maps/Arena"))), "/Game/Maps");
	EXPECT_EQ(ToUtf8(FPackageName::ObjectPathToPackageName(TEXT("/Game/Maps/Arena.Arena:Level"))), "/Game/Maps/Arena");
	// Conversion to a filename only needs a mounted root. New/Cache was not written, yet it still
	// maps to a path below the mounted folder.
	EXPECT_EQ(ToUtf8(FPackageName::LongPackageNameToFilename(TEXT("/Mounted/New/Cache"),
	                                                         FPackageName::GetAssetPackageExtension())),
	          ToUtf8(PivoraTest::EnginePath(Mount.Folder.Path() / "New/Cache.uasset")));
	FString Converted;
	// A root without a mount makes the conversion return false, and the other direction gives the
	// package name without the ".umap" extension.
	EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Nowhere/X"), Converted));
	EXPECT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(
	    PivoraTest::EnginePath(Mount.Folder.Path() / "Maps/Arena.umap"), Converted));
	EXPECT_EQ(ToUtf8(Converted), "/Mounted/Maps/Arena");
	EXPECT_TRUE(FPackageName::IsValidLongPackageName(TEXT("/Mounted/Maps/Arena")));
	// A long package name may not contain an object part, and its root has to be mounted. The
	// /Script root is accepted here with the second argument set to true.
	EXPECT_FALSE(FPackageName::IsValidLongPackageName(TEXT("/Mounted/Maps/Arena.Arena")));
	EXPECT_FALSE(FPackageName::IsValidLongPackageName(TEXT("/Nowhere/Arena")));
	EXPECT_TRUE(FPackageName::IsValidLongPackageName(TEXT("/Script/Engine"), true));
	EXPECT_EQ(ToUtf8(FPackageName::GetMapPackageExtension()), ".umap");
}

TEST(Packages, SoftObjectPaths)
{
	struct FCase
	{
		const TCHAR* Text;
		const char* AssetPath;
		const char* SubPath;
		const char* Package;
		const char* Asset;
	};
	// Each row gives the input text and then the parts expected from it. In the second, the colon
	// splits off "PersistentLevel.Cam", and the part before it splits at the dot into package and
	// asset. The third has no dot, so the asset path stays as written and the asset name is taken
	// from the last segment, "Arena". In the fourth, the class name and the quotes around the path
	// are dropped.
	const FCase Cases[] = {
	    {TEXT("/Game/Maps/Arena.Arena"), "/Game/Maps/Arena.Arena", "", "/Game/Maps/Arena", "Arena"},
	    {TEXT("/Game/Maps/Arena.Arena:PersistentLevel.Cam"), "/Game/Maps/Arena.Arena", "PersistentLevel.Cam",
	     "/Game/Maps/Arena", "Arena"},
	    {TEXT("/Game/Maps/Arena"), "/Game/Maps/Arena", "", "/Game/Maps/Arena", "Arena"},
	    {TEXT("World'/Game/Maps/Arena.Arena'"), "/Game/Maps/Arena.Arena", "", "/Game/Maps/Arena", "Arena"},
	};
	for (const FCase& Case : Cases)
	{
		const FSoftObjectPath Path(Case.Text);
		EXPECT_TRUE(Path.IsValid()) << ToUtf8(Case.Text);
		EXPECT_EQ(ToUtf8(Path.GetAssetPathName().ToString()), Case.AssetPath);
		EXPECT_EQ(ToUtf8(Path.GetSubPathString()), Case.SubPath);
		EXPECT_EQ(ToUtf8(Path.GetLongPackageName()), Case.Package);
		EXPECT_EQ(ToUtf8(Path.GetAssetName()), Case.Asset);
	}
	// A default path, an empty text and the text "None" all count as null.
	EXPECT_TRUE(FSoftObjectPath().IsNull());
	EXPECT_TRUE(FSoftObjectPath(TEXT("")).IsNull());
	EXPECT_TRUE(FSoftObjectPath(TEXT("None")).IsNull());
	EXPECT_EQ(ToUtf8(FSoftObjectPath(TEXT("/Game/A.A:B")).ToString()), "/Game/A.A:B");
	// Paths compare without regard to letter case.
	EXPECT_TRUE(FSoftObjectPath(TEXT("/Game/A.A")) == FSoftObjectPath(TEXT("/game/a.a")));

	// Resolution in memory; a package name alone names the asset called like the package.
	UPackage* Package = CreatePackage(TEXT("/Game/Soft/Cached"));
	// The asset has the same name as its package, which is what lets the bare package path in the
	// next check resolve to it.
	UFixtureBase* Asset = NewObject<UFixtureBase>(Package, TEXT("Cached"), RF_Public);
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Soft/Cached")).ResolveObject(), Asset);
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Soft/Cached.Cached")).TryLoad(), Asset);
	EXPECT_EQ(FSoftObjectPath(Asset).ToString(), FString(TEXT("/Game/Soft/Cached.Cached")));
	// An object that is not in memory gives null.
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Soft/Missing.Missing")).ResolveObject(), nullptr);

	TSoftObjectPtr<UFixtureBase> Soft(FSoftObjectPath(TEXT("/Game/Soft/Cached.Cached")));
	EXPECT_EQ(Soft.Get(), Asset);
	EXPECT_FALSE(Soft.IsPending());
	// The asset is a UFixtureBase, and UFixtureObject is derived from that, so the path resolves
	// but the typed pointer has to give null.
	TSoftObjectPtr<UFixtureObject> WrongClass(FSoftObjectPath(TEXT("/Game/Soft/Cached.Cached")));
	EXPECT_EQ(WrongClass.Get(), nullptr);
	// The soft pointer keeps its path after the object is gone. Get then returns null, and
	// IsPending turns true because a path that isn't null has no object behind it.
	DestroyObjectImmediately(Asset);
	EXPECT_EQ(Soft.Get(), nullptr);
	EXPECT_TRUE(Soft.IsPending());
}

TEST(Packages, LoadingAPackageFileMakesItsObjects)
{
	FMountedContent Mount(TEXT("/Mounted/"));
	Mount.Folder.WriteFile("Things/Item.uasset", AssetText);

	UFixtureObject* Asset = LoadObject<UFixtureObject>(nullptr, TEXT("/Mounted/Things/Item.Asset"));
	// With only a package name, the loader looks for an asset named like the package, Item.Item.
	// The file contains Asset instead, so the result is null, and LOAD_NoWarn marks the miss as
	// expected.
	EXPECT_EQ(LoadObject<UFixtureObject>(nullptr, TEXT("/Mounted/Things/Item"), nullptr, LOAD_NoWarn), nullptr);
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(ToUtf8(Asset->GetPathName()), "/Mounted/Things/Item.Asset");
	// The file lists only Public and Standalone; RF_WasLoaded has to come from the loading itself.
	EXPECT_TRUE(Asset->HasAllFlags(EObjectFlags(RF_Public | RF_Standalone | RF_WasLoaded)));
	EXPECT_EQ(Asset->Speed, 4.25f);
	EXPECT_EQ(Asset->Mode, EFixtureMode::Maps);
	EXPECT_EQ(Asset->ByteMode, EFixtureMode::StreamingLevels);
	EXPECT_EQ(Asset->bFirstFlag, 1);
	EXPECT_EQ(Asset->Count, 12u);
	EXPECT_EQ(Asset->Offset.Z, 9.0f);
	EXPECT_EQ(Asset->Tint.R, 255);
	// G is missing from the file, so it keeps the class default of 20, while R and A are replaced.
	EXPECT_EQ(Asset->Tint.G, 20);
	EXPECT_EQ(Asset->Tint.A, 128);
	ASSERT_EQ(Asset->Entries.Num(), 2);
	EXPECT_EQ(Asset->Entries[0].Min, -1.5f);
	EXPECT_EQ(Asset->Entries[0].Options.Num(), 2);
	EXPECT_EQ(Asset->Entries[1].Options.Num(), 0);
	// Names is a set, so the three names in the file, "a", "b" and "a", leave two elements.
	EXPECT_EQ(Asset->Names.Num(), 2);
	EXPECT_EQ(ToUtf8(Asset->Level.ToString()), "/Game/Maps/Arena");
	EXPECT_EQ(ToUtf8(Asset->Tag.ToString()), "Tagged");
	EXPECT_EQ(Asset->BaseValue, -4);
	ASSERT_NE(Asset->Other, nullptr);
	// The path after the colon, "Part", leads to the object whose outer is Asset, so the reference
	// was resolved inside the package being loaded.
	EXPECT_EQ(Asset->Other->GetOuter(), Asset);
	EXPECT_EQ(((UFixtureBase*)Asset->Other)->BaseValue, 21);
	EXPECT_EQ(Asset->SoftOther.Get(), Asset);

	UPackage* Package = FindPackage(nullptr, TEXT("/Mounted/Things/Item"));
	ASSERT_NE(Package, nullptr);
	EXPECT_TRUE(Package->IsFullyLoaded());
	// Loading the package or the asset again has to return the objects already in memory, not
	// second copies.
	EXPECT_EQ(LoadPackage(nullptr, TEXT("/Mounted/Things/Item"), LOAD_None), Package);
	EXPECT_EQ(LoadObject<UFixtureObject>(nullptr, TEXT("/Mounted/Things/Item.Asset")), Asset);
	// The asset exists but is not a UFixtureOwner, so the typed load gives null.
	EXPECT_EQ(LoadObject<UFixtureOwner>(nullptr, TEXT("/Mounted/Things/Item.Asset"), nullptr, LOAD_NoWarn), nullptr);
	// With RF_NoFlags no object is kept because of its flags, so the Standalone asset can go as
	// well. ConstructorFinderFindsAssetsOrGivesNull uses the same package name, and a leftover
	// package would be found in memory instead of being read from that test's own file.
	Package->MarkPendingKill();
	CollectGarbage(RF_NoFlags);
}

TEST(Packages, BrokenFilesNameTheFileAndField)
{
	FMountedContent Mount(TEXT("/Mounted/"));
	struct FCase
	{
		const char* File;
		const char* Text;
		const char* Message;
	};
	// Each row breaks one thing: the syntax, the class, a property name, an enum name, the outer,
	// or the size of a number. The last two give 1e23 and -1e300, which are valid JSON but don't
	// fit the field, so they have to be refused and not cut down to some other value.
	const FCase Cases[] = {
	    {"Bad/NotJson.uasset", "{ nope", "not a valid package file"},
	    {"Bad/NoClass.uasset", R"({"Objects":[{"Class":"/Script/CoreUObjectTests.Nothing","Name":"X"}]})",
	     "Objects[0]: field 'Class': unknown class '/Script/CoreUObjectTests.Nothing'"},
	    {"Bad/BadField.uasset", R"({"Objects":[{"Class":"FixtureObject","Name":"X","Properties":{"Sped":1}}]})",
	     "field 'Properties': 'Sped': FixtureObject has no such property"},
	    {"Bad/BadValue.uasset", R"({"Objects":[{"Class":"FixtureObject","Name":"X","Properties":{"Mode":"Forest"}}]})",
	     "'Mode': cannot read 'Forest'"},
	    {"Bad/BadOuter.uasset", R"({"Objects":[{"Class":"FixtureObject","Name":"X","Outer":"Y"}]})", "field 'Outer'"},
	    {"Bad/HugeCount.uasset", R"({"Objects":[{"Class":"FixtureObject","Name":"X","Properties":{"Count":1e23}}]})",
	     "'Count': number out of range"},
	    {"Bad/HugeMode.uasset",
	     R"({"Objects":[{"Class":"FixtureObject","Name":"X","Properties":{"ByteMode":-1e300}}]})",
	     "'ByteMode': number out of range"},
	};
	for (const FCase& Case : Cases)
	{
		Mount.Folder.WriteFile(Case.File, Case.Text);
		// The capture is made anew for each case, so a message logged for an earlier file can't
		// satisfy a later check.
		PivoraTest::FLogCapture Log;
		// ".uasset" has seven characters, so "Bad/NotJson.uasset" becomes "/Mounted/Bad/NotJson".
		const FString PackageName = FString(TEXT("/Mounted/")) + PivoraTest::FromUtf8(Case.File).LeftChop(7);
		EXPECT_EQ(LoadPackage(nullptr, *PackageName, LOAD_None), nullptr) << Case.File;
		EXPECT_TRUE(Log.Contains(Case.Message)) << Log.Dump();
		EXPECT_TRUE(Log.Contains(Case.File)) << Log.Dump();
		// A failed load must not leave a half-made package behind that later lookups would find.
		EXPECT_EQ(FindPackage(nullptr, *PackageName), nullptr);
	}
}

TEST(Packages, SavedPackagesLoadBack)
{
	FMountedContent Mount(TEXT("/Mounted/"));
	UPackage* Package = CreatePackage(TEXT("/Mounted/Cache/Game/Maps/Arena"));
	Package->FullyLoad();
	UFixtureObject* Asset = NewObject<UFixtureObject>(Package, TEXT("Arena"), EObjectFlags(RF_Public | RF_Standalone));
	Asset->Speed = 9.0f;
	Asset->Names.Add(TEXT("Cam"));
	Asset->Level = FSoftObjectPath(TEXT("/Game/Maps/Arena"));
	FFixtureEntry Entry;
	Entry.Key = TEXT("Speed");
	Entry.Options.Add(TEXT("x"));
	Asset->Entries.Add(Entry);
	// This transient object sits beside the asset only to show that saving skips it; the last
	// check of the test looks for it after loading.
	NewObject<UFixtureBase>(Package, TEXT("Scratch"), RF_Transient);
	// The filename is derived from the package name, so the saved file lies under the mount, where
	// the name lookup and the later load can find it.
	const FString Filename =
	    FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
	ASSERT_TRUE(UPackage::SavePackage(Package, Asset, EObjectFlags(RF_Public | RF_Standalone), *Filename));
	EXPECT_TRUE(FPackageName::DoesPackageExist(TEXT("/Mounted/Cache/Game/Maps/Arena")));

	// The originals have to leave memory first. Otherwise TryLoad could return the very object
	// built above, and the comparisons would say nothing about the file. Asset must not be used
	// from here on.
	Package->MarkPendingKill();
	CollectGarbage(RF_NoFlags);
	ASSERT_EQ(FindPackage(nullptr, TEXT("/Mounted/Cache/Game/Maps/Arena")), nullptr);

	// A package path is enough here, because the asset is called Arena like its package.
	UFixtureObject* Loaded = Cast<UFixtureObject>(FSoftObjectPath(TEXT("/Mounted/Cache/Game/Maps/Arena")).TryLoad());
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Speed, 9.0f);
	EXPECT_TRUE(Loaded->Names.Contains(TEXT("Cam")));
	ASSERT_EQ(Loaded->Entries.Num(), 1);
	// Entry is a local value and not part of the collected object, so it can still serve as the
	// expected result.
	EXPECT_TRUE(Loaded->Entries[0] == Entry);
	EXPECT_EQ(ToUtf8(Loaded->Level.ToString()), "/Game/Maps/Arena");
	EXPECT_EQ(FindObject<UObject>(Loaded->GetOuter(), TEXT("Scratch")), nullptr);
}

TEST(Packages, ConstructorFinderFindsAssetsOrGivesNull)
{
	FMountedContent Mount(TEXT("/Mounted/"));
	Mount.Folder.WriteFile("Things/Item.uasset", AssetText);
	{
		PivoraTest::FLogCapture Log;
		// NewObject passes no arguments of the fixture's own to the constructor, so the path is
		// handed over in this static, which must be set before the object is made.
		UFixtureFinder::PathToFind = TEXT("/Mounted/Things/Nothing");
		UFixtureFinder* Finder = NewObject<UFixtureFinder>();
		EXPECT_EQ(Finder->Found, nullptr);
		EXPECT_TRUE(Log.Contains("CDO Constructor (FixtureFinder): Failed to find /Mounted/Things/Nothing"))
		    << Log.Dump();
	}
	// The finder has to cope with a class name and quotes around the path, and with letter case
	// that differs from the mount and the file.
	UFixtureFinder::PathToFind = TEXT("FixtureObject'/mounted/things/item.Asset'");
	UFixtureFinder* Finder = NewObject<UFixtureFinder>();
	ASSERT_NE(Finder->Found, nullptr);
	EXPECT_EQ(Finder->Found->Speed, 4.25f);
	// The finder is made directly in the test body, with no constructor running, and that has to
	// end the process. EXPECT_DEATH runs the statement in a child process, so the test program
	// itself goes on.
	EXPECT_DEATH(ConstructorHelpers::FObjectFinder<UFixtureObject>(TEXT("/Mounted/Things/Item")),
	             "can't be used outside of constructors");
}
