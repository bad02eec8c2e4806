// Stands in for the engine's shader compiler core: what one shader job compiles (a virtual source file, an entry point,
// a frequency, generated include files) and what it produces (SPIR-V with its bindings, or errors that name the file
// and line), the lookup of virtual shader paths through the shader folder mappings, and the compile itself: HLSL to
// SPIR-V, with a disk cache keyed by the preprocessed source and the options, so a later start does not recompile.
#pragma once

#include "CoreMinimal.h"
#include "ShaderCodeWithBindings.h"
#include "ShaderParameterMacros.h"

RENDERCORE_API DECLARE_LOG_CATEGORY_EXTERN(LogShaders, Log, All);

/** One error of a shader compile. */
struct RENDERCORE_API FShaderCompilerError
{
	FShaderCompilerError() = default;
	FShaderCompilerError(FString InVirtualFilePath, FString InLineString, FString InMessage)
	    : ErrorVirtualFilePath(MoveTemp(InVirtualFilePath)), ErrorLineString(MoveTemp(InLineString)),
	      StrippedErrorMessage(MoveTemp(InMessage))
	{
	}

	/** The virtual path of the file the error is in. */
	FString ErrorVirtualFilePath;
	/** The line in that file; empty when the error has none. */
	FString ErrorLineString;
	/** The compiler's reason. */
	FString StrippedErrorMessage;

	/** "File(Line): Reason", or "File: Reason" when there is no line. */
	FString GetErrorString() const;
};

/** Definitions and generated files a shader is compiled with. */
struct FShaderCompilerEnvironment
{
	/** Generated source files by virtual path ("/Engine/Generated/..."); an #include of such a path reads these. */
	TMap<FString, FString> IncludeVirtualPathToContentsMap;
	/** Preprocessor definitions, name to value. */
	TMap<FString, FString> Definitions;

	void SetDefine(const TCHAR* Name, const TCHAR* Value) { Definitions.Add(Name, Value); }
	void SetDefine(const TCHAR* Name, int32 Value) { Definitions.Add(Name, FString::Printf(TEXT("%d"), Value)); }
};

/** Everything one shader job needs; a plain value, so the job runs on any thread. */
struct FShaderCompilerInput
{
	/** The virtual path of the source file ("/Engine/Private/MediaShaders.usf"). */
	FString VirtualSourceFilePath;
	FString EntryPointName;
	EShaderFrequency Frequency = SF_Vertex;
	FShaderCompilerEnvironment Environment;
	/** The shader folder mappings, virtual folder to real folder, as they were when the job was made. */
	TMap<FString, FString> DirectoryMappings;
	/** The global uniform buffer structures the shader can read; each gets its generated declaration. */
	TArray<FShaderParametersLayout> UniformBuffers;
	/** The folder of the shader cache; empty for no cache. */
	FString CacheDirectory;
	/** A short name of the job for the log ("FMediaShadersVS"). */
	FString DebugName;
};

/** What one shader job produced. */
struct FShaderCompilerOutput
{
	bool bSucceeded = false;
	/** Whether the code came from the shader cache rather than from the compiler. */
	bool bLoadedFromCache = false;
	TArray<FShaderCompilerError> Errors;
	FShaderCodeWithBindings Code;
};

/**
 * The real file of a virtual shader path ("/Plugin/Private/File.usf"): the longest mapped virtual folder that contains
 * the path decides. Empty, with the reason added to OutErrors when given, when the path is not an absolute .usf or
 * .ush path or when no mapped folder contains it. Uses the game thread's mappings.
 */
RENDERCORE_API FString GetShaderSourceFilePath(const FString& VirtualFilePath,
                                               TArray<FShaderCompilerError>* OutErrors = nullptr);

/** Reads a virtual shader source file; false, with the reason added to OutErrors when given, when it cannot. */
RENDERCORE_API bool LoadShaderSourceFile(const TCHAR* VirtualFilePath, FString* OutFileContents,
                                         TArray<FShaderCompilerError>* OutErrors);

/** The shader cache folder: the project's Saved/ShaderCache, or the build folder's ShaderCache without a project. */
RENDERCORE_API FString GetShaderCacheDirectory();

/**
 * Compiles one shader (any thread). Errors name the file and line and are also logged in LogShaders; a source file or
 * include that cannot be found and an entry point that does not exist are errors too.
 */
RENDERCORE_API void CompileShader(const FShaderCompilerInput& Input, FShaderCompilerOutput& Output);

/** How many times the HLSL compiler has run in this process; a shader found in the cache does not run it. */
RENDERCORE_API int32 GetShaderCompilerRunCount();
