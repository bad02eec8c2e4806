// The engine of the frame synchronisation tests: the scene selector fixture maps and the library
// double, recording every call into a file of this process.

#include "FrameSyncSupport.h"
#include "TestSupport/LibraryDoubles.h"
#include "TestWorld.h"

namespace
{
	class FFrameSyncEnvironment : public PivoraTest::FTestEngineEnvironment
	{
	public:
		FFrameSyncEnvironment() : FTestEngineEnvironment(Options()) {}

		void TearDown() override
		{
			FTestEngineEnvironment::TearDown();
			std::filesystem::remove(PivoraTest::FrameSyncRecordFile());
		}

	private:
		static PivoraTest::FTestEngineOptions Options()
		{
			PivoraTest::FTestEngineOptions Result;
			Result.Content = PIVORA_SCENE_FIXTURES "/Content";
			Result.EngineIni =
			    "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Lobby\n"
			    "[/Script/Engine.Engine]\nTimecodeProviderClassName=/Script/Pivora.PivoraTimecodeProvider\n";
			Result.Library = PivoraTest::RecordingDouble();
			Result.Environment = {{"PIVORA_DOUBLE_RECORD", PivoraTest::FrameSyncRecordFile().string()}};
			return Result;
		}
	};

	::testing::Environment* const Environment = ::testing::AddGlobalTestEnvironment(new FFrameSyncEnvironment());
} // namespace
