// The engine of the channel tests: the fixture maps under Fixtures/Content.

#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	class FChannelEnvironment : public ::testing::Environment
	{
	public:
		void SetUp() override
		{
			PivoraTest::FTestEngineOptions Options;
			Options.Content = PIVORA_CHANNEL_FIXTURES "/Content";
			Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/OnlyAuto\n";
			Options.Library = PivoraTest::RecordingDouble();
			PivoraTest::StartTestEngine(Options);
		}

		void TearDown() override { PivoraTest::StopTestEngine(); }
	};

	::testing::Environment* const Environment = ::testing::AddGlobalTestEnvironment(new FChannelEnvironment);
} // namespace
