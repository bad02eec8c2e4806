// The project setting SceneSelector chooses the scene selector when the engine has started:
// pivora-host runs a project of the test's own with each configuration.

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

// The selector is chosen at engine start, so each case needs a host process of its own, with a
// fresh project and machine directory. The choice is read from the log output.
TEST(SceneSelectorSetting, ChoosesTheSelectorTheProjectNames)
{
	struct FCase
	{
		const char* Setting;
		const char* Expected;
	};
	// A null setting writes no config file and must give the same result as None. The value 3
	// matches no selector and must report the error before falling back.
	const FCase Cases[] = {
	    {nullptr, "LogPivora: Using the 'none' scene selector"},
	    {"None", "LogPivora: Using the 'none' scene selector"},
	    {"StreamingLevels", "LogPivora: Using the 'streaming levels' scene selector"},
	    {"Maps", "LogPivora: Using the 'maps' scene selector"},
	    {"3", "LogPivora: Error: Unknown scene selector option 3 - defaulting to none"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Setting ? Case.Setting : "(no setting)");
		FTempDirectory Temp;
		FLibraryInstallation Installation(Temp.Path());
		if (Case.Setting)
		{
			Installation.Project.WriteProjectFile("Config/DefaultEngine.ini",
			                                      std::string("[/Script/Pivora.PivoraSettings]\nSceneSelector=") +
			                                          Case.Setting + "\n");
		}
		const FProcessResult Result =
		    RunProcess(PivoraHostProgram(), {Installation.Project.ProjectFile().string(), "-game", "-frames=1",
		                                     "-machine=" + Installation.Machine.Root().string()});
		EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
		EXPECT_NE(Result.Output.find(Case.Expected), std::string::npos) << Result.Output;
		// The fallback must show up as the error alone, so the normal line for the none selector
		// has to be absent.
		if (Case.Setting && std::string(Case.Setting) == "3")
		{
			EXPECT_EQ(Result.Output.find("Using the 'none' scene selector"), std::string::npos) << Result.Output;
		}
	}
}
