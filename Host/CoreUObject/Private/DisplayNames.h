// The engine's readable form of names ("bShowFlags" -> "Show Flags", "StreamingLevels" -> "Streaming Levels").
#pragma once

#include "CoreMinimal.h"

FString HostNameToDisplayString(const FString& InDisplayName, bool bIsBool);
