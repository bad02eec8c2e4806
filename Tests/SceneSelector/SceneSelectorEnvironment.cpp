// The engine of the scene selector tests: the fixture maps under Fixtures/Content and the steerable
// library double.

#include "TestWorld.h"

#include <gtest/gtest.h>

namespace
{
	class FSceneSelectorEnvironment : public ::testing::Environment
	{
	public:
		void SetUp() override
		{
			PivoraTest::FTestEngineOptions Options;
			Options.Content = PIVORA_SCENE_FIXTURES "/Content";
			Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Lobby\n";
			Options.Library = PIVORA_DOUBLE_STEERABLE;
			PivoraTest::StartTestEngine(Options);
		}

		void TearDown() override { PivoraTest::StopTestEngine(); }
	};

	::testing::Environment* const Environment = ::testing::AddGlobalTestEnvironment(new FSceneSelectorEnvironment);
} // namespace
