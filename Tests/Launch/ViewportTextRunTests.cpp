// pivora-host -ViewportText=FILE on a project whose level blueprint puts the plugin's status overlay on screen: the
// file shows what the overlay says, as a person would see it.

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	TEST(PivoraHostViewportText, ShowsTheStatusOverlayOfTheLevelBlueprintFirstAndAtExit)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile(
		    "Game/Game.uproject", std::string(R"({ "FileVersion": 3, "AdditionalPluginDirectories": [")") +
		                              HOST_SOURCE_DIR + "/Plugins\"] }");
		Temp.WriteFile("Game/Config/DefaultEngine.ini",
		               "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Overlay\n");
		Temp.WriteFile("Game/Content/Maps/Overlay.umap",
		               R"({ "blueprint": { "viewportWidgets": ["/Script/Pivora.PivoraStatusWidget"] } })");
		// A folder name with a space: the value is quoted on the engine's command line and is not taken for the map.
		const std::filesystem::path ViewportFile = Temp.Path() / "out put" / "viewport.txt";
		std::filesystem::create_directories(Temp.Path() / "machine");

		const FProcessResult Result = RunProcess(PivoraHostProgram(), {Project.string(), "-game", "-frames=3",
		                                                               "-machine=" + (Temp.Path() / "machine").string(),
		                                                               "-ViewportText=" + ViewportFile.string()});
		ASSERT_EQ(Result.ExitCode, 0) << Result.Output;

		// Without a library the module shows its failure before the map loads, so the first frame already shows it
		// and nothing changes until exit.
		const std::string Screen = "  PivoraStatusWidget_0 at X=10.000 Y=10.000\n"
		                           "    \"Pivora Status\" white\n"
		                           "    \"Error\" red\n"
		                           "    \"Failed to load Pivora DLL - Vantrix not installed?\" red\n";
		EXPECT_EQ(ReadTextFile(ViewportFile), "frame 0\n" + Screen + "exit after 3 frames\n" + Screen);
	}
} // namespace
