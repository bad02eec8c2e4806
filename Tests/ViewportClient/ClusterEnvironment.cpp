// The engine of the cluster viewport client tests: nDisplay with a one-node cluster of two "pivora" viewports and one
// of nDisplay's own "camera" type, and the project's game viewport client set to the plugin's.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions ClusterEngine()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_VIEWPORT_CLIENT_FIXTURES "/Content";
		Options.EngineIni =
		    "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Stage\n\n"
		    "[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/Pivora.PivoraViewportClient\n";
		Options.Library = PivoraTest::RecordingDouble();
		Options.bEnableDisplayCluster = true;
		Options.ExtraArguments = "-dc_cfg=" PIVORA_VIEWPORT_CLIENT_FIXTURES "/cluster.ndisplay -dc_node=node_main";
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(ClusterEngine()));
} // namespace
