// Stands in for the engine's CoreTypes.h: the platform types, build switches and enum-class flag operators.
#pragma once

#include "HAL/Platform.h"
#include "Misc/EnumClassFlags.h"
