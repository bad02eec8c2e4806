/*
 * Translates between long package names such as /Game/Maps/Arena and files on disk, using mounts
 * that pair a virtual root with a content directory. Registered mounts sit in one process-wide
 * array guarded by a mutex, while the project's and plugins' mounts are gathered afresh for each
 * lookup. Names are resolved through FindMountForPackage and filenames through a similar scan over
 * content paths; in both directions the first matching mount wins. The helpers that split names
 * and object paths work on the string alone.
 */
#include "Misc/PackageName.h"

#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace
{
	// Both strings end in a slash, so a prefix test stops at a component border and a relative
	// part can be joined to either by plain concatenation.
	struct FMount
	{
		FString Root;
		FString ContentPath;
	};

	// Allocated once and never deleted, so the mutex stays usable while other static objects are
	// being destroyed. RegisteredMounts follows the same pattern, and its array may be touched
	// only while this mutex is held.
	std::mutex& MountMutex()
	{
		static std::mutex* Mutex = new std::mutex();
		return *Mutex;
	}

	TArray<FMount>& RegisteredMounts()
	{
		static TArray<FMount>* Mounts = new TArray<FMount>();
		return *Mounts;
	}

	FString WithTrailingSlash(FString Path)
	{
		// Separators are unified before the test, so a path ending in a backslash does not get a
		// second separator.
		FPaths::NormalizeFilename(Path);
		if (!Path.EndsWith(TEXT("/")))
		{
			Path += TEXT("/");
		}
		return Path;
	}

	// Every mount: registered ones first, then the project's /Game/ and the enabled plugins' content.
	TArray<FMount> AllMounts()
	{
		TArray<FMount> Mounts;
		{
			// Copying under the lock lets callers walk the result without holding it. The mutex is
			// not recursive, so code that already holds it, such as RegisterMountPoint, has to use
			// RegisteredMounts directly instead of calling this function.
			std::lock_guard<std::mutex> Lock(MountMutex());
			Mounts = RegisteredMounts();
		}
		// Without a project file only the registered mounts are returned; plugin mounts are left
		// out along with /Game/.
		if (FPaths::IsProjectFilePathSet())
		{
			Mounts.Add(FMount{TEXT("/Game/"),
			                  WithTrailingSlash(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()))});
			for (const FPluginContentMount& Mount : IPluginManager::Get().GetContentMountList())
			{
				Mounts.Add(FMount{WithTrailingSlash(Mount.RootPath), WithTrailingSlash(Mount.ContentPath)});
			}
		}
		return Mounts;
	}

	// Splits a name into its mount and the part below the root: /Game/Maps/Arena gives the /Game/
	// mount and Maps/Arena. There is no search for the longest root, so the order of AllMounts
	// decides when roots overlap. The outputs are left alone on failure.
	bool FindMountForPackage(const FString& LongPackageName, FMount& OutMount, FString& OutRelative)
	{
		for (const FMount& Mount : AllMounts())
		{
			const FString RootWithoutSlash = Mount.Root.LeftChop(1);
			if (LongPackageName.StartsWith(Mount.Root, ESearchCase::IgnoreCase))
			{
				OutMount = Mount;
				OutRelative = LongPackageName.Mid(Mount.Root.Len());
				return true;
			}
			// Accepts the root without its slash, so /Game resolves with an empty relative part.
			// /GameExtra matches neither test.
			if (LongPackageName.Equals(RootWithoutSlash, ESearchCase::IgnoreCase))
			{
				OutMount = Mount;
				OutRelative.Reset();
				return true;
			}
		}
		return false;
	}

	std::filesystem::path ToPath(const FString& Text)
	{
		// The char8_t type makes the path constructor read the bytes as UTF-8; with plain char
		// they would be taken in the platform's narrow encoding, which breaks non-ASCII names on
		// Windows.
		return std::filesystem::path(std::u8string((const char8_t*)TCHAR_TO_UTF8(*Text)));
	}

	FString FromPath(const std::filesystem::path& Path)
	{
		// The generic form uses forward slashes on every platform, which the prefix tests against
		// mount paths rely on.
		const std::u8string Text = Path.generic_u8string();
		return FString(UTF8_TO_TCHAR((const char*)Text.c_str()));
	}

	// Finds Relative under Root, matching each component without regard to case.
	bool FindCaseInsensitive(const FString& Root, const FString& Relative, FString& OutPath)
	{
		std::error_code Error;
		std::filesystem::path Current = ToPath(Root);
		TArray<FString> Parts;
		// Empty components are dropped, so doubled slashes do no harm.
		Relative.ParseIntoArray(Parts, TEXT("/"), true);
		for (const FString& Part : Parts)
		{
			// The exact spelling is tried first: it avoids a directory scan and decides between
			// siblings that differ only in case.
			const std::filesystem::path Exact = Current / ToPath(Part);
			if (std::filesystem::exists(Exact, Error))
			{
				Current = Exact;
				continue;
			}
			bool bFound = false;
			// If the directory cannot be opened, the error overload yields an end iterator, so the
			// loop body never runs and the component counts as not found. Among several inexact
			// matches the first one listed is taken, in an unspecified order.
			for (const auto& Entry : std::filesystem::directory_iterator(Current, Error))
			{
				if (FromPath(Entry.path().filename()).Equals(Part, ESearchCase::IgnoreCase))
				{
					Current = Entry.path();
					bFound = true;
					break;
				}
			}
			if (!bFound)
			{
				return false;
			}
		}
		// A directory can match every component too, so the result has to be a regular file before
		// OutPath is written.
		if (!std::filesystem::is_regular_file(Current, Error))
		{
			return false;
		}
		OutPath = FromPath(Current);
		return true;
	}

	// The dot is in this set, so a full object path fails validation as a package name until its
	// object part is cut off.
	const TCHAR* const InvalidLongPackageCharacters = TEXT("\\:*?\"<>|' ,.&!~\n\r\t@#");
} // namespace

