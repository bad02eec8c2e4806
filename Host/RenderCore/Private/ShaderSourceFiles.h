// Virtual shader paths resolved through an explicit table of shader folder mappings, so a shader job on a worker
// thread resolves with the copy it was given rather than with the game thread's live table.
#pragma once

#include "CoreMinimal.h"
#include "ShaderCompilerCore.h"

namespace ShaderSourceFiles
{
	/**
	 * The real file of a virtual path, or empty with OutError filled: the path must start with "/", end in .usf or
	 * .ush, contain no "..", "\" or "//", and lie in a mapped folder (the longest mapped folder that contains it wins).
	 */
	FString MapVirtualPath(const TMap<FString, FString>& Mappings, const FString& VirtualFilePath,
	                       FShaderCompilerError& OutError);

	/** Reads the bytes of a virtual file; false with OutError filled when it cannot be mapped or read. */
	bool LoadVirtualFile(const TMap<FString, FString>& Mappings, const FString& VirtualFilePath,
	                     TArray<uint8>& OutBytes, FShaderCompilerError& OutError);

	/**
	 * The virtual path an #include names: an absolute virtual path as it is, a relative one against the folder of the
	 * including file, with "." and ".." collapsed; empty when a relative path climbs above the root.
	 */
	FString ResolveIncludePath(const FString& IncludingVirtualPath, const FString& RequestedPath);
} // namespace ShaderSourceFiles
