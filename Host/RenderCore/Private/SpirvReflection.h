// Reads from a SPIR-V module which descriptor bindings its entry point uses and what each one holds.
#pragma once

#include "CoreMinimal.h"
#include "ShaderCodeWithBindings.h"
#include "ShaderParameterMacros.h"

namespace SpirvReflection
{
	/**
	 * Fills Out.EntryPoint and Out.Bindings from Out.Words: the bindings of the entry point's interface only (SPIR-V
	 * 1.4 and later lists there every global the entry point uses). A cbuffer named "Struct" and resources named
	 * "Struct_Member" are matched against UniformBuffers. False, with the reason, for a module that is malformed or
	 * uses a binding the RHI cannot bind: one outside descriptor set 0, of another kind (storage buffers, arrays of
	 * resources), or not part of a global uniform buffer structure.
	 */
	bool Reflect(const TArray<FShaderParametersLayout>& UniformBuffers, FShaderCodeWithBindings& Out,
	             FString& OutError);
} // namespace SpirvReflection
