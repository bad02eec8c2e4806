// The editor module PivoraEditor. It links against the runtime module Pivora and reaches the
// streaming library through the runtime module's link.

#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, PivoraEditor)
