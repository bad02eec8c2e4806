// The editor of the customisation tests: it edits the fixture level Stage (the game default map), with the
// library double, which the tests steer, and the scene selector Maps in the project's configuration.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions CustomizationEditor()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_CUSTOMIZATION_FIXTURES "/Content";
		Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Stage\n"
		                    "[/Script/Pivora.PivoraSettings]\nSceneSelector=2\n";
		Options.Library = PivoraTest::RecordingDouble();
		Options.bEditor = true;
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(CustomizationEditor()));
} // namespace
