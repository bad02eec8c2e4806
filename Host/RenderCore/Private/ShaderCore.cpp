/*
 * Keeps the process-wide table from virtual shader folders to real ones. Mappings are added on the
 * game thread after their form and target have been checked, and the accessors return the live
 * table by reference, not a copy. Code on another thread therefore needs its own copy, taken on
 * the game thread.
 */
#include "ShaderCore.h"

#include "Misc/Paths.h"

namespace
{
	TMap<FString, FString>& ShaderSourceDirectoryMappings()
	{
		// Created on first use, so it exists even if the first caller runs during static
		// initialization.
		static TMap<FString, FString> Mappings;
		return Mappings;
	}

	// Gives two spellings of one folder the same text, for example a relative path and its
	// absolute form, so they can be compared.
	FString FullDirectory(const FString& Directory)
	{
		FString Full = FPaths::ConvertRelativePathToFull(Directory);
		FPaths::NormalizeDirectoryName(Full);
		return Full;
	}
} // namespace

void AddShaderSourceDirectoryMapping(const FString& VirtualShaderDirectory, const FString& RealShaderDirectory)
{
	check(IsInGameThread());
	checkf(VirtualShaderDirectory.StartsWith(TEXT("/")), TEXT("Virtual shader directory '%s' must start with '/'"),
	       *VirtualShaderDirectory);
	// MapVirtualPath appends its own "/" to each key; a key already ending in one would need "//"
	// in the path, which is refused there.
	checkf(!VirtualShaderDirectory.EndsWith(TEXT("/")), TEXT("Virtual shader directory '%s' must not end with '/'"),
	       *VirtualShaderDirectory);
	checkf(!VirtualShaderDirectory.Contains(TEXT(".")), TEXT("Virtual shader directory '%s' must not contain '.'"),
	       *VirtualShaderDirectory);
	checkf(FPaths::DirectoryExists(RealShaderDirectory), TEXT("FPaths::DirectoryExists(%s %s) failed"),
	       *RealShaderDirectory, *FPaths::ConvertRelativePathToFull(RealShaderDirectory));
	// Repeating a mapping to the same folder is accepted and keeps the first entry; mapping the
	// name to a different folder fails the check.
	if (const FString* Mapped = ShaderSourceDirectoryMappings().Find(VirtualShaderDirectory))
	{
		checkf(FullDirectory(*Mapped) == FullDirectory(RealShaderDirectory),
		       TEXT("Cannot map virtual shader directory '%s' to '%s': it is already mapped to '%s'"),
		       *VirtualShaderDirectory, *RealShaderDirectory, **Mapped);
		return;
	}
	ShaderSourceDirectoryMappings().Add(VirtualShaderDirectory, RealShaderDirectory);
}

const TMap<FString, FString>& AllShaderSourceDirectoryMappings()
{
	return ShaderSourceDirectoryMappings();
}

const TMap<FString, FString>& GetShaderSourceDirectoryMappings()
{
	return ShaderSourceDirectoryMappings();
}
