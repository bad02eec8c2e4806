// Stands in for the engine's UObject/TextProperty.h (FTextProperty is declared with the other properties).
#pragma once

#include "UObject/UnrealType.h"
