/*
 * Keeps one process-wide table from virtual shader directories to real ones. Adding checks the
 * form of the virtual path and that the real folder exists; both getters return a reference to the
 * live table, so later additions and resets show through it.
 */
#include "ShaderCore.h"

#include "Misc/Paths.h"

namespace
{
	TMap<FString, FString>& ShaderSourceDirectoryMappings()
	{
		static TMap<FString, FString> Mappings;
		return Mappings;
	}
} // namespace

void AddShaderSourceDirectoryMapping(const FString& VirtualShaderDirectory, const FString& RealShaderDirectory)
{
	check(IsInGameThread());
	checkf(VirtualShaderDirectory.StartsWith(TEXT("/")), TEXT("Virtual shader directory '%s' must start with '/'"),
	       *VirtualShaderDirectory);
	// Together with the check above this rejects a bare "/" too: "/Project" passes, while
	// "Project" and "/Project/" fail.
	checkf(!VirtualShaderDirectory.EndsWith(TEXT("/")), TEXT("Virtual shader directory '%s' must not end with '/'"),
	       *VirtualShaderDirectory);
	checkf(!VirtualShaderDirectory.Contains(TEXT(".")), TEXT("Virtual shader directory '%s' must not contain '.'"),
	       *VirtualShaderDirectory);
	// The lookup in the message needs an existing key, which is the case exactly when this check
	// fails.
	checkf(!ShaderSourceDirectoryMappings().Contains(VirtualShaderDirectory),
	       TEXT("Virtual shader directory '%s' is already mapped to '%s'"), *VirtualShaderDirectory,
	       *ShaderSourceDirectoryMappings()[VirtualShaderDirectory]);
	checkf(FPaths::DirectoryExists(RealShaderDirectory), TEXT("FPaths::DirectoryExists(%s %s) failed"),
	       *RealShaderDirectory, *FPaths::ConvertRelativePathToFull(RealShaderDirectory));
	ShaderSourceDirectoryMappings().Add(VirtualShaderDirectory, RealShaderDirectory);
}

void ResetAllShaderSourceDirectoryMappings()
{
	ShaderSourceDirectoryMappings().Reset();
}

const TMap<FString, FString>& AllShaderSourceDirectoryMappings()
{
	return ShaderSourceDirectoryMappings();
}

const TMap<FString, FString>& GetShaderSourceDirectoryMappings()
{
	return ShaderSourceDirectoryMappings();
}
