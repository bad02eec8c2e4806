// pivora-host as a person runs it: its usage, bad command lines, the exit code of each kind of run, a
// run of N frames, the RHI switches, Ctrl+C, and a fatal error during start-up. Each run uses a project
// of its own in a temporary folder.

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <sstream>
#include <thread>

using namespace PivoraTest;

namespace
{
	// The smallest descriptor these cases share. It names no extra plugin folder, unlike the
	// project that the exit code cases write for themselves.
	const char* const PlainProject = R"({ "FileVersion": 3, "EngineAssociation": "4.26" })";

	// A plain, case-sensitive search. An empty Part is found in any Text, so a case that expects
	// an empty string would pass without checking anything.
	bool Contains(const std::string& Text, const std::string& Part)
	{
		return Text.find(Part) != std::string::npos;
	}

	/** The lines of Text that contain Part. */
	std::size_t CountLinesWith(const std::string& Text, const std::string& Part)
	{
		// Splitting at line ends means that Part can only match within one line; a last line
		// without a line end still counts, and an empty Text gives 0.
		std::istringstream Lines(Text);
		std::size_t Count = 0;
		for (std::string Line; std::getline(Lines, Line);)
		{
			// A line adds 1 however often Part stands in it, so the result counts lines, not
			// occurrences.
			Count += Contains(Line, Part) ? 1 : 0;
		}
		return Count;
	}

	// The start of the usage line. The cases use it to tell whether the usage was printed: it is
	// expected with the help and with exit code 2, and must be absent with exit code 1.
	const std::string Synopsis = "Usage: pivora-host <Project.uproject>";

	class PivoraHostHelpTest : public ::testing::TestWithParam<const char*>
	{
	};

