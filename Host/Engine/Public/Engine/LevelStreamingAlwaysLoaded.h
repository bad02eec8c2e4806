// Stands in for the engine's always-loaded streaming level header; the class is declared with the other streaming
// levels.
#pragma once

#include "Engine/LevelStreaming.h"
