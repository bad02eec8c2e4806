// The engine of the plain viewport client tests: the plugin's game viewport client without nDisplay, in a 64 x 32
// window.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions PlainEngine()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_VIEWPORT_CLIENT_FIXTURES "/Content";
		Options.EngineIni =
		    "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Stage\n\n"
		    "[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/Pivora.PivoraViewportClient\n";
		Options.Library = PivoraTest::RecordingDouble();
		Options.ExtraArguments = "-ResX=64 -ResY=32";
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(PlainEngine()));
} // namespace
