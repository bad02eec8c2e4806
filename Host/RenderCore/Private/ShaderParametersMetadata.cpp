#include "ShaderParameterMacros.h"

#include <mutex>

namespace
{
	struct FMetadataRegistry
	{
		std::mutex Mutex;
		TArray<const FShaderParametersMetadata*> Structs;
	};

	FMetadataRegistry& GetRegistry()
	{
		static FMetadataRegistry Registry;
		return Registry;
	}
} // namespace

FShaderParametersMetadata::FShaderParametersMetadata(const TCHAR* InStructTypeName, const TCHAR* InShaderVariableName,
                                                     uint32 InSize, TArray<FShaderParameterMember> InMembers)
{
	Layout.StructTypeName = InStructTypeName;
	Layout.ShaderVariableName = InShaderVariableName;
	Layout.Size = InSize;
	Layout.Members = MoveTemp(InMembers);
	FMetadataRegistry& Registry = GetRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Structs.Add(this);
}

FShaderParametersMetadata::~FShaderParametersMetadata()
{
	FMetadataRegistry& Registry = GetRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Structs.Remove(this);
}

TArray<FShaderParametersLayout> FShaderParametersMetadata::GetGlobalLayouts()
{
	FMetadataRegistry& Registry = GetRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	TArray<FShaderParametersLayout> Layouts;
	for (const FShaderParametersMetadata* Struct : Registry.Structs)
	{
		Layouts.Add(Struct->Layout);
	}
	return Layouts;
}
