/*
 * Turns virtual shader paths into real files using only the mapping table passed in, with no
 * shared state of its own. MapVirtualPath checks the path and picks a folder, LoadVirtualFile
 * reads what it finds, and ResolveIncludePath produces virtual paths that still have to go through
 * that mapping. Failures come back as an empty string or false.
 */
#include "ShaderSourceFiles.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

namespace ShaderSourceFiles
{
	FString MapVirtualPath(const TMap<FString, FString>& Mappings, const FString& VirtualFilePath,
	                       FShaderCompilerError& OutError)
	{
		// Fills the error and returns the empty string, so each rejected case is a single return.
		// The line number is left empty because no source line is involved.
		const auto Fail = [&](const FString& Reason)
		{
			OutError = FShaderCompilerError(VirtualFilePath, FString(), Reason);
			return FString();
		};
		if (!VirtualFilePath.StartsWith(TEXT("/")))
		{
			return Fail(TEXT("Virtual shader source file name must be absolute (start with '/')"));
		}
		// Refusing ".." keeps the remainder of the path from climbing out of the mapped folder it
		// is joined to below.
		if (VirtualFilePath.Contains(TEXT("..")) || VirtualFilePath.Contains(TEXT("\\")) ||
		    VirtualFilePath.Contains(TEXT("//")))
		{
			return Fail(TEXT("Virtual shader source file name must not contain '..', '\\' or '//'"));
		}
		if (!VirtualFilePath.EndsWith(TEXT(".usf")) && !VirtualFilePath.EndsWith(TEXT(".ush")))
		{
			return Fail(TEXT("Virtual shader source file name must end in .usf or .ush"));
		}

		const FString* BestRealFolder = nullptr;
		int32 BestLength = -1;
		for (const TPair<FString, FString>& Mapping : Mappings)
		{
			// The added "/" makes the match end at a folder boundary, so "/Engine" does not claim
			// "/EngineExtra/A.usf".
			const FString Prefix = Mapping.Key + TEXT("/");
			if (VirtualFilePath.StartsWith(Prefix) && Mapping.Key.Len() > BestLength)
			{
				BestRealFolder = &Mapping.Value;
				BestLength = Mapping.Key.Len();
			}
		}
		if (!BestRealFolder)
		{
			return Fail(TEXT("No shader directory mapping contains this virtual shader path"));
		}
		// Skips the key and its slash: for "/Engine/Private/MediaShaders.usf" and key "/Engine", 8
		// characters go and "Private/MediaShaders.usf" is joined to the real folder.
		return FPaths::Combine(*BestRealFolder, VirtualFilePath.RightChop(BestLength + 1));
	}

	bool LoadVirtualFile(const TMap<FString, FString>& Mappings, const FString& VirtualFilePath,
	                     TArray<uint8>& OutBytes, FShaderCompilerError& OutError)
	{
		const FString RealPath = MapVirtualPath(Mappings, VirtualFilePath, OutError);
		if (RealPath.IsEmpty())
		{
			return false;
		}
		// The error keeps the virtual path as its file and mentions the real one only in the
		// message.
		if (!FFileHelper::LoadFileToArray(OutBytes, *RealPath))
		{
			OutError = FShaderCompilerError(VirtualFilePath, FString(),
			                                FString::Printf(TEXT("Couldn't read shader source file '%s'"), *RealPath));
			return false;
		}
		return true;
	}

	FString ResolveIncludePath(const FString& IncludingVirtualPath, const FString& RequestedPath)
	{
		if (RequestedPath.StartsWith(TEXT("/")))
		{
			return RequestedPath;
		}
		// From "/Engine/Private/A.usf", "../Public/B.ush" becomes
		// "/Engine/Private/../Public/B.ush" and collapses to "/Engine/Public/B.ush". Collapsing
		// here matters because MapVirtualPath refuses "..".
		FString Combined = FPaths::GetPath(IncludingVirtualPath) + TEXT("/") + RequestedPath;
		if (!FPaths::CollapseRelativeDirectories(Combined) || !Combined.StartsWith(TEXT("/")))
		{
			return FString();
		}
		return Combined;
	}
} // namespace ShaderSourceFiles
