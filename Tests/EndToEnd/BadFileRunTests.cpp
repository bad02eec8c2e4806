// The demo node started with one of its files spoilt, as a person editing it by hand might: a level, the show the
// library plays, the nDisplay configuration, the registry file of the machine. Each run must say which file is wrong
// and where, end with the exit code the host documents, and leave the library's account whole: no frame served
// that was not received.

#include "DemoRun.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace PivoraTest;

namespace
{
	const char* const Streams[] = {"main", "wide_left", "wide_right"};

	/** What a case spoils: its copy of the demo, its machine and the node's environment. */
	struct FBadFileRun
	{
		std::filesystem::path ProjectDir;
		const FTempMachine& Machine;
		std::vector<std::pair<std::string, std::string>>& Environment;
	};

	/** What the library wrote at the end of the run. */
	enum class ELibraryAccount
	{
		// The library was never found, so it wrote nothing.
		None,
		// The library refused to initialise and wrote only why.
		Refused,
		// The library ran and every stream was served and received every frame of the run.
		EveryFrame,
	};

	struct FSaid
	{
		FSaid(const char* InText, std::size_t InLines = 1) : Text(InText), Lines(InLines) {}

		std::string Text;
		std::size_t Lines;
	};

	struct FBadFileCase
	{
		const char* Name;
		std::function<void(const FBadFileRun&)> Spoil;
		int ExitCode;
		// Each is said on exactly one line, or on as many as it names; %T stands for the test's folder.
		std::vector<FSaid> Said;
		ELibraryAccount Account;
		// The frames served, with ELibraryAccount::EveryFrame.
		int Frames = 0;
	};

