// Stands in for the engine's scene capture header, which is where the show-flag override record
// (FEngineShowFlagsSetting) is declared. The host has no scene capture component; the record itself lives in
// Engine/EngineTypes.h.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "ShowFlags.h"
