// The engine of the policy tests: nDisplay with the one-node cluster of the fixtures (viewport
// "vp_main" of type "pivora", two more of a type without factory) and the stage map.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions PolicyEngine()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_POLICY_FIXTURES "/Content";
		Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Stage\n";
		Options.Library = PivoraTest::RecordingDouble();
		Options.bEnableDisplayCluster = true;
		Options.ExtraArguments = "-dc_cfg=" PIVORA_POLICY_FIXTURES "/cluster.ndisplay -dc_node=node_main";
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(PolicyEngine()));
} // namespace
