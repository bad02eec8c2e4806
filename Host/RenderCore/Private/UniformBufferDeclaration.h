// The HLSL the engine generates for global uniform buffer structures, under /Engine/Generated/.
#pragma once

#include "CoreMinimal.h"
#include "ShaderParameterMacros.h"

namespace UniformBufferDeclaration
{
	/** The folder of the generated files. */
	inline const TCHAR* GeneratedFolder = TEXT("/Engine/Generated/");

	/**
	 * The declaration of one structure: a cbuffer of its constants, padded so that each constant sits at its C++
	 * offset, one resource per texture or sampler ("Name_Member"), and a static struct of the structure's name that
	 * gathers them, so a shader reads "Name.Member".
	 */
	FString Generate(const FShaderParametersLayout& Layout);

	/** The virtual path of a structure's generated file ("/Engine/Generated/UniformBuffers/Name.ush"). */
	FString VirtualPath(const FShaderParametersLayout& Layout);

	/**
	 * The generated files for a set of structures by virtual path: each structure's file plus
	 * "/Engine/Generated/GeneratedUniformBuffers.ush", which includes them all.
	 */
	TMap<FString, FString> GenerateFiles(const TArray<FShaderParametersLayout>& Layouts);
} // namespace UniformBufferDeclaration
