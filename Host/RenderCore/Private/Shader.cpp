/*
 * Wraps compiled shader code in an object that knows which uniform buffer structures the code
 * uses. The constructor gives each distinct structure name a slot, and the lookup goes from a
 * structure's metadata back to that slot. RHI shaders are created from the stored code, and the
 * typed getters check the shader's frequency before handing one out.
 */
#include "Shader.h"

#include "DynamicRHI.h"

FShader::FShader(const CompiledShaderInitializerType& Initializer) : Type(Initializer.Type), Code(*Initializer.Code)
{
	for (const FShaderCodeBinding& Binding : Code.Bindings)
	{
		// A structure with several bindings gets one slot: bindings of A, B, A give A slot 0 and B
		// slot 1. Num() is read before the name is added, so both arrays stay parallel.
		if (!UniformBufferNames.Contains(Binding.UniformBufferName))
		{
			UniformBufferParameters.Emplace(static_cast<uint16>(UniformBufferNames.Num()));
			UniformBufferNames.Add(Binding.UniformBufferName);
		}
	}
}

const FShaderUniformBufferParameter& FShader::GetUniformBufferParameter(const FShaderParametersMetadata& Struct) const
{
	// Static because a reference to it is returned; a structure this shader does not use yields
	// this default parameter, not an error.
	static const FShaderUniformBufferParameter Unbound;
	const int32 Slot = UniformBufferNames.IndexOfByKey(Struct.GetShaderVariableName());
	return Slot == INDEX_NONE ? Unbound : UniformBufferParameters[Slot];
}

FRHIVertexShader* FShader::GetVertexShader() const
{
	checkf(Type->GetFrequency() == SF_Vertex, TEXT("%s is not a vertex shader"), Type->GetName());
	return VertexShaderRHI.GetRHI();
}

FRHIPixelShader* FShader::GetPixelShader() const
{
	checkf(Type->GetFrequency() == SF_Pixel, TEXT("%s is not a pixel shader"), Type->GetName());
	return PixelShaderRHI.GetRHI();
}

FVertexShaderRHIRef FShader::CreateVertexShaderRHI() const
{
	return RHICreateVertexShader(Code);
}

FPixelShaderRHIRef FShader::CreatePixelShaderRHI() const
{
	return RHICreatePixelShader(Code);
}

FShaderType::FShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName,
                         EShaderFrequency InFrequency, ConstructCompiledType InConstructCompiledRef)
    : Name(InName), SourceFilename(InSourceFilename), FunctionName(InFunctionName), Frequency(InFrequency),
      ConstructCompiledRef(InConstructCompiledRef)
{
}
