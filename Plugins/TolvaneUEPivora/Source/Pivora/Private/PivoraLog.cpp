// Definitions of the runtime module's log categories.

#include "PivoraLog.h"

DEFINE_LOG_CATEGORY(LogPivora);
DEFINE_LOG_CATEGORY(LogPivoraPolicy);
DEFINE_LOG_CATEGORY(LogPivoraChannelDefinition);
