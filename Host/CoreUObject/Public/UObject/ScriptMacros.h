// Stands in for the engine's UObject/ScriptMacros.h: script call macros (functions are not called through reflection
// here).
#pragma once

#include "UObject/ObjectMacros.h"

#define P_FINISH
#define P_NATIVE_BEGIN
#define P_NATIVE_END
