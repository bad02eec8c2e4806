#include "PivoraEditorModule.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogPivoraEditor);

IMPLEMENT_MODULE(FPivoraEditorModule, PivoraEditor)
