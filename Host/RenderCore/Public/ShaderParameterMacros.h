// Stands in for the engine's shader parameter structures: BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT with SHADER_PARAMETER,
// SHADER_PARAMETER_TEXTURE and SHADER_PARAMETER_SAMPLER members, END_GLOBAL_SHADER_PARAMETER_STRUCT, and
// IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT, which registers the structure's layout under its shader name. The layout
// follows the engine's rules: scalars align to 4 bytes, 2-component vectors to 8, 3- and 4-component vectors and
// matrices to 16, texture and sampler members are 8-byte resource pointers, and the structure's size is a multiple
// of 16. The shader sees the structure as the engine generates it: a cbuffer of the constants (padded so that every
// constant has its C++ offset) plus one resource per texture or sampler, gathered in a static struct of the structure's
// name.
#pragma once

#include "CoreMinimal.h"
#include "RHIDefinitions.h"
#include "RHIResources.h"

#include <cstddef>

/** One member of a shader parameter structure. */
struct FShaderParameterMember
{
	/** The member's name, as the shader reads it after the structure's name ("UVScale"). */
	FString Name;
	/** Its HLSL type ("float2", "Texture2D", "SamplerState"). */
	FString ShaderType;
	/** Byte offset in the C++ structure. */
	uint32 Offset = 0;
	/** Byte size in the C++ structure. */
	uint32 Size = 0;
	EUniformBufferBaseType BaseType = UBMT_INVALID;
};

/** The layout of a global uniform buffer structure, as a plain value that shader jobs copy. */
struct FShaderParametersLayout
{
	/** The C++ type's name ("FMyParameters"). */
	FString StructTypeName;
	/** The name the shader reads it by ("MyParameters"). */
	FString ShaderVariableName;
	/** sizeof the C++ structure. */
	uint32 Size = 0;
	TArray<FShaderParameterMember> Members;
};

/**
 * The registered layout of a global uniform buffer structure (IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT). Registration
 * lasts for the object's life, so a structure of a module that is unloaded is no longer offered to new shaders.
 */
class RENDERCORE_API FShaderParametersMetadata
{
public:
	FShaderParametersMetadata(const TCHAR* InStructTypeName, const TCHAR* InShaderVariableName, uint32 InSize,
	                          TArray<FShaderParameterMember> InMembers);
	~FShaderParametersMetadata();
	FShaderParametersMetadata(const FShaderParametersMetadata&) = delete;
	FShaderParametersMetadata& operator=(const FShaderParametersMetadata&) = delete;

	/** The layout the RHI creates uniform buffers of this structure with (RHICreateUniformBuffer). */
	const FRHIUniformBufferLayout& GetLayout() const { return RHILayout; }
	/** The layout as shader jobs copy it. */
	const FShaderParametersLayout& GetParametersLayout() const { return Layout; }
	const FString& GetStructTypeName() const { return Layout.StructTypeName; }
	const FString& GetShaderVariableName() const { return Layout.ShaderVariableName; }
	uint32 GetSize() const { return Layout.Size; }
	const TArray<FShaderParameterMember>& GetMembers() const { return Layout.Members; }

	/** A copy of the layouts of every registered global uniform buffer structure, in registration order. */
	static TArray<FShaderParametersLayout> GetGlobalLayouts();

private:
	FShaderParametersLayout Layout;
	/** The constants up to the last one, rounded up to 16 bytes (the shader's cbuffer puts each at its C++ offset),
	 * and the resource members by offset. */
	FRHIUniformBufferLayout RHILayout;
};

/** How a C++ member type of a shader parameter structure appears to the shader. */
template <typename T> struct TShaderParameterTypeInfo;

#define INTERNAL_SHADER_PARAMETER_TYPE_INFO(CppType, InBaseType, InAlignment, InShaderType)                            \
	template <> struct TShaderParameterTypeInfo<CppType>                                                               \
	{                                                                                                                  \
		static constexpr EUniformBufferBaseType BaseType = InBaseType;                                                 \
		static constexpr uint32 Alignment = InAlignment;                                                               \
		static const TCHAR* ShaderType() { return TEXT(InShaderType); }                                                \
	};

INTERNAL_SHADER_PARAMETER_TYPE_INFO(float, UBMT_FLOAT32, 4, "float")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(int32, UBMT_INT32, 4, "int")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(uint32, UBMT_UINT32, 4, "uint")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(FVector2D, UBMT_FLOAT32, 8, "float2")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(FIntPoint, UBMT_INT32, 8, "int2")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(FVector, UBMT_FLOAT32, 16, "float3")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(FVector4, UBMT_FLOAT32, 16, "float4")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(FLinearColor, UBMT_FLOAT32, 16, "float4")
INTERNAL_SHADER_PARAMETER_TYPE_INFO(FMatrix, UBMT_FLOAT32, 16, "float4x4")

