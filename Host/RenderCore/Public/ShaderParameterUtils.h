// Stands in for the engine's shader parameter helpers: SetUniformBufferParameter binds a uniform buffer to a shader's
// parameter of its structure, and binds nothing when the shader's code does not use that structure.
#pragma once

#include "Shader.h"

/** Binds the uniform buffer at the parameter's slot of the shader; nothing when the parameter is unbound. */
template <typename TRHICmdList, typename TRHIShader, typename TUniformBuffer>
void SetUniformBufferParameter(TRHICmdList& RHICmdList, const TRHIShader& Shader,
                               const FShaderUniformBufferParameter& Parameter, const TUniformBuffer& UniformBuffer)
{
	if (Parameter.IsBound())
	{
		RHICmdList.SetShaderUniformBuffer(Shader, Parameter.GetBaseIndex(), UniformBuffer);
	}
}
