/*
 * Registers the media vertex shader by source path and entry point, and describes the single
 * vertex stream feeding it: a four-float position at attribute 0 and a two-float texture
 * coordinate at attribute 1.
 */
#include "MediaShaders.h"

#include "DynamicRHI.h"

#include <cstddef>

IMPLEMENT_GLOBAL_SHADER(FMediaShadersVS, "/Engine/Private/MediaShaders.usf", "MainVertexShader", SF_Vertex);

FMediaVertexDeclaration::FMediaVertexDeclaration()
{
	constexpr uint16 Stride = sizeof(FMediaElementVertex);
	FVertexDeclarationElementList Elements;
	Elements.Add(FVertexElement(0, offsetof(FMediaElementVertex, Position), VET_Float4, 0, Stride));
	Elements.Add(FVertexElement(0, offsetof(FMediaElementVertex, TextureCoordinate), VET_Float2, 1, Stride));
	VertexDeclarationRHI = RHICreateVertexDeclaration(Elements);
}

FMediaVertexDeclaration GMediaVertexDeclaration;
