// The engine of the schema generation tests: the fixture levels under Fixtures/Content.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions SchemaGenerationEngine()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_SCHEMA_FIXTURES "/Content";
		Options.Library = PivoraTest::RecordingDouble();
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(SchemaGenerationEngine()));
} // namespace
