// Stands in for the engine's UObject/EnumProperty.h (FEnumProperty is declared with the other properties).
#pragma once

#include "UObject/UnrealType.h"
