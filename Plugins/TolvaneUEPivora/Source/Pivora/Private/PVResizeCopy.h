// The stream copy's pixel shader: samples the source texture at the quad's interpolated coordinate
// (scaled by UVScale) with a point, clamping sampler, so a copy at equal size is exact.

#pragma once

#include "CoreMinimal.h"
#include "GlobalShader.h"
#include "ShaderParameterMacros.h"

BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT(PVResizeCopyUB, )
SHADER_PARAMETER(FVector2D, UVScale)
SHADER_PARAMETER_TEXTURE(Texture2D, Texture)
SHADER_PARAMETER_SAMPLER(SamplerState, Sampler)
END_GLOBAL_SHADER_PARAMETER_STRUCT()

class PVResizeCopy : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(PVResizeCopy);
	SHADER_USE_PARAMETER_STRUCT(PVResizeCopy, FGlobalShader);
};
