/*
 * Builds the project and engine directories and does text work on paths. The project directories
 * all derive from one stored project file path, which SetProjectFilePath makes absolute and a
 * mutex guards. Most helpers only edit strings; the existence checks go to the file manager, and
 * making a path absolute may ask for the current directory. Directory getters end in a slash so
 * that names can be appended directly.
 */
#include "Misc/Paths.h"

#include "HAL/FileManager.h"

#include <mutex>
#include <unistd.h>
#include <vector>

namespace
{
	struct FProjectPaths
	{
		std::mutex Mutex;
		FString ProjectFilePath;
	};

	// A function-local static is built on first use, so the path can be set or read during static
	// initialisation of other code.
	FProjectPaths& GetProjectPaths()
	{
		static FProjectPaths Paths;
		return Paths;
	}

	bool IsSeparator(TCHAR Char)
	{
		return Char == TEXT('/') || Char == TEXT('\\');
	}

	FString CurrentDirectory()
	{
		std::vector<char> Buffer(4096);
		while (getcwd(Buffer.data(), Buffer.size()) == nullptr)
		{
			// Doubling starts at 4096 bytes and the last try uses 2 MiB. The limit also ends the
			// loop when getcwd fails for a reason that more room cannot cure, and the root is
			// returned.
			if (Buffer.size() > (1u << 20))
			{
				return FString(TEXT("/"));
			}
			Buffer.resize(Buffer.size() * 2);
		}
		const FUTF8ToTCHAR Wide(Buffer.data());
		return FString(Wide.Length(), Wide.Get());
	}

	FString WithTrailingSlash(FString Path)
	{
		// An empty path stays empty, because adding a slash would turn it into the root.
		if (!Path.IsEmpty() && !Path.EndsWith(TEXT("/")))
		{
			Path += TEXT("/");
		}
		return Path;
	}
} // namespace

// With /w/Game/Game.uproject stored, this is /w/Game/ and the log directory is
// /w/Game/Saved/Logs/. Without a project it is empty, which leaves the derived directories
// relative.
FString FPaths::ProjectDir()
{
	const FString ProjectFile = GetProjectFilePath();
	return ProjectFile.IsEmpty() ? FString() : WithTrailingSlash(GetPath(ProjectFile));
}

FString FPaths::ProjectContentDir()
{
	return ProjectDir() + TEXT("Content/");
}

FString FPaths::ProjectConfigDir()
{
	return ProjectDir() + TEXT("Config/");
}

FString FPaths::ProjectPluginsDir()
{
	return ProjectDir() + TEXT("Plugins/");
}

FString FPaths::ProjectSavedDir()
{
	return ProjectDir() + TEXT("Saved/");
}

FString FPaths::ProjectLogDir()
{
	return ProjectSavedDir() + TEXT("Logs/");
}

FString FPaths::GeneratedConfigDir()
{
	return ProjectSavedDir() + TEXT("Config/Linux/");
}

const FString& FPaths::GetProjectFilePath()
{
	FProjectPaths& Paths = GetProjectPaths();
	std::lock_guard<std::mutex> Lock(Paths.Mutex);
	return Paths.ProjectFilePath;
}

void FPaths::SetProjectFilePath(const FString& NewGameProjectFilePath)
{
	// Resolved before the lock, which then covers only the assignment. Empty input is kept empty,
	// since resolving it would give the current directory and make IsProjectFilePathSet return
	// true.
	const FString FullPath =
	    NewGameProjectFilePath.IsEmpty() ? FString() : ConvertRelativePathToFull(NewGameProjectFilePath);
	FProjectPaths& Paths = GetProjectPaths();
	std::lock_guard<std::mutex> Lock(Paths.Mutex);
	Paths.ProjectFilePath = FullPath;
}

bool FPaths::IsProjectFilePathSet()
{
	return !GetProjectFilePath().IsEmpty();
}

FString FPaths::EngineDir()
{
	// HOST_SOURCE_DIR is joined to the literal at compile time, so this directory is fixed when
	// the program is built.
	return FString(TEXT(HOST_SOURCE_DIR "/Host/"));
}

FString FPaths::EngineConfigDir()
{
	return EngineDir() + TEXT("Config/");
}

FString FPaths::EngineContentDir()
{
	return EngineDir() + TEXT("Content/");
}

FString FPaths::EnginePluginsDir()
{
	return EngineDir();
}

void FPaths::AppendPart(FString& Path, const FString& Part)
{
	Path /= Part;
}

bool FPaths::FileExists(const FString& InPath)
{
	return IFileManager::Get().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
	return IFileManager::Get().DirectoryExists(*InPath);
}

FString FPaths::GetPath(const FString& InPath)
{
	const int32 Pos = InPath.FindLastCharByPredicate(IsSeparator);
	return Pos == INDEX_NONE ? FString() : InPath.Left(Pos);
}

