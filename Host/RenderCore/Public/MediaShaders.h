// Stands in for the engine's media shaders: FMediaShadersVS passes a quad's clip-space position and texture coordinate
// through to the pixel shader, and GMediaVertexDeclaration describes those vertices (a float4 position as attribute 0
// and a float2 texture coordinate as attribute 1, 32 bytes apart). The declaration is a description the RHI keeps on
// the CPU, so it exists from load time on.
#pragma once

#include "CoreMinimal.h"
#include "GlobalShader.h"

/** One vertex of a media quad. */
struct alignas(16) FMediaElementVertex
{
	FVector4 Position;
	FVector2D TextureCoordinate;

	FMediaElementVertex() = default;
	FMediaElementVertex(const FVector4& InPosition, const FVector2D& InTextureCoordinate)
	    : Position(InPosition), TextureCoordinate(InTextureCoordinate)
	{
	}
};
static_assert(sizeof(FMediaElementVertex) == 32, "media vertices are 32 bytes apart");

/** The vertex declaration of media quads. */
class RENDERCORE_API FMediaVertexDeclaration
{
public:
	FMediaVertexDeclaration();

	FVertexDeclarationRHIRef VertexDeclarationRHI;
};

extern RENDERCORE_API FMediaVertexDeclaration GMediaVertexDeclaration;

/** The media vertex shader ("/Engine/Private/MediaShaders.usf", MainVertexShader). */
class RENDERCORE_API FMediaShadersVS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FMediaShadersVS);
	SHADER_USE_PARAMETER_STRUCT(FMediaShadersVS, FGlobalShader);
};