	// Runs the host twice for each spelling and checks the printed text piece by piece. Both runs
	// must give the same help, whatever else stands on the command line.
	TEST_P(PivoraHostHelpTest, PrintsEverySwitchWithWhatItDoesAndExits0WithoutStarting)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		// The second command line holds -frames=abc, which on its own ends with exit code 2, so
		// help has to win over a bad value that stands before it. The first list spells out its
		// type because the loop deduces the element type from it; the bare second list could not
		// supply one.
		for (const std::vector<std::string>& Arguments :
		     {std::vector<std::string>{GetParam()}, {Project.string(), "-game", "-frames=abc", GetParam()}})
		{
			const FProcessResult Result = RunProcess(PivoraHostProgram(), Arguments);
			EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
			EXPECT_TRUE(Contains(Result.Output, Synopsis)) << Result.Output;
			for (const char* Switch : {"<Project.uproject>", "/Game/Maps/Map", "-game ", "-frames=N", "-abslog=FILE",
			                           "-machine=DIR", "-d3d11, -d3d12", "-ViewportText=FILE", "-dc_cfg=FILE",
			                           "-dc_node=ID", "-dc_launch=DIR", "-ExitOnError ", "-help, --help, -?"})
			{
				// The two leading spaces are the indent of the switch list, so the usage line,
				// with one space before <Project.uproject>, is not counted. The space at the end
				// of "-game " and "-ExitOnError " keeps longer words with the same start from
				// matching. A count of 1 also catches a switch listed twice.
				EXPECT_EQ(CountLinesWith(Result.Output, std::string("  ") + Switch), 1u) << Switch;
			}
			// The stand-in library's switches come in a paragraph of their own, after the host's.
			const std::size_t LibraryParagraph = Result.Output.find("\n\nSwitches the stand-in vantrixpivora.dll");
			// This has to stop the test: the checks below compare with this position and search
			// from it, and npos, the largest value, would let the next comparison pass for
			// nothing.
			ASSERT_NE(LibraryParagraph, std::string::npos) << Result.Output;
			// If the help line itself were absent, find would give npos, which is not less than a
			// real position, so that fails here too.
			EXPECT_LT(Result.Output.find("-help, --help, -?"), LibraryParagraph);
			for (const char* Switch : {"-PivoraShow=FILE", "-PivoraNode=ID", "-PivoraOutput=DIR", "-PivoraStore=DIR"})
			{
				// The search starts at the paragraph, so a switch that is only listed among the
				// host's own does not count.
				EXPECT_NE(Result.Output.find(std::string("  ") + Switch, LibraryParagraph), std::string::npos)
				    << Switch;
			}
			// The line break and the indent are part of the expected text, so changing the
			// wrapping or the column of the descriptions in the usage text needs a change here.
			EXPECT_TRUE(Contains(Result.Output, "without it the run\n                      goes on until Ctrl+C"))
			    << "what leaving -frames out does";
			EXPECT_TRUE(Contains(Result.Output, "Exit codes:")) << Result.Output;
			EXPECT_TRUE(Contains(Result.Output, "These errors are only logged")) << Result.Output;
			// Looking for the bare category also shows that the second run did not report
			// -frames=abc, since that error is a LogInit line as well.
			EXPECT_FALSE(Contains(Result.Output, "LogInit")) << "the engine did not start";
		}
	}

	// The cases are named by index, 0 to 3, because a test name may not hold the dashes and the
	// question mark of the spellings. "-HELP" is there to show that case does not matter.
	INSTANTIATE_TEST_SUITE_P(Spellings, PivoraHostHelpTest, ::testing::Values("-help", "--help", "-?", "-HELP"),
	                         [](const ::testing::TestParamInfo<const char*>& Info)
	                         { return std::to_string(Info.index); });

	// One bad number on the command line and the two parts of the error message that it has to
	// give.
	struct FBadNumberCase
	{
		// Becomes the end of the test's name, so it holds letters only and has to differ from the
		// other rows.
		const char* Name;
		const char* Argument;
		// The text after the equals sign, as the message quotes it; empty for "-frames=".
		const char* Value;
		// The -frames rows leave this out and get the default. The -WriteFramesEvery rows give
		// their own text, because the range there starts at 1. The upper end is the largest 32-bit
		// signed number in both.
		const char* Rule = "for -frames: expected a whole number from 0 to 2147483647";
	};

	// GoogleTest finds this by the argument's type and uses it to show the parameter; without it a
	// failure would show the bytes of the struct.
	void PrintTo(const FBadNumberCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Argument;
	}

	class PivoraHostBadNumberTest : public ::testing::TestWithParam<FBadNumberCase>
	{
	};

	// Passes a good project beside the bad switch, so the number is the only thing that can be
	// refused.
	TEST_P(PivoraHostBadNumberTest, IsAnErrorNamingTheSwitchAndTheValueWithExitCode2)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		const FProcessResult Result = RunProcess(PivoraHostProgram(), {Project.string(), "-game", GetParam().Argument});
		EXPECT_EQ(Result.ExitCode, 2) << Result.Output;
		// Builds the whole message: "-frames=-3" expects "Bad value '-3' for -frames: expected a
		// whole number from 0 to 2147483647". The switch is named in its usual spelling, not as
		// typed: "-Frames=abc" still expects "-frames", and "-writeframesevery=ten" expects
		// "-WriteFramesEvery".
		EXPECT_TRUE(Contains(Result.Output,
		                     std::string("LogInit: Error: Bad value '") + GetParam().Value + "' " + GetParam().Rule))
		    << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, Synopsis)) << Result.Output;
		// The help test can forbid LogInit altogether; here the error is itself a LogInit line, so
		// only the line that names the project is forbidden.
		EXPECT_FALSE(Contains(Result.Output, "LogInit: Project:")) << "nothing started";
	}

	// 2147483648 is one above the largest accepted value. 0 is bad for -WriteFramesEvery only;
	// -frames=0 is a good run, which the NoFrames exit case covers.
	INSTANTIATE_TEST_SUITE_P(Frames, PivoraHostBadNumberTest,
	                         ::testing::Values(FBadNumberCase{"Letters", "-frames=abc", "abc"},
	                                           FBadNumberCase{"Negative", "-frames=-3", "-3"},
	                                           FBadNumberCase{"Empty", "-frames=", ""},
	                                           FBadNumberCase{"TrailingText", "-frames=3x", "3x"},
	                                           FBadNumberCase{"Fraction", "-frames=1.5", "1.5"},
	                                           FBadNumberCase{"TooLarge", "-frames=2147483648", "2147483648"},
	                                           FBadNumberCase{"OtherCase", "-Frames=abc", "abc"},
	                                           FBadNumberCase{"EveryZero", "-WriteFramesEvery=0", "0",
	                                                          "for -WriteFramesEvery: expected a whole number from 1 "
	                                                          "to 2147483647"},
	                                           FBadNumberCase{"EveryLetters", "-writeframesevery=ten", "ten",
	                                                          "for -WriteFramesEvery: expected a whole number from 1 "
	                                                          "to 2147483647"}),
	                         [](const ::testing::TestParamInfo<FBadNumberCase>& Info)
	                         { return std::string(Info.param.Name); });

	// One way to get the project argument wrong, with the message and the exit code it leads to.
	struct FUsageCase
	{
		const char* Name;
		// Written as the project file when not null; the argument is the project path (or nothing when empty).
		const char* ProjectText;
		// When false the path is left off the command line, whether or not a file exists.
		bool bPassProject;
		const char* Reason;
		// Also decides whether the usage line is expected: with 2 it must be there, with 1 it must
		// not.
		int ExitCode;
	};

	void PrintTo(const FUsageCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name << " (expects \"" << Case.Reason << "\")";
	}

	class PivoraHostUsageTest : public ::testing::TestWithParam<FUsageCase>
	{
	};

	// No project is a bad command line (2, with the usage line); a project that cannot be read is an error the run
	// cannot recover from (1).
	TEST_P(PivoraHostUsageTest, ABadProjectArgumentIsAClearError)
	{
		const FUsageCase& Case = GetParam();
		FTempDirectory Temp;
		// Only a path so far. In the MissingFile case nothing is written to it, so the host is
		// given a name with no file behind it.
		const std::filesystem::path Project = Temp.Path() / "Game" / "Game.uproject";
		if (Case.ProjectText)
		{
			WriteTextFile(Project, Case.ProjectText);
		}
		// The frame limit makes the run end by itself if the host should accept the project after
		// all; without a limit it would go on until interrupted.
		std::vector<std::string> Arguments = {"-game", "-frames=1"};
		if (Case.bPassProject)
		{
			Arguments.insert(Arguments.begin(), Project.string());
		}
		const FProcessResult Result = RunProcess(PivoraHostProgram(), Arguments);
		EXPECT_EQ(Result.ExitCode, Case.ExitCode) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, Case.Reason)) << Result.Output;
		// Comparing the two answers checks both directions at once: a usage line after an
		// unreadable project fails just as its absence after a bad command line does.
		EXPECT_EQ(Contains(Result.Output, Synopsis), Case.ExitCode == 2) << Result.Output;
		if (Case.bPassProject)
		{
			// The message has to name the file, so that a person can see which path was tried.
			EXPECT_TRUE(Contains(Result.Output, Project.string())) << Result.Output;
		}
	}

	// A file that is not there and one whose JSON breaks off after the colon give the same message
	// and code; the host does not tell them apart here.
	INSTANTIATE_TEST_SUITE_P(
	    Cases, PivoraHostUsageTest,
	    ::testing::Values(FUsageCase{"NoProject", nullptr, false, "LogInit: Error: No project file given", 2},
	                      FUsageCase{"MissingFile", nullptr, true, "LogInit: Error: Couldn't read project file", 1},
	                      FUsageCase{"NotADescriptor", "{ \"FileVersion\": ", true,
	                                 "LogInit: Error: Couldn't read project file", 1}),
	    [](const ::testing::TestParamInfo<FUsageCase>& Info) { return std::string(Info.param.Name); });

	// One run: what is added to the common command line, whether the machine has the library, and
	// what the exit code and the log must then say.
	struct FExitCase
	{
		const char* Name;
		// Placed straight after the project path, so a map such as /Game/Maps/Nowhere stands
		// second on the command line.
		std::vector<std::string> Arguments;
		bool bInstallLibrary;
		int ExitCode;
		// The number in the shutdown line. It is 0 both for a run that asks for no frames and for
		// one that fails before its first frame.
		int Frames;
		// Text that appears on exactly one line of the log.
		std::vector<std::string> OnceInLog;
		// Text that appears on no line of the log.
		std::vector<std::string> NotInLog;
	};

	void PrintTo(const FExitCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class PivoraHostExitCodeTest : public ::testing::TestWithParam<FExitCase>
	{
	};

	// Serves as the sign that the plugin got going with its library: expected once in the good
	// runs, and forbidden when the map cannot be loaded.
	const std::string SceneSelectorLine = "LogPivora: Using the 'none' scene selector";
	const std::string MissingLibraryLine = "LogPivora: Error: Failed to load Pivora DLL - Vantrix not installed?";

	// A project with the plugin whose default map is an empty level, beside a map that is not a level file, run on a
	// machine folder that is empty or holds the stand-in library as the server's installation.
	TEST_P(PivoraHostExitCodeTest, TheExitCodeSaysWhetherTheRunDidWhatWasAsked)
	{
		const FExitCase& Case = GetParam();
		FTempDirectory Temp;
		// The folder goes into the JSON as it is, so it has to be a path without backslashes or
		// quotes, which would need escaping.
		const std::filesystem::path Project = Temp.WriteFile(
		    "Game/Game.uproject", std::string(R"({ "FileVersion": 3, "AdditionalPluginDirectories": [")") +
		                              HOST_SOURCE_DIR + "/Plugins\"] }");
		// Used by the rows that name no map. A map on the command line takes its place, which is
		// how MissingMap and MalformedMap fail although this default is good.
		Temp.WriteFile("Game/Config/DefaultEngine.ini",
		               "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Empty\n");
		Temp.WriteFile("Game/Content/Maps/Empty.umap", "{}");
		Temp.WriteFile("Game/Content/Maps/Broken.umap", "{ \"actors\": ");
		const FTempMachine Machine(Temp.Path() / "machine");
		if (Case.bInstallLibrary)
		{
			// The library is taken from the host program's own folder and put beside server.exe,
			// because the registered path of the executable tells the link which folder to search.
			Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll",
			                       PivoraHostProgram().parent_path() / "vantrixpivora.dll");
			Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
		}
		const std::filesystem::path Log = Temp.Path() / "run.log";
		std::vector<std::string> Arguments = {Project.string()};
		Arguments.insert(Arguments.end(), Case.Arguments.begin(), Case.Arguments.end());
		Arguments.insert(Arguments.end(), {"-game", "-abslog=" + Log.string(), "-machine=" + Machine.Root().string()});
		const FProcessResult Result =
		    RunProcess(PivoraHostProgram(), Arguments, {{"PIVORA_OUTPUT", (Temp.Path() / "vantrix").string()}});

		EXPECT_EQ(Result.ExitCode, Case.ExitCode) << Result.Output;
		const std::string LogText = ReadTextFile(Log);
		// "after " before the number and " frames" behind it keep 2 from matching 12. The line is
		// also expected in runs that exit with 1, so a failed run still has to shut down in order.
		EXPECT_EQ(CountLinesWith(LogText, "LogExit: Shutting down after " + std::to_string(Case.Frames) + " frames"),
		          1u)
		    << LogText;
		for (const std::string& Text : Case.OnceInLog)
		{
			EXPECT_EQ(CountLinesWith(LogText, Text), 1u) << Text << "\n" << LogText;
		}
		for (const std::string& Text : Case.NotInLog)
		{
			EXPECT_EQ(CountLinesWith(LogText, Text), 0u) << Text << "\n" << LogText;
		}
	}

	// The rows work in pairs. MissingLibrary and MissingLibraryWithExitOnError run on the same
	// machine: the first logs the error and still ends with 0 after 2 frames, the second stops
	// with 1 before any frame. The map rows have the library installed, so only the map can be the
	// reason for their 1. "Error" is forbidden in GoodRun only, as the plainest sign that nothing
	// went wrong.
	INSTANTIATE_TEST_SUITE_P(
	    Runs, PivoraHostExitCodeTest,
	    ::testing::Values(
	        FExitCase{"GoodRun", {"-frames=2"}, true, 0, 2, {SceneSelectorLine}, {"Error"}},
	        FExitCase{"GoodRunWithExitOnError", {"-frames=2", "-ExitOnError"}, true, 0, 2, {SceneSelectorLine}, {}},
	        FExitCase{"NoFrames", {"-frames=0"}, true, 0, 0, {SceneSelectorLine}, {}},
	        // The engine goes on without the library, as the plugin intends.
	        FExitCase{"MissingLibrary", {"-frames=2"}, false, 0, 2, {MissingLibraryLine}, {}},
	        FExitCase{"MissingLibraryWithExitOnError",
	                  {"-frames=2", "-ExitOnError"},
	                  false,
	                  1,
	                  0,
	                  {MissingLibraryLine,
	                   "LogCore: Engine exit requested (reason: An Error line was logged and -ExitOnError is set)"},
	                  {}},
	        FExitCase{"MissingMap",
	                  {"/Game/Maps/Nowhere", "-frames=2"},
	                  true,
	                  1,
	                  0,
	                  {"LogEngine: Error: Failed to load map '/Game/Maps/Nowhere': The map '/Game/Maps/Nowhere' does "
	                   "not exist."},
	                  {SceneSelectorLine, "Engine is initialized"}},
	        FExitCase{"MalformedMap",
	                  {"/Game/Maps/Broken", "-frames=2"},
	                  true,
	                  1,
	                  0,
	                  {"Broken.umap"},
	                  {SceneSelectorLine, "Engine is initialized"}}),
	    [](const ::testing::TestParamInfo<FExitCase>& Info) { return std::string(Info.param.Name); });

	struct FRhiCase
	{
		const char* Name;
		// Empty for no switch at all. It must not be null, because the test reads its first
		// character.
		const char* Switch;
		const char* Rhi;
	};

	void PrintTo(const FRhiCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name << " (switch \"" << Case.Switch << "\" runs " << Case.Rhi << ")";
	}

	class PivoraHostRunTest : public ::testing::TestWithParam<FRhiCase>
	{
	};

	// Checks the log file for the chosen RHI and the frame count, then the console for the same
	// shutdown line.
	TEST_P(PivoraHostRunTest, RunsTheGivenFramesWithTheChosenRhiAndExitsCleanly)
	{
		const FRhiCase& Case = GetParam();
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		const std::filesystem::path Log = Temp.Path() / "run.log";
		std::vector<std::string> Arguments = {Project.string(), "-game", "-frames=3", "-abslog=" + Log.string()};
		// Leaves the argument out for the default; pushing the empty string would hand the host an
		// empty argument instead.
		if (*Case.Switch)
		{
			Arguments.push_back(Case.Switch);
		}
		const FProcessResult Result = RunProcess(PivoraHostProgram(), Arguments);
		ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
		const std::string LogText = ReadTextFile(Log);
		// The line end makes the name match as a whole, so a longer name that merely starts with
		// D3D11 would not pass.
		EXPECT_TRUE(Contains(LogText, std::string("LogInit: RHI: ") + Case.Rhi + "\n")) << LogText;
		EXPECT_TRUE(Contains(LogText, "LogExit: Shutting down after 3 frames\n")) << LogText;
		EXPECT_TRUE(Contains(Result.Output, "LogExit: Shutting down after 3 frames"))
		    << "the console shows the log too";
	}

	// "-d3d11" asks for what is the default anyway, so the D3D12 and Vulkan rows are the ones that
	// show a switch changing the result.
	INSTANTIATE_TEST_SUITE_P(Rhi, PivoraHostRunTest,
	                         ::testing::Values(FRhiCase{"Default", "", "D3D11"}, FRhiCase{"D3D11", "-d3d11", "D3D11"},
	                                           FRhiCase{"D3D12", "-d3d12", "D3D12"},
	                                           FRhiCase{"Other", "-vulkan", "Vulkan"}),
	                         [](const ::testing::TestParamInfo<FRhiCase>& Info)
	                         { return std::string(Info.param.Name); });

	// -WriteFrames=DIR ends in the letters of -frames=: neither order may read one switch's value for the other.
	TEST(PivoraHost, TheFrameLimitIsReadFromItsOwnSwitchOnly)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		const std::string WriteFrames = "-WriteFrames=" + (Temp.Path() / "frames").string();
		// Both orders are needed: a search that stops at the first match and one that keeps the
		// last would each go wrong in only one of them.
		for (const std::vector<std::string>& Switches :
		     {std::vector<std::string>{WriteFrames, "-frames=2"}, {"-frames=2", WriteFrames}})
		{
			std::vector<std::string> Arguments = {Project.string(), "-game"};
			Arguments.insert(Arguments.end(), Switches.begin(), Switches.end());
			const FProcessResult Result = RunProcess(PivoraHostProgram(), Arguments);
			EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
			// Exactly 2 frames shows that the limit was read; the exit code alone would not tell
			// it from another limit.
			EXPECT_TRUE(Contains(Result.Output, "LogExit: Shutting down after 2 frames")) << Result.Output;
		}
	}

	// Starts the host as a child that can be signalled while it runs, waits until its log says it
	// is ready, interrupts it and then expects an ordinary exit.
	TEST(PivoraHost, InterruptWithoutAFrameLimitShutsDownCleanly)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		const std::filesystem::path Log = Temp.Path() / "run.log";
		FChildProcess Host(PivoraHostProgram(), {Project.string(), "-game", "-abslog=" + Log.string()});

		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		// The log file is the only sign of progress used here, so it is read again every 20
		// milliseconds. The deadline keeps the test from hanging if the line never comes.
		while (!Contains(ReadTextFile(Log), "Engine is initialized") && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		// A little time beyond the ready line, so that the interrupt arrives during the run and
		// not at the very end of start-up.
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		Host.Signal(SIGINT);

		const FProcessResult Result = Host.Wait(30);
		// Comes before the other checks because the signal and the exit code only mean something
		// once the process has ended by itself.
		ASSERT_FALSE(Result.bTimedOut) << "pivora-host did not stop after SIGINT";
		// Without a handler SIGINT would end the process by signal; 0 shows that the host caught
		// it and left by its normal way out.
		ASSERT_EQ(Result.Signal, 0) << "ended by signal " << Result.Signal;
		EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
		const std::string LogText = ReadTextFile(Log);
		// The count is left out, since it depends on how many frames fitted in before the
		// interrupt.
		EXPECT_TRUE(Contains(LogText, "LogExit: Shutting down after ")) << LogText;
	}

	// The project file is good here, unlike in the usage cases; it is a plugin of the project that
	// cannot be read, so the run fails later in its start-up.
	TEST(PivoraHost, AFatalErrorDuringStartupExits1WithTheReason)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		Temp.WriteFile("Game/Plugins/Broken/Broken.uplugin", "{ this is not a descriptor");
		const FProcessResult Result = RunProcess(PivoraHostProgram(), {Project.string(), "-game", "-frames=1"});
		// An abort would show up as a signal, and a caller would then get no exit code of the
		// host's own.
		EXPECT_EQ(Result.Signal, 0) << "the fatal error ends the process with an exit code, not a signal";
		EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
		EXPECT_FALSE(Result.bTimedOut);
		// The reason has to name the descriptor, so that a person knows which plugin to look at.
		EXPECT_TRUE(Contains(Result.Output, "Broken.uplugin")) << Result.Output;
	}
} // namespace
