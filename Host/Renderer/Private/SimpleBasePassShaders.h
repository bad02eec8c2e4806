// The renderer's global shaders (/Engine/Private/SimpleBasePass.usf and ToneCurve.usf) and their parameter
// structures.
#pragma once

#include "CoreMinimal.h"
#include "GlobalShader.h"
#include "ShaderParameterMacros.h"

/** What every draw of a view reads ("SimpleView"). Matrices are stored transposed, as HLSL reads them. */
BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT(FSimpleViewParameters, )
SHADER_PARAMETER(FMatrix, WorldToClip)
SHADER_PARAMETER(FVector4, ViewOrigin)
/** xyz: the unit direction towards the directional light; w: its intensity (0 without directional lights). */
SHADER_PARAMETER(FVector4, LightDirection)
/** x: the ambient light's intensity. */
SHADER_PARAMETER(FVector4, AmbientLight)
/** rgb: the fog's colour; a: its maximum opacity, 0 when the view draws no fog. */
SHADER_PARAMETER(FLinearColor, FogInscattering)
/** Density, height falloff, height and start distance, in the engine's units (density and falloff per 1000 units). */
SHADER_PARAMETER(FVector4, FogParameters)
END_GLOBAL_SHADER_PARAMETER_STRUCT()

/** What one primitive's draw reads ("SimplePrimitive"). */
BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT(FSimplePrimitiveParameters, )
/** The unit mesh to the world: the primitive's extent, then its transform. */
SHADER_PARAMETER(FMatrix, LocalToWorld)
/** Mesh normals to world normals: the inverse transpose of LocalToWorld. */
SHADER_PARAMETER(FMatrix, NormalToWorld)
/** rgb: the colour; a: the opacity of a translucent primitive, 1 otherwise. */
SHADER_PARAMETER(FLinearColor, Color)
/** 1 for a flat colour, 0 for the simple lighting. */
SHADER_PARAMETER(float, Unlit)
/** 0 to leave out the faces turned away from the view (a translucent closed shape shows its front only), 1 to draw
 * them. */
SHADER_PARAMETER(float, BackFaces)
END_GLOBAL_SHADER_PARAMETER_STRUCT()

class FSimpleBasePassVS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FSimpleBasePassVS);
	SHADER_USE_PARAMETER_STRUCT(FSimpleBasePassVS, FGlobalShader);
};

class FSimpleBasePassPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FSimpleBasePassPS);
	SHADER_USE_PARAMETER_STRUCT(FSimpleBasePassPS, FGlobalShader);
};

/** Clears a view's rectangle, drawn with the media vertex shader over a quad at the far plane. */
class FViewClearPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FViewClearPS);
	SHADER_USE_PARAMETER_STRUCT(FViewClearPS, FGlobalShader);
};

/** What the tone curve reads ("ToneCurve"). */
BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT(FToneCurveParameters, )
/** How far the curve pushes each channel away from mid grey: c + Contrast * c * (1 - c) * (2c - 1), which keeps black,
 * mid grey and white. */
SHADER_PARAMETER(float, Contrast)
/** The scene as drawn, read pixel for pixel at the same place of the target. */
SHADER_PARAMETER_TEXTURE(Texture2D, SceneColor)
END_GLOBAL_SHADER_PARAMETER_STRUCT()

/** Writes the tone-curved scene colour over a view's rectangle, drawn with the media vertex shader. */
class FToneCurvePS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FToneCurvePS);
	SHADER_USE_PARAMETER_STRUCT(FToneCurvePS, FGlobalShader);
};
