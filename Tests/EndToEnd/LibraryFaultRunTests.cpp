// The demo node when the server's library cannot be used: not installed, lacking a function, speaking another
// version, or failing to initialise. The engine must say so in its log and on screen, keep running and render
// every frame without streams, and exit as a run that did what was asked.

#include "DemoRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	enum class EInstalled
	{
		Nothing,
		LackingAFunction,
		StandIn
	};

	struct FLibraryFaultCase
	{
		const char* Name;
		EInstalled Installed;
		std::string Show;
		std::string Node;
		// Every error line of the runtime module, in order.
		std::vector<std::string> Errors;
		// The input line of the status overlay, shown from the first frame to the last.
		std::string Input;
		// Whether the library refused pv_initialise: then nDisplay never gets the policy factory, and the library
		// wrote why it refused in place of its summary.
		int InitialiseResult;
	};

	void PrintTo(const FLibraryFaultCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	const std::string NotInstalled = "Failed to load Pivora DLL - Vantrix not installed?";
	// Each of the three policies starts its scene without a library to load the schema from.
	const std::string NoSchema = "LogPivora: Error: Unable to load schema - Pivora library unavailable";

	class LibraryFaultRun : public ::testing::TestWithParam<FLibraryFaultCase>
	{
	};

	TEST_P(LibraryFaultRun, TheEngineSaysWhyAndRendersEveryFrameWithoutStreams)
	{
		const FLibraryFaultCase& Case = GetParam();
		FTempDirectory Temp;
		FDemoRunOptions Options;
		Options.Frames = 5;
		Options.bWriteFrames = true;
		Options.Show = Case.Show;
		Options.Node = Case.Node;
		if (Case.Installed == EInstalled::Nothing)
		{
			Options.Library.reset();
		}
		else if (Case.Installed == EInstalled::LackingAFunction)
		{
			Options.Library = std::filesystem::path(PIVORA_DOUBLE_NO_LOG_TO_VANTRIX);
		}
		const FDemoRun Run = RunDemo(Temp.Path(), Options);

		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;
		EXPECT_EQ(Run.LinesStartingWith("LogPivora: Error: "), Case.Errors);
		EXPECT_EQ(Run.Count("LogCore: Engine exit requested (reason: Frame limit reached)"), 1u);
		EXPECT_EQ(Run.InputLines(), (std::vector<std::pair<int, std::string>>{{0, "\"" + Case.Input + "\" red"}}))
		    << Run.ViewportText;
		EXPECT_NE(Run.ViewportText.find("    \"Error\" red\n"), std::string::npos) << Run.ViewportText;
		for (int Frame = 0; Frame < Options.Frames; ++Frame)
		{
			char Name[32];
			std::snprintf(Name, sizeof(Name), "frame-%06d.png", Frame);
			EXPECT_TRUE(std::filesystem::exists(Run.Frames / Name)) << Name;
		}
		EXPECT_EQ(Run.Count("LogPivora: Shutting down Pivora"), 0u);

		const bool bRefused = Case.InitialiseResult != 0;
		EXPECT_EQ(Run.Count("LogPivora: Registering <pivora> projection policy factory..."), bRefused ? 0u : 1u);
		for (const char* Stream : DemoStreams)
		{
			// Without a library the policies find no stream; without a factory there are no policies at all.
			EXPECT_EQ(
			    Run.Count("LogPivoraPolicy: Error: Policy '" + std::string(Stream) + "' created for unknown stream"),
			    bRefused ? 0u : 1u)
			    << Stream;
		}
		if (Case.Installed != EInstalled::StandIn)
		{
			EXPECT_FALSE(std::filesystem::exists(Run.Output / "summary.json"));
			return;
		}
		ASSERT_TRUE(Run.bSummaryRead);
		EXPECT_FALSE(Run.Find("initialised")->AsBool());
		EXPECT_EQ(Run.Find("requestedVersion")->AsString(), "1.23");
		EXPECT_EQ(Run.Number("initialiseResult"), Case.InitialiseResult);
		EXPECT_EQ(Run.Find("framesServed"), nullptr) << "no frame was served to be lost";
	}

	const std::string FaultsShow = PIVORA_FAULTS_SHOW;

	INSTANTIATE_TEST_SUITE_P(
	    Faults, LibraryFaultRun,
	    ::testing::Values(
	        // The link searches once when it is made and once more at startup.
	        FLibraryFaultCase{"Missing",
	                          EInstalled::Nothing,
	                          "",
	                          "",
	                          {"LogPivora: Error: vantrixpivora.dll not found in C:\\Server\\bin\\.",
	                           "LogPivora: Error: vantrixpivora.dll not found in C:\\Server\\bin\\.",
	                           "LogPivora: Error: " + NotInstalled, NoSchema, NoSchema, NoSchema},
	                          NotInstalled,
	                          0},
	        FLibraryFaultCase{"LackingAFunction",
	                          EInstalled::LackingAFunction,
	                          "",
	                          "",
	                          {"LogPivora: Error: Failed to get function pv_logToVantrix from DLL.",
	                           "LogPivora: Error: Failed to get function pv_logToVantrix from DLL.",
	                           "LogPivora: Error: " + NotInstalled, NoSchema, NoSchema, NoSchema},
	                          NotInstalled,
	                          0},
	        // The library's own error line reaches the log through its error callback.
	        FLibraryFaultCase{"OtherVersion",
	                          EInstalled::StandIn,
	                          PIVORA_OTHER_VERSION_SHOW,
	                          "",
	                          {"LogPivora: Error: Vantrix stand-in speaks version 1.24, refused version 1.23",
	                           "LogPivora: Error: Unsupported Pivora library, expected version 1.23"},
	                          "Unsupported Pivora library",
	                          12},
	        FLibraryFaultCase{"InitialiseFails",
	                          EInstalled::StandIn,
	                          FaultsShow,
	                          "refusing",
	                          {"LogPivora: Error: The show refuses initialisation with code 7",
	                           "LogPivora: Error: Unable to initialise Pivora library error code 7"},
	                          "Unable to initialise Pivora library",
	                          7}),
	    [](const auto& Info) { return std::string(Info.param.Name); });
} // namespace
