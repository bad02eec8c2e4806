// Stands in for the engine's Misc/PackageName.h: long package names ("/Game/Maps/Arena") and the content roots they map
// to on disk.
// "/Game/" is the project's Content folder; each enabled plugin with content is mounted at "/<PluginName>/"; root names
// and path components compare without regard to case.
#pragma once

#include "CoreMinimal.h"

struct FGuid;

class COREUOBJECT_API FPackageName
{
public:
	// The part after the last '/' ("Arena" for "/Game/Maps/Arena").
	static FString GetShortName(const FString& LongName);
	static FString GetShortName(const FName& LongName);
	static FString GetShortName(const TCHAR* LongName);
	static FName GetShortFName(const FString& LongName);
	static FName GetShortFName(const FName& LongName);
	static FString GetLongPackageAssetName(const FString& InLongPackageName) { return GetShortName(InLongPackageName); }
	// "/Game/Maps" for "/Game/Maps/Arena".
	static FString GetLongPackagePath(const FString& InLongPackageName);

	// A name of the form /<Root>/<Path>: no '.', no empty components, none of the engine's invalid
	// characters, and (unless bIncludeReadOnlyRoots allows /Script, /Temp and /Memory) a mounted root.
	static bool IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots = false,
	                                   FText* OutReason = nullptr);
	static bool IsShortPackageName(const FString& PossiblyLongName) { return !PossiblyLongName.Contains(TEXT("/")); }
	static bool IsShortPackageName(const FName PossiblyLongName)
	{
		return IsShortPackageName(PossiblyLongName.ToString());
	}
	static bool IsScriptPackage(const FString& InPackageName) { return InPackageName.StartsWith(TEXT("/Script/")); }

	// The file of a package (without touching the disk): the mounted content folder plus the rest of
	// the name and InExtension. A name under no mount is a fatal error (TryConvert... reports it instead).
	static FString LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension = FString());
	static bool TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename,
	                                                const FString& InExtension = FString());
	// The package of a file under a mounted content folder.
	static bool TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName,
	                                                FString* OutFailureReason = nullptr);
	static FString FilenameToLongPackageName(const FString& InFilename);

	// Whether a package file (.uasset or .umap) exists for the name; OutFilename receives it. Names
	// of packages made in memory only do not count.
	static bool DoesPackageExist(const FString& LongPackageName, const FGuid* Guid = nullptr,
	                             FString* OutFilename = nullptr, bool InAllowTextFormats = true);
	// Finds the package file for the name, with either extension, matching path components without regard to case.
	static bool FindPackageFileWithoutExtension(const FString& InPackageFilename, FString& OutFilename);

	static const FString& GetAssetPackageExtension();
	static const FString& GetMapPackageExtension();
	static const FString& GetTextAssetPackageExtension();
	static const FString& GetTextMapPackageExtension();
	static bool IsPackageExtension(const TCHAR* Ext);

	// "/Game/Maps/Arena" for "/Game/Maps/Arena.Arena:Sub".
	static FString ObjectPathToPackageName(const FString& InObjectPath);
	// "Arena" for "/Game/Maps/Arena.Arena", "Sub" for "...:Sub".
	static FString ObjectPathToObjectName(const FString& InObjectPath);
	static bool IsValidObjectPath(const FString& InObjectPath, FText* OutReason = nullptr);

	// The root ("/Game/") of a package name, or None.
	static FName GetPackageMountPoint(const FString& InPackagePath, bool InWithoutSlashes = true);

	// Mounts a content folder at RootPath ("/Name/"); the project's and the enabled plugins' mounts
	// are always present.
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static bool MountPointExists(const FString& RootPath);
	// Every mount as (root, content folder).
	static void QueryRootContentPaths(TArray<FString>& OutRootContentPaths, bool bIncludeReadOnlyRoots = false);

	// The long package names of the package files under a content path ("/Game/Maps"), recursively.
	static bool FindPackagesInDirectory(TArray<FString>& OutPackages, const FString& RootDir);
};
