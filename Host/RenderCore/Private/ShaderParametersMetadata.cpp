/*
 * Describes shader parameter structures and keeps a registry of the ones currently alive. Each
 * constructor splits its members into resources and constant data for the RHI layout and then
 * registers itself, and the destructor takes it out again. The registry's mutex guards the list,
 * so structures can come and go while another thread collects layouts.
 */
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
		// Constructed during the first metadata constructor, hence before any static metadata
		// object is complete, and so destroyed after them; their destructors can still use it.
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
	RHILayout.Name = Layout.ShaderVariableName;
	for (const FShaderParameterMember& Member : Layout.Members)
	{
		if (Member.BaseType == UBMT_TEXTURE || Member.BaseType == UBMT_SAMPLER)
		{
			FRHIUniformBufferResource& Resource = RHILayout.Resources.AddDefaulted_GetRef();
			Resource.MemberOffset = static_cast<uint16>(Member.Offset);
			Resource.MemberType = Member.BaseType;
			Resource.MemberName = Member.Name;
		}
		else
		{
			// Grows to the furthest end of any constant member, rounded up to 16 bytes: offset 16
			// with size 12 ends at 28 and gives 32. A structure with only textures and samplers
			// adds nothing here.
			RHILayout.ConstantBufferSize =
			    FMath::Max(RHILayout.ConstantBufferSize, (Member.Offset + Member.Size + 15) & ~15u);
		}
	}
	FMetadataRegistry& Registry = GetRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	// Registered last, so other threads only find fully built layouts.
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
		// Copied under the lock, so the result stays usable after a structure is destroyed.
		Layouts.Add(Struct->Layout);
	}
	return Layouts;
}
