// Stands in for the engine's media shaders: FMediaShadersVS passes a quad's clip-space position and texture coordinate
// through to the pixel shader.
#pragma once

#include "CoreMinimal.h"
#include "GlobalShader.h"

/** The media vertex shader ("/Engine/Private/MediaShaders.usf", MainVertexShader). */
class RENDERCORE_API FMediaShadersVS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FMediaShadersVS);
	SHADER_USE_PARAMETER_STRUCT(FMediaShadersVS, FGlobalShader);
};