#undef INTERNAL_SHADER_PARAMETER_TYPE_INFO

/**
 * The members are gathered by a chain of overloads: every member macro closes the typedef its predecessor opened with
 * its own id type, declares the member, and adds an overload that appends the members up to and including itself.
 */
#define BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT(StructTypeName, PrefixKeywords)                                           \
	struct alignas(16) PrefixKeywords StructTypeName                                                                   \
	{                                                                                                                  \
	public:                                                                                                            \
		static FShaderParametersMetadata StaticStructMetadata;                                                         \
                                                                                                                       \
	private:                                                                                                           \
		typedef StructTypeName zzThisStruct;                                                                           \
		struct zzFirstMemberId                                                                                         \
		{                                                                                                              \
		};                                                                                                             \
		static void zzAppendMembers(zzFirstMemberId, TArray<FShaderParameterMember>&) {}                               \
		typedef zzFirstMemberId

#define INTERNAL_SHADER_PARAMETER_MEMBER(CppType, InShaderType, InBaseType, InAlignment, MemberName)                   \
	zzMemberId##MemberName;                                                                                            \
                                                                                                                       \
public:                                                                                                                \
	alignas(InAlignment) CppType MemberName{};                                                                         \
                                                                                                                       \
private:                                                                                                               \
	struct zzNextMemberId##MemberName                                                                                  \
	{                                                                                                                  \
	};                                                                                                                 \
	static void zzAppendMembers(zzNextMemberId##MemberName, TArray<FShaderParameterMember>& Members)                   \
	{                                                                                                                  \
		zzAppendMembers(zzMemberId##MemberName(), Members);                                                            \
		FShaderParameterMember& Member = Members.AddDefaulted_GetRef();                                                \
		Member.Name = TEXT(#MemberName);                                                                               \
		Member.ShaderType = InShaderType;                                                                              \
		Member.Offset = static_cast<uint32>(offsetof(zzThisStruct, MemberName));                                       \
		Member.Size = static_cast<uint32>(sizeof(CppType));                                                            \
		Member.BaseType = InBaseType;                                                                                  \
	}                                                                                                                  \
	typedef zzNextMemberId##MemberName

/** A constant: float, int32, uint32, FVector2D, FIntPoint, FVector, FVector4, FLinearColor or FMatrix. */
#define SHADER_PARAMETER(MemberType, MemberName)                                                                       \
	INTERNAL_SHADER_PARAMETER_MEMBER(MemberType, TShaderParameterTypeInfo<MemberType>::ShaderType(),                   \
	                                 TShaderParameterTypeInfo<MemberType>::BaseType,                                   \
	                                 TShaderParameterTypeInfo<MemberType>::Alignment, MemberName)

/** A texture of the given HLSL type (Texture2D), held as an FRHITexture pointer. */
#define SHADER_PARAMETER_TEXTURE(ShaderType, MemberName)                                                               \
	INTERNAL_SHADER_PARAMETER_MEMBER(FRHITexture*, TEXT(#ShaderType), UBMT_TEXTURE, 8, MemberName)

/** A sampler of the given HLSL type (SamplerState), held as an FRHISamplerState pointer. */
#define SHADER_PARAMETER_SAMPLER(ShaderType, MemberName)                                                               \
	INTERNAL_SHADER_PARAMETER_MEMBER(FRHISamplerState*, TEXT(#ShaderType), UBMT_SAMPLER, 8, MemberName)

#define END_GLOBAL_SHADER_PARAMETER_STRUCT()                                                                           \
	zzLastMemberId;                                                                                                    \
                                                                                                                       \
public:                                                                                                                \
	static TArray<FShaderParameterMember> zzGetMembers()                                                               \
	{                                                                                                                  \
		TArray<FShaderParameterMember> Members;                                                                        \
		zzAppendMembers(zzLastMemberId(), Members);                                                                    \
		return Members;                                                                                                \
	}                                                                                                                  \
	}                                                                                                                  \
	;

/** Registers the structure's layout under the name the shader reads it by. */
#define IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT(StructTypeName, ShaderVariableName)                                   \
	FShaderParametersMetadata StructTypeName::StaticStructMetadata(                                                    \
	    TEXT(#StructTypeName), TEXT(ShaderVariableName), sizeof(StructTypeName), StructTypeName::zzGetMembers())
