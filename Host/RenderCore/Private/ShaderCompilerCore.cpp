/*
 * Offers the game-thread entry points for finding and reading shader sources, and chooses the
 * shader cache folder. The path functions pass the live mapping table to ShaderSourceFiles, which
 * does the checking and reading, and pass its error on if the caller supplied a list.
 */
#include "ShaderCompilerCore.h"

#include "ShaderCore.h"
#include "ShaderSourceFiles.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY(LogShaders);

FString FShaderCompilerError::GetErrorString() const
{
	// Gives "path(line): message" when the line is known, otherwise "path: message".
	return ErrorLineString.IsEmpty()
	           ? FString::Printf(TEXT("%s: %s"), *ErrorVirtualFilePath, *StrippedErrorMessage)
	           : FString::Printf(TEXT("%s(%s): %s"), *ErrorVirtualFilePath, *ErrorLineString, *StrippedErrorMessage);
}

FString GetShaderSourceFilePath(const FString& VirtualFilePath, TArray<FShaderCompilerError>* OutErrors)
{
	check(IsInGameThread());
	FShaderCompilerError Error;
	const FString RealPath =
	    ShaderSourceFiles::MapVirtualPath(AllShaderSourceDirectoryMappings(), VirtualFilePath, Error);
	// An empty path is the failure signal, even for callers that pass no error list.
	if (RealPath.IsEmpty() && OutErrors)
	{
		OutErrors->Add(Error);
	}
	return RealPath;
}

bool LoadShaderSourceFile(const TCHAR* VirtualFilePath, FString* OutFileContents,
                          TArray<FShaderCompilerError>* OutErrors)
{
	check(IsInGameThread());
	TArray<uint8> Bytes;
	FShaderCompilerError Error;
	if (!ShaderSourceFiles::LoadVirtualFile(AllShaderSourceDirectoryMappings(), VirtualFilePath, Bytes, Error))
	{
		if (OutErrors)
		{
			OutErrors->Add(Error);
		}
		return false;
	}
	// With a null OutFileContents the call still reads the file, and so just reports whether it
	// can be loaded.
	if (OutFileContents)
	{
		FFileHelper::BufferToString(*OutFileContents, Bytes.GetData(), Bytes.Num());
	}
	return true;
}

FString GetShaderCacheDirectory()
{
	// Without a project there is no saved folder to use, so the cache goes under the build's
	// binary directory.
	return FPaths::IsProjectFilePathSet() ? FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("ShaderCache"))
	                                      : FString(TEXT(HOST_BINARY_DIR "/ShaderCache"));
}
