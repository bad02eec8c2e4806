// A module for the module and plugin manager tests: logs "Startup <name>" and "Shutdown <name>" in LogProbe.

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogProbe, Log, All);

namespace
{
	const TCHAR* const ProbeName = TEXT(PREPROCESSOR_TO_STRING(PROBE_MODULE_NAME));

	class FProbeModule : public IModuleInterface
	{
	public:
		virtual void StartupModule() override { UE_LOG(LogProbe, Log, TEXT("Startup %s"), ProbeName); }
		virtual void ShutdownModule() override { UE_LOG(LogProbe, Log, TEXT("Shutdown %s"), ProbeName); }
	};
} // namespace

IMPLEMENT_MODULE(FProbeModule, PROBE_MODULE_NAME)
