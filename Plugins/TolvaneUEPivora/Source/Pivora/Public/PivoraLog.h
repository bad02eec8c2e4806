// Log categories of the runtime module.

#pragma once

#include "CoreMinimal.h"

// Everything of the runtime module that has no category of its own, including the library's own lines.
PIVORA_API DECLARE_LOG_CATEGORY_EXTERN(LogPivora, Log, All);
// Channel and camera messages of the projection policy and its factory.
PIVORA_API DECLARE_LOG_CATEGORY_EXTERN(LogPivoraPolicy, Log, All);
// The channel definition component.
PIVORA_API DECLARE_LOG_CATEGORY_EXTERN(LogPivoraChannelDefinition, Log, All);
