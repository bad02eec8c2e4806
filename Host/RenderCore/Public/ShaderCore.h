// Stands in for the engine's shader source directory mappings: virtual shader folders (such as "/Engine" or a plugin's
// "/PluginName") mapped to real folders for the shader compiler. As in the engine, a bad mapping is a programming
// error: a virtual path that does not start with "/", ends with "/" or contains ".", a virtual path already mapped to
// another real folder, or a real folder that does not exist stops the process with a fatal assertion.
// A mapping lives as long as the process: a module cannot take back one mapping at shutdown, so a module that is
// started again maps its folder again, and mapping a virtual path to the real folder it already has (compared as full
// paths) changes nothing.
#pragma once

#include "CoreMinimal.h"

/** Maps a virtual shader folder to a real folder (game thread). */
RENDERCORE_API void AddShaderSourceDirectoryMapping(const FString& VirtualShaderDirectory,
                                                    const FString& RealShaderDirectory);

/** Every mapping, virtual folder to real folder. */
RENDERCORE_API const TMap<FString, FString>& AllShaderSourceDirectoryMappings();

/** Same as AllShaderSourceDirectoryMappings. */
RENDERCORE_API const TMap<FString, FString>& GetShaderSourceDirectoryMappings();
