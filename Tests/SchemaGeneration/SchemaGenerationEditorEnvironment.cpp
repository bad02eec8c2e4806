// The editor of the schema generation tests: the fixture levels under Fixtures/Content edited from the game default
// map Lobby, with the library double, which the tests steer.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions SchemaGenerationEditor()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_SCHEMA_FIXTURES "/Content";
		Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Lobby\n";
		Options.Library = PivoraTest::RecordingDouble();
		Options.bEditor = true;
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(SchemaGenerationEditor()));
} // namespace
