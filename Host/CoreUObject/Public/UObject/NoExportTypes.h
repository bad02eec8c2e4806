// Stands in for the engine's UObject/NoExportTypes.h: the reflection of the core types, reached through TBaseStructure.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
