// The UMG log category.
#pragma once

#include "CoreMinimal.h"

UMG_API DECLARE_LOG_CATEGORY_EXTERN(LogUMG, Log, All);
