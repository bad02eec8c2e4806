// The engine of the scene selector tests: the fixture maps under Fixtures/Content and the library
// double, which the tests steer.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions SceneSelectorEngine()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_SCENE_FIXTURES "/Content";
		Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Lobby\n";
		Options.Library = PivoraTest::RecordingDouble();
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(SceneSelectorEngine()));
} // namespace
