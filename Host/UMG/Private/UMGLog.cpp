/*
 * Defines the log category that the UMG sources write to.
 */
#include "UMGLog.h"

DEFINE_LOG_CATEGORY(LogUMG);