FString FPackageName::GetShortName(const FString& LongName)
{
	// Gives Arena for /Game/Maps/Arena, the whole input when there is no slash, and an empty
	// string when the slash is last.
	int32 Index = INDEX_NONE;
	if (LongName.FindLastChar(TEXT('/'), Index))
	{
		return LongName.Mid(Index + 1);
	}
	return LongName;
}

FString FPackageName::GetShortName(const FName& LongName)
{
	return GetShortName(LongName.ToString());
}

FString FPackageName::GetShortName(const TCHAR* LongName)
{
	return GetShortName(FString(LongName));
}

FName FPackageName::GetShortFName(const FString& LongName)
{
	return FName(*GetShortName(LongName));
}

FName FPackageName::GetShortFName(const FName& LongName)
{
	return GetShortFName(LongName.ToString());
}

FString FPackageName::GetLongPackagePath(const FString& InLongPackageName)
{
	// Gives /Game/Maps for /Game/Maps/Arena, without the final slash. /Game alone gives an empty
	// string, while a name with no slash comes back unchanged.
	int32 Index = INDEX_NONE;
	if (InLongPackageName.FindLastChar(TEXT('/'), Index))
	{
		return InLongPackageName.Left(Index);
	}
	return InLongPackageName;
}

bool FPackageName::IsValidLongPackageName(const FString& InLongPackageName, bool bIncludeReadOnlyRoots,
                                          FText* OutReason)
{
	// Writes the reason only if the caller asked for one and returns false, so each check can
	// report and leave in one statement.
	auto Fail = [OutReason](const TCHAR* Reason)
	{
		if (OutReason)
		{
			*OutReason = FText::FromString(Reason);
		}
		return false;
	};
	if (InLongPackageName.IsEmpty())
	{
		return Fail(TEXT("Input is empty"));
	}
	if (!InLongPackageName.StartsWith(TEXT("/")))
	{
		return Fail(TEXT("Input should start with a '/'"));
	}
	// Passing these tests means that every component between slashes has at least one character.
	if (InLongPackageName.EndsWith(TEXT("/")) || InLongPackageName.Contains(TEXT("//")))
	{
		return Fail(TEXT("Input contains an empty path component"));
	}
	for (const TCHAR C : InLongPackageName)
	{
		for (const TCHAR* Invalid = InvalidLongPackageCharacters; *Invalid; ++Invalid)
		{
			if (C == *Invalid)
			{
				return Fail(TEXT("Input contains an invalid character"));
			}
		}
	}
	// These roots pass without a mount lookup. With the flag off, they need a mount like any other
	// name.
	if (bIncludeReadOnlyRoots &&
	    (InLongPackageName.StartsWith(TEXT("/Script/")) || InLongPackageName.StartsWith(TEXT("/Temp/")) ||
	     InLongPackageName.StartsWith(TEXT("/Memory/")) || InLongPackageName.StartsWith(TEXT("/Engine/"))))
	{
		return true;
	}
	FMount Mount;
	FString Relative;
	if (!FindMountForPackage(InLongPackageName, Mount, Relative))
	{
		return Fail(TEXT("Path does not start with a valid root"));
	}
	return true;
}

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& InLongPackageName, FString& OutFilename,
                                                       const FString& InExtension)
{
	FMount Mount;
	FString Relative;
	if (!FindMountForPackage(InLongPackageName, Mount, Relative))
	{
		return false;
	}
	// Pure string joining: with /Game/ mounted at /Proj/Content/, /Game/Maps/Arena and .umap give
	// /Proj/Content/Maps/Arena.umap. Neither the name's characters nor the file's existence is
	// checked.
	OutFilename = Mount.ContentPath + Relative + InExtension;
	return true;
}

