// Log categories of the nDisplay stand-in.
#pragma once

#include "CoreMinimal.h"

// Each category used needs one matching DEFINE_LOG_CATEGORY in a .cpp file. Log is the default
// verbosity; All compiles every level in.
DECLARE_LOG_CATEGORY_EXTERN(LogDisplayClusterModule, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogDisplayClusterCluster, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogDisplayClusterConfig, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogDisplayClusterProjectionCamera, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogDisplayClusterRender, Log, All);
