/*
 * Defines the storage for log categories that DisplayClusterLog.h declares.
 */
#include "DisplayClusterLog.h"

DEFINE_LOG_CATEGORY(LogDisplayClusterModule);
DEFINE_LOG_CATEGORY(LogDisplayClusterCluster);
DEFINE_LOG_CATEGORY(LogDisplayClusterRender);