FString FPackageName::LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension)
{
	FString Filename;
	checkf(TryConvertLongPackageNameToFilename(InLongPackageName, Filename, InExtension),
	       TEXT("LongPackageNameToFilename failed to convert '%s'. Path does not map to any roots."),
	       *InLongPackageName);
	return Filename;
}

bool FPackageName::TryConvertFilenameToLongPackageName(const FString& InFilename, FString& OutPackageName,
                                                       FString* OutFailureReason)
{
	// Content paths of registered mounts and of the project are stored in full form, so a relative
	// input has to be expanded before the prefixes can match.
	FString Filename = FPaths::ConvertRelativePathToFull(InFilename);
	FPaths::NormalizeFilename(Filename);
	const FString Extension = FPaths::GetExtension(Filename, true);
	// The extension includes its dot, so .umap removes five characters. Any other extension stays
	// in the resulting package name.
	if (IsPackageExtension(*Extension))
	{
		Filename = Filename.LeftChop(Extension.Len());
	}
	for (const FMount& Mount : AllMounts())
	{
		if (Filename.StartsWith(Mount.ContentPath, ESearchCase::IgnoreCase))
		{
			// The inverse of the name lookup: /Proj/Content/Maps/Arena becomes /Game/Maps/Arena.
			// The content directory itself matches only when the input keeps its trailing slash.
			OutPackageName = Mount.Root + Filename.Mid(Mount.ContentPath.Len());
			return true;
		}
	}
	if (OutFailureReason)
	{
		*OutFailureReason = FString::Printf(
		    TEXT("FilenameToLongPackageName failed to convert '%s'. Path does not map to any roots."), *InFilename);
	}
	return false;
}

FString FPackageName::FilenameToLongPackageName(const FString& InFilename)
{
	FString PackageName;
	FString Reason;
	checkf(TryConvertFilenameToLongPackageName(InFilename, PackageName, &Reason), TEXT("%s"), *Reason);
	return PackageName;
}

