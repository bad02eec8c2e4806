// Stands in for the engine's compiled shader code as the RHI receives it: SPIR-V words with the resource bindings the
// shader compiler reflected from them.
#pragma once

#include "CoreMinimal.h"

/** What a descriptor binding of a compiled shader holds. */
enum class EShaderCodeBindingType : uint8
{
	/** The constants of a uniform buffer structure (a cbuffer). */
	UniformBuffer,
	/** A Texture2D member of a uniform buffer structure. */
	Texture,
	/** A SamplerState member of a uniform buffer structure. */
	Sampler,
};

/** One descriptor binding of a compiled shader. Every binding lies in descriptor set 0; the RHI moves the bindings
 * of each stage apart itself, so a vertex and a pixel shader may both start at binding 0. */
struct FShaderCodeBinding
{
	/** The binding number in the SPIR-V. */
	uint32 Binding = 0;
	EShaderCodeBindingType Type = EShaderCodeBindingType::UniformBuffer;
	/** The shader name of the uniform buffer structure ("PVResizeCopyUB"), as its layout names it. */
	FString UniformBufferName;
	/** For a texture or a sampler, the member of that structure ("Texture"); empty for the constants. */
	FString MemberName;
};

/** A compiled shader stage: SPIR-V words, their entry point, and the bindings the shader uses (bindings the
 * compiler dropped as unused are absent). Vertex inputs are at the locations of the vertex declaration's attribute
 * indices (ATTRIBUTE0 at location 0, ...). */
struct FShaderCodeWithBindings
{
	TArray<uint32> Words;
	FString EntryPoint;
	TArray<FShaderCodeBinding> Bindings;
};