	void PrintTo(const FBadFileCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	void Replace(const std::filesystem::path& File, const std::string& From, const std::string& To)
	{
		const std::string Text = ReadTextFile(File);
		ASSERT_NE(Text.find(From), std::string::npos) << File << " has no " << From;
		WriteTextFile(File, std::regex_replace(Text, std::regex(From), To));
	}

	std::size_t LinesWith(const std::string& Text, const std::string& Part)
	{
		std::size_t Count = 0;
		for (std::size_t Start = 0; Start < Text.size();)
		{
			const std::size_t End = Text.find('\n', Start);
			const std::size_t Stop = End == std::string::npos ? Text.size() : End;
			Count += Text.substr(Start, Stop - Start).find(Part) != std::string::npos;
			Start = Stop + 1;
		}
		return Count;
	}

	class BadFileRunTest : public ::testing::TestWithParam<FBadFileCase>
	{
	};

	TEST_P(BadFileRunTest, SaysWhichFileIsWrongAndEndsAsDocumented)
	{
		const FBadFileCase& Case = GetParam();
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		InstallStandInLibrary(Machine);
		const std::filesystem::path Project = CopyDemo(Temp.Path() / "source");
		const std::filesystem::path Output = Temp.Path() / "output";
		std::vector<std::pair<std::string, std::string>> Environment = {
		    {"PIVORA_SHOW", PIVORA_STREAMS_SHOW},
		    {"PIVORA_NODE", "clean"},
		    {"PIVORA_OUTPUT", Output.string()},
		    {"PIVORA_STORE", (Temp.Path() / "store").string()}};
		Case.Spoil(FBadFileRun{Project.parent_path(), Machine, Environment});

		const FProcessResult Run =
		    RunProcess(PivoraHostProgram(),
		               {Project.string(), "-game", "-frames=3", "-machine=" + Machine.Root().string(),
		                "-dc_cfg=" + (Project.parent_path() / "Config" / "nDisplay" / "pivora.json").string()},
		               Environment);

		EXPECT_EQ(Run.ExitCode, Case.ExitCode) << Run.Output;
		for (const FSaid& Said : Case.Said)
		{
			const std::string Text = std::regex_replace(Said.Text, std::regex("%T"), Temp.Path().string());
			EXPECT_EQ(LinesWith(Run.Output, Text), Said.Lines) << Text << "\n" << Run.Output;
		}

		const FNodeSummary Summary(Output);
		switch (Case.Account)
		{
		case ELibraryAccount::None:
			EXPECT_FALSE(std::filesystem::exists(Output / "summary.json"));
			break;
		case ELibraryAccount::Refused:
		{
			ASSERT_EQ(Summary.Error(), "");
			const VantrixServer::FJson* Initialised = Summary.Json().Find("initialised");
			ASSERT_NE(Initialised, nullptr);
			EXPECT_FALSE(Initialised->AsBool());
			EXPECT_EQ(Summary.Number("initialiseResult"), 3);
			break;
		}
		case ELibraryAccount::EveryFrame:
			ASSERT_EQ(Summary.Error(), "");
			EXPECT_EQ(Summary.Number("framesServed"), Case.Frames);
			for (const char* Stream : Streams)
			{
				SCOPED_TRACE(Stream);
				EXPECT_EQ(Summary.StreamNumber(Stream, "received"), Case.Frames);
				EXPECT_EQ(Summary.StreamNumber(Stream, "dropped"), 0);
			}
			break;
		}
	}

	INSTANTIATE_TEST_SUITE_P(
	    Files, BadFileRunTest,
	    ::testing::Values(
	        // The default map does not load: the engine stops before its first frame, having been served nothing.
	        FBadFileCase{
	            "Level",
	            [](const FBadFileRun& Run)
	            { Replace(Run.ProjectDir / "Content" / "Maps" / "Main.umap", "\"subLevels\"", "\"sublevels\""); },
	            1,
	            {"LogEngine: Error: Failed to load map '/Game/Maps/Main': Maps/Main.umap: sublevels: unknown field",
	             "LogExit: Shutting down after 0 frames", "LogPivora: Shutting down Pivora"},
	            ELibraryAccount::EveryFrame},
	        // The library cannot play the show, refuses to initialise and the engine runs on without it.
	        FBadFileCase{
	            "Show",
	            [](const FBadFileRun& Run)
	            {
		            const std::filesystem::path Show = Run.ProjectDir.parent_path().parent_path() / "bad.json";
		            WriteTextFile(
		                Show, "{ \"name\": \"Bad\",\n  \"nodes\": [ { \"id\": \"clean\" } ]\n  \"defaults\": {} }\n");
		            Run.Environment[0].second = Show.string();
	            },
	            0,
	            {"LogPivora: Error: Unable to read show %T/source/bad.json: line 3, column 3: expected ',' or '}'",
	             "LogPivora: Error: Unable to initialise Pivora library error code 3",
	             "LogExit: Shutting down after 3 frames"},
	            ELibraryAccount::Refused},
	        // A viewport of no width: the nDisplay module does not start, so the engine stops during start-up, after
	        // the plugin's module has shut its library down.
	        FBadFileCase{
	            "ClusterConfiguration",
	            [](const FBadFileRun& Run) {
		            Replace(Run.ProjectDir / "Config" / "nDisplay" / "pivora.json", "\"w\": 480, \"h\": 540",
		                    "\"w\": 0, \"h\": 540");
	            },
	            1,
	            {"LogDisplayClusterConfig: Error: Invalid cluster configuration "
	             "%T/source/Examples/PivoraDemo/Config/nDisplay/pivora.json: "
	             "nDisplay.cluster.nodes.node_main.viewports.wide_left.region.w: must be a whole number from 1 "
	             "to 16384",
	             "LogInit: Error: A plugin module of loading phase PreDefault could not be loaded",
	             "LogPivora: Shutting down Pivora"},
	            ELibraryAccount::EveryFrame},
	        // Backslashes the registry's text format wants doubled: the registry reads as empty, the plugin finds no
	        // installation and the engine runs on without the library. The module looks for it twice at start-up.
	        FBadFileCase{"Registry",
	                     [](const FBadFileRun& Run)
	                     {
		                     Run.Machine.WriteRegistry(std::string("Windows Registry Editor Version 5.00\r\n\r\n[") +
		                                               InstallationKey +
		                                               "]\r\n\"exe path\"=\"C:\\Server\\bin\\server.exe\"\r\n");
	                     },
	                     0,
	                     {{"LogWindows: Error: Malformed registry file %T/machine/HKEY_CURRENT_USER.reg, line 4: a "
	                       "backslash in a string must be followed by \\ or \". The registry is read as empty.",
	                       2},
	                      {"LogPivora: Error: Failed to open Vantrix production suite registry key.", 2},
	                      "LogPivora: Error: Failed to load Pivora DLL - Vantrix not installed?",
	                      "LogExit: Shutting down after 3 frames"},
	                     ELibraryAccount::None}),
	    [](const ::testing::TestParamInfo<FBadFileCase>& Info) { return std::string(Info.param.Name); });
} // namespace
