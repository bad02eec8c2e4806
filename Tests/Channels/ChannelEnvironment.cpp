// The engine of the channel tests: the fixture maps under Fixtures/Content.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	PivoraTest::FTestEngineOptions ChannelEngine()
	{
		PivoraTest::FTestEngineOptions Options;
		Options.Content = PIVORA_CHANNEL_FIXTURES "/Content";
		Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/OnlyAuto\n";
		Options.Library = PivoraTest::RecordingDouble();
		return Options;
	}

	::testing::Environment* const Environment =
	    ::testing::AddGlobalTestEnvironment(new PivoraTest::FTestEngineEnvironment(ChannelEngine()));
} // namespace
