/*
 * Registers each parameter structure under the name given here, and each shader class with its
 * source file, entry point and stage.
 */
#include "SimpleBasePassShaders.h"

IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT(FSimpleViewParameters, "SimpleView");
IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT(FSimplePrimitiveParameters, "SimplePrimitive");
IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT(FToneCurveParameters, "ToneCurve");

// The first three shaders share one source file and differ by entry point.
IMPLEMENT_GLOBAL_SHADER(FSimpleBasePassVS, "/Engine/Private/SimpleBasePass.usf", "MainVS", SF_Vertex);
IMPLEMENT_GLOBAL_SHADER(FSimpleBasePassPS, "/Engine/Private/SimpleBasePass.usf", "MainPS", SF_Pixel);
IMPLEMENT_GLOBAL_SHADER(FViewClearPS, "/Engine/Private/SimpleBasePass.usf", "ClearPS", SF_Pixel);
IMPLEMENT_GLOBAL_SHADER(FToneCurvePS, "/Engine/Private/ToneCurve.usf", "ToneCurvePS", SF_Pixel);