// A path that ends in a separator gives an empty name.
FString FPaths::GetCleanFilename(const FString& InPath)
{
	const int32 Pos = InPath.FindLastCharByPredicate(IsSeparator);
	return Pos == INDEX_NONE ? InPath : InPath.RightChop(Pos + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
	FString Result = bRemovePath ? GetCleanFilename(InPath) : InPath;
	const int32 DotPos = Result.FindLastCharByPredicate([](TCHAR Char) { return Char == TEXT('.'); });
	const int32 SlashPos = Result.FindLastCharByPredicate(IsSeparator);
	// The dot must come after the last separator: "dir.v2/file" stays whole, while "a.tar.gz"
	// becomes "a.tar". INDEX_NONE is below every valid index, so a path without separators passes
	// too.
	if (DotPos != INDEX_NONE && DotPos > SlashPos)
	{
		Result.LeftInline(DotPos);
	}
	return Result;
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
	const FString Filename = GetCleanFilename(InPath);
	int32 DotPos = INDEX_NONE;
	if (!Filename.FindLastChar(TEXT('.'), DotPos))
	{
		return FString();
	}
	return Filename.RightChop(bIncludeDot ? DotPos : DotPos + 1);
}

// Keeps the directory part. "a/b.txt" with "log" or ".log" gives "a/b.log", and an empty extension
// just removes the old one.
FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
	FString Result = GetBaseFilename(InPath, false);
	if (!InNewExtension.IsEmpty())
	{
		if (!InNewExtension.StartsWith(TEXT(".")))
		{
			Result += TEXT(".");
		}
		Result += InNewExtension;
	}
	return Result;
}

void FPaths::NormalizeFilename(FString& InPath)
{
	InPath.ReplaceCharInline(TEXT('\\'), TEXT('/'));
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
	NormalizeFilename(InPath);
	// Removes one final slash, but leaves "/" and drive roots such as "C:/" alone, because without
	// the slash they would name something else.
	if (InPath.Len() > 1 && InPath.EndsWith(TEXT("/")) && !InPath.EndsWith(TEXT("//")) && !InPath.EndsWith(TEXT(":/")))
	{
		InPath.LeftChopInline(1);
	}
}

// Resolves "." and ".." by text alone, without looking at the disk. "/a/./b/../c/" keeps a and c
// and becomes "/a/c/". On false, InPath has its slashes normalised but is not collapsed.
bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
	NormalizeFilename(InPath);
	FString Prefix;
	FString Rest = InPath;
	if (Rest.Len() >= 2 && Rest[1] == TEXT(':'))
	{
		Prefix = Rest.Left(2);
		Rest.RightChopInline(2);
	}
	const bool bRooted = Rest.StartsWith(TEXT("/"));
	const bool bTrailingSlash = Rest.Len() > 1 && Rest.EndsWith(TEXT("/"));
	TArray<FString> Parts;
	Rest.ParseIntoArray(Parts, TEXT("/"), true);
	TArray<FString> Kept;
	for (const FString& Part : Parts)
	{
		if (Part == TEXT("."))
		{
			continue;
		}
		// A kept ".." cannot be cancelled by another one, so a relative "../../x" stays as it is.
		if (Part == TEXT("..") && Kept.Num() > 0 && Kept.Last() != TEXT(".."))
		{
			Kept.Pop();
			continue;
		}
		// Nothing is left to remove, and a rooted or drive path cannot climb above its start.
		if (Part == TEXT("..") && (bRooted || !Prefix.IsEmpty()))
		{
			return false;
		}
		Kept.Add(Part);
	}
	FString Result = Prefix + (bRooted ? TEXT("/") : TEXT("")) + FString::Join(Kept, TEXT("/"));
	// Without the check on Kept, "a/../" would collapse to "/" and turn a relative path into the
	// root.
	if (bTrailingSlash && Kept.Num() > 0)
	{
		Result += TEXT("/");
	}
	InPath = Result;
	return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
	return ConvertRelativePathToFull(CurrentDirectory(), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
	// An empty InPath counts as relative and means BasePath itself; an absolute InPath ignores
	// BasePath.
	FString FullPath = IsRelative(InPath) ? (InPath.IsEmpty() ? BasePath : BasePath / InPath) : InPath;
	NormalizeFilename(FullPath);
	CollapseRelativeDirectories(FullPath);
	if (FullPath.IsEmpty())
	{
		FullPath = TEXT("/");
	}
	return FullPath;
}

void FPaths::MakePlatformFilename(FString& InPath)
{
	InPath.ReplaceCharInline(TEXT('/'), TEXT('\\'));
}

// A leading separator of either kind or a drive letter makes a path absolute; "C:x" counts as
// absolute as well.
bool FPaths::IsRelative(const FString& InPath)
{
	const bool bRooted = InPath.StartsWith(TEXT("/")) || InPath.StartsWith(TEXT("\\")) ||
	                     (InPath.Len() >= 2 && FChar::IsAlpha(InPath[0]) && InPath[1] == TEXT(':'));
	return !bRooted;
}