bool FPackageName::FindPackageFileWithoutExtension(const FString& InPackageFilename, FString& OutFilename)
{
	// The asset extension is tried before the map extension, so it wins if both files exist. The
	// loop holds pointers to static strings, which avoids copying them.
	for (const FString* Extension : {&GetAssetPackageExtension(), &GetMapPackageExtension()})
	{
		const FString Candidate = InPackageFilename + *Extension;
		if (FPaths::FileExists(Candidate))
		{
			OutFilename = Candidate;
			return true;
		}
	}
	return false;
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName, const FGuid* Guid, FString* OutFilename,
                                    bool InAllowTextFormats)
{
	FString PackageName = LongPackageName;
	// Lets callers pass an object path: /Game/Maps/Arena.Arena is looked up as /Game/Maps/Arena.
	if (PackageName.Contains(TEXT(".")))
	{
		PackageName = ObjectPathToPackageName(PackageName);
	}
	FMount Mount;
	FString Relative;
	// A bare root such as /Game names a directory rather than a package, so it is rejected before
	// an extension is appended.
	if (!FindMountForPackage(PackageName, Mount, Relative) || Relative.IsEmpty())
	{
		return false;
	}
	for (const FString* Extension : {&GetAssetPackageExtension(), &GetMapPackageExtension()})
	{
		FString Found;
		// OutFilename receives the spelling found on disk, which can differ in case from the
		// requested name.
		if (FindCaseInsensitive(Mount.ContentPath, Relative + *Extension, Found))
		{
			if (OutFilename)
			{
				*OutFilename = Found;
			}
			return true;
		}
	}
	return false;
}

// The reference points to a function-local static, so its address can be kept. The dot is part of
// the text, as IsPackageExtension expects.
const FString& FPackageName::GetAssetPackageExtension()
{
	static const FString Extension(TEXT(".uasset"));
	return Extension;
}

const FString& FPackageName::GetMapPackageExtension()
{
	static const FString Extension(TEXT(".umap"));
	return Extension;
}

const FString& FPackageName::GetTextAssetPackageExtension()
{
	static const FString Extension(TEXT(".utxt"));
	return Extension;
}

const FString& FPackageName::GetTextMapPackageExtension()
{
	static const FString Extension(TEXT(".utxtmap"));
	return Extension;
}

// Expects the leading dot: .UASSET matches, uasset does not. The text formats are not recognised
// here, so directory scans pass over them.
bool FPackageName::IsPackageExtension(const TCHAR* Ext)
{
	const FString Extension(Ext);
	return Extension.Equals(GetAssetPackageExtension(), ESearchCase::IgnoreCase) ||
	       Extension.Equals(GetMapPackageExtension(), ESearchCase::IgnoreCase);
}

FString FPackageName::ObjectPathToPackageName(const FString& InObjectPath)
{
	int32 Index = INDEX_NONE;
	// Cuts at the first dot, so /Game/Maps/Arena.Arena:Level gives /Game/Maps/Arena. A colon is
	// considered only when there is no dot.
	if (InObjectPath.FindChar(TEXT('.'), Index))
	{
		return InObjectPath.Left(Index);
	}
	if (InObjectPath.FindChar(TEXT(':'), Index))
	{
		return InObjectPath.Left(Index);
	}
	return InObjectPath;
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	// Uses the last separator of either kind, so /Game/Maps/Arena.Arena:Level gives Level. Without
	// a separator the input is returned whole.
	int32 Index = InObjectPath.FindLastCharByPredicate([](TCHAR C) { return C == TEXT('.') || C == TEXT(':'); });
	return Index == INDEX_NONE ? InObjectPath : InObjectPath.Mid(Index + 1);
}

bool FPackageName::IsValidObjectPath(const FString& InObjectPath, FText* OutReason)
{
	const FString PackageName = ObjectPathToPackageName(InObjectPath);
	// An unchanged result means that no separator was found, so the path has no object part.
	if (PackageName == InObjectPath)
	{
		if (OutReason)
		{
			*OutReason = FText::FromString(TEXT("Path should contain a '.'"));
		}
		return false;
	}
	// Only the package part is validated, with the built-in roots allowed, so /Script/ paths pass
	// without a mount.
	return IsValidLongPackageName(PackageName, true, OutReason);
}

