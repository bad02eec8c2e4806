// Stands in for the engine's FPaths: the project and engine folders and path-string helpers.
// Folders are absolute with a trailing slash; the engine folder is Host/; relative paths start at the current folder.
#pragma once

#include "CoreMinimal.h"

class CORE_API FPaths
{
public:
	// The folder of the project file ("" before a project is set), and the usual folders below it.
	static FString ProjectDir();
	static FString ProjectContentDir();
	static FString ProjectConfigDir();
	static FString ProjectPluginsDir();
	static FString ProjectSavedDir();
	static FString ProjectLogDir();
	// The folder of the saved (user) configuration layer: ProjectSavedDir()/Config/Linux/.
	static FString GeneratedConfigDir();

	static const FString& GetProjectFilePath();
	static void SetProjectFilePath(const FString& NewGameProjectFilePath);
	static bool IsProjectFilePathSet();

	static FString EngineDir();
	static FString EngineConfigDir();
	static FString EngineContentDir();
	static FString EnginePluginsDir();

	// Joins the parts with single slashes, as FString's operator/ does.
	template <typename... PathTypes> static FString Combine(const FString& First, const PathTypes&... Rest)
	{
		FString Result = First;
		(AppendPart(Result, FString(Rest)), ...);
		return Result;
	}

	// File system queries; drive-letter paths are paths on the machine folder.
	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);

	// "a/b/c.txt" -> "a/b"; "c.txt"; "c"; "txt" (".txt" with bIncludeDot). Slashes and backslashes both separate.
	static FString GetPath(const FString& InPath);
	static FString GetCleanFilename(const FString& InPath);
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);

	// Backslashes become slashes; a directory name also loses its trailing slash.
	static void NormalizeFilename(FString& InPath);
	static void NormalizeDirectoryName(FString& InPath);
	// Removes "." parts and folds "name/.." pairs; false when a ".." would climb above the root.
	static bool CollapseRelativeDirectories(FString& InPath);

	// The absolute, normalised and collapsed form of a path (relative paths start at the current
	// directory, or at BasePath).
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);

	// Forward slashes become backslashes, as on Windows.
	static void MakePlatformFilename(FString& InPath);

	// False for "/x", "\x" and "X:..." paths.
	static bool IsRelative(const FString& InPath);

private:
	static void AppendPart(FString& Path, const FString& Part);
};
