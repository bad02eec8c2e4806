// The engine of the demo project test: the demo's content and engine configuration, and the stand-in
// server playing the demo's show as fast as frames are asked for, without a project of its own (so
// the schema the test saves is the one it serves from).

#include "TestWorld.h"

#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
	class FDemoEnvironment : public ::testing::Environment
	{
	public:
		void SetUp() override
		{
			const std::filesystem::path Demo = PIVORA_DEMO_PROJECT;
			std::string Show = PivoraTest::ReadTextFile(Demo / "Shows" / "demo.json");
			ASSERT_FALSE(Show.empty());
			Show = std::regex_replace(Show, std::regex("\"(project|schema)\"\\s*:\\s*\"[^\"]*\",\\s*"), "");
			Show = std::regex_replace(Show, std::regex("\"realtime\""), "\"fast\"");
			const std::filesystem::path ShowFile = Temp.WriteFile("demo.json", Show);

			PivoraTest::FTestEngineOptions Options;
			Options.Content = Demo / "Content";
			Options.EngineIni = PivoraTest::ReadTextFile(Demo / "Config" / "DefaultEngine.ini");
			Options.Library = PIVORA_SERVER_LIBRARY;
			Options.Environment = {{"PIVORA_SHOW", ShowFile.string()},
			                       {"PIVORA_OUTPUT", (Temp.Path() / "output").string()},
			                       {"PIVORA_STORE", (Temp.Path() / "store").string()}};
			PivoraTest::StartTestEngine(Options);
		}

		void TearDown() override { PivoraTest::StopTestEngine(); }

	private:
		PivoraTest::FTempDirectory Temp;
	};

	::testing::Environment* const Environment = ::testing::AddGlobalTestEnvironment(new FDemoEnvironment);
} // namespace