FName FPackageName::GetPackageMountPoint(const FString& InPackagePath, bool InWithoutSlashes)
{
	FMount Mount;
	FString Relative;
	if (!FindMountForPackage(InPackagePath, Mount, Relative))
	{
		return NAME_None;
	}
	// Drops the slash at each end: /Game/ has six characters, so Mid(1, 4) gives Game. The
	// temporary string lives until the FName has been built.
	return FName(*(InWithoutSlashes ? Mount.Root.Mid(1, Mount.Root.Len() - 2) : Mount.Root));
}

void FPackageName::RegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	std::lock_guard<std::mutex> Lock(MountMutex());
	const FString Root = WithTrailingSlash(RootPath);
	const FString Content = WithTrailingSlash(FPaths::ConvertRelativePathToFull(ContentPath));
	// Registering a root again redirects it in place and keeps its position, so a root occurs at
	// most once in the array. New roots go to the end and therefore rank after earlier ones.
	for (FMount& Mount : RegisteredMounts())
	{
		if (Mount.Root.Equals(Root, ESearchCase::IgnoreCase))
		{
			Mount.ContentPath = Content;
			return;
		}
	}
	RegisteredMounts().Add(FMount{Root, Content});
}

void FPackageName::UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath)
{
	std::lock_guard<std::mutex> Lock(MountMutex());
	const FString Root = WithTrailingSlash(RootPath);
	TArray<FMount>& Mounts = RegisteredMounts();
	// Walking backwards keeps the remaining indices valid after RemoveAt. The project's and
	// plugins' mounts are not in this array, so they cannot be removed here.
	for (int32 Index = Mounts.Num() - 1; Index >= 0; --Index)
	{
		if (Mounts[Index].Root.Equals(Root, ESearchCase::IgnoreCase))
		{
			Mounts.RemoveAt(Index);
		}
	}
}

bool FPackageName::MountPointExists(const FString& RootPath)
{
	// Normalising first makes /Game and /Game/ equivalent. The search covers project and plugin
	// mounts as well as registered ones.
	const FString Root = WithTrailingSlash(RootPath);
	for (const FMount& Mount : AllMounts())
	{
		if (Mount.Root.Equals(Root, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

void FPackageName::QueryRootContentPaths(TArray<FString>& OutRootContentPaths, bool bIncludeReadOnlyRoots)
{
	// Earlier contents are discarded. The results are virtual roots such as /Game/, not
	// directories on disk.
	OutRootContentPaths.Reset();
	for (const FMount& Mount : AllMounts())
	{
		OutRootContentPaths.Add(Mount.Root);
	}
	if (bIncludeReadOnlyRoots)
	{
		OutRootContentPaths.Add(TEXT("/Script/"));
		OutRootContentPaths.Add(TEXT("/Temp/"));
	}
}

bool FPackageName::FindPackagesInDirectory(TArray<FString>& OutPackages, const FString& RootDir)
{
	FString Directory = RootDir;
	// On Unix-like systems a full disk path also starts with a slash, so an existing directory
	// takes precedence over reading the text as a package path.
	if (RootDir.StartsWith(TEXT("/")) && !FPaths::DirectoryExists(RootDir))
	{
		FString Converted;
		FString PackagePath = RootDir;
		if (!PackagePath.EndsWith(TEXT("/")))
		{
			PackagePath += TEXT("/");
		}
		if (!TryConvertLongPackageNameToFilename(PackagePath, Converted))
		{
			return false;
		}
		Directory = Converted;
	}
	std::error_code Error;
	const std::filesystem::path Root = ToPath(Directory);
	if (!std::filesystem::is_directory(Root, Error))
	{
		return false;
	}
	for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root, Error))
	{
		if (!Entry.is_regular_file(Error))
		{
			continue;
		}
		const FString File = FromPath(Entry.path());
		if (!IsPackageExtension(*FPaths::GetExtension(File, true)))
		{
			continue;
		}
		FString PackageName;
		// Results are appended to whatever OutPackages already holds. Files that belong to no
		// mount are skipped silently, and the function still returns true when nothing was found.
		if (TryConvertFilenameToLongPackageName(File, PackageName))
		{
			OutPackages.Add(PackageName);
		}
	}
	return true;
}
