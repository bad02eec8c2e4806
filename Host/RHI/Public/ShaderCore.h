// Stands in for the engine's shader source directory mappings: virtual shader folders (such as "/Engine" or a plugin's
// "/PluginName") mapped to real folders for the shader compiler. As in the engine, a bad mapping is a programming
// error: a virtual path that does not start with "/", ends with "/" or contains ".", a virtual path mapped twice, or a
// real folder that does not exist stops the process with a fatal assertion.
#pragma once

#include "CoreMinimal.h"

/** Maps a virtual shader folder to a real folder (game thread). */
RENDERCORE_API void AddShaderSourceDirectoryMapping(const FString& VirtualShaderDirectory,
                                                    const FString& RealShaderDirectory);

/** Removes every mapping. */
RENDERCORE_API void ResetAllShaderSourceDirectoryMappings();

/** Every mapping, virtual folder to real folder. */
RENDERCORE_API const TMap<FString, FString>& AllShaderSourceDirectoryMappings();

/** Same as AllShaderSourceDirectoryMappings. */
RENDERCORE_API const TMap<FString, FString>& GetShaderSourceDirectoryMappings();
