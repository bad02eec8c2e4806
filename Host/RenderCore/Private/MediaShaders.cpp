#include "MediaShaders.h"

IMPLEMENT_GLOBAL_SHADER(FMediaShadersVS, "/Engine/Private/MediaShaders.usf", "MainVertexShader", SF_Vertex);
