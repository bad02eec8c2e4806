// The module in the four states of its life, seen from outside: pivora-host runs a project with the
// plugin on a machine folder of the test's own, and the test reads the log file and what the library
// double recorded.

#include "TestSupport/HostProcess.h"
#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"
#include "TestSupport/TempProject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

using namespace PivoraTest;

namespace
{
	struct FHostRun
	{
		FProcessResult Process;
		std::vector<std::string> Log;
		std::vector<std::string> Record;

		std::string MachineRoot;

		std::size_t Count(const std::string& Line) const { return std::count(Log.begin(), Log.end(), Line); }
		// The position of the first such line; the end of the log when there is none.
		std::size_t IndexOf(const std::string& Line) const
		{
			return std::find(Log.begin(), Log.end(), Line) - Log.begin();
		}
	};

	// Runs three frames of a project that uses the plugin. With an initialise result, the recording
	// double is installed as the server's library and answers pv_initialise with it.
	FHostRun RunHost(const FTempDirectory& Temp, std::optional<int> InitialiseResult, bool bDisplayCluster)
	{
		FTempProjectOptions Options;
		Options.bEnableDisplayCluster = bDisplayCluster;
		const FTempProject Project(Temp.Path() / "project", Options);
		const FTempMachine Machine(Temp.Path() / "machine");
		const std::filesystem::path LogFile = Temp.Path() / "host.log";
		const std::filesystem::path RecordFile = Temp.Path() / "record.txt";

		std::vector<std::pair<std::string, std::string>> Environment;
		if (InitialiseResult.has_value())
		{
			Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", RecordingDouble());
			Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
			Environment = {{"PIVORA_DOUBLE_RECORD", RecordFile.string()},
			               {"PIVORA_DOUBLE_INITIALISE", std::to_string(*InitialiseResult)}};
		}

		FHostRun Run;
		Run.Process = RunProcess(PivoraHostProgram(),
		                         {Project.ProjectFile().string(), "-game", "-frames=3", "-abslog=" + LogFile.string(),
		                          "-machine=" + Machine.Root().string()},
		                         Environment);
		std::istringstream Lines(ReadTextFile(LogFile));
		for (std::string Line; std::getline(Lines, Line);)
		{
			Run.Log.push_back(Line);
		}
		Run.Record = ReadRecord(RecordFile);
		Run.MachineRoot = Machine.Root().string();
		return Run;
	}

	const std::string Registering = "LogPivora: Registering <pivora> projection policy factory...";
	const std::string ShuttingDown = "LogPivora: Shutting down Pivora";

	TEST(HostRun, WithoutTheLibraryEveryFailureIsLoggedAndFramesRun)
	{
		FTempDirectory Temp;
		const FHostRun Run = RunHost(Temp, std::nullopt, false);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;

		// The link's first search runs when it is made and startup searches once more.
		EXPECT_EQ(Run.Count("LogPivora: Error: Failed to open Vantrix production suite registry key."), 2u);
		EXPECT_EQ(Run.Count("LogPivora: Error: vantrixpivora.dll not found in ."), 2u);
		EXPECT_EQ(Run.Count("LogPivora: Error: Failed to load Pivora DLL - Vantrix not installed?"), 1u);
		EXPECT_EQ(Run.Count(ShuttingDown), 0u);

		// The host says once, before the plugin searches, which machine was searched.
		const std::string MachineLine = "LogWindows: Machine folder: " + Run.MachineRoot + ", from -machine=";
		const std::string RegistryLine =
		    "LogWindows: No registry file: " + Run.MachineRoot + "/HKEY_CURRENT_USER.reg does not exist";
		EXPECT_EQ(Run.Count(MachineLine), 1u);
		EXPECT_EQ(Run.Count(RegistryLine), 1u);
		EXPECT_LT(Run.IndexOf(RegistryLine), Run.IndexOf("LogPivora: Error: vantrixpivora.dll not found in ."));
	}

	struct FRejectedCase
	{
		const char* Name;
		int InitialiseResult;
		std::string Error;
	};

	void PrintTo(const FRejectedCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class HostRunRejected : public ::testing::TestWithParam<FRejectedCase>
	{
	};

	TEST_P(HostRunRejected, LibraryIsUnloadedAndNothingIsHooked)
	{
		FTempDirectory Temp;
		const FHostRun Run = RunHost(Temp, GetParam().InitialiseResult, true);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;

		EXPECT_EQ(Run.Count("LogPivora: Error: " + GetParam().Error), 1u);
		EXPECT_EQ(Run.Count(ShuttingDown), 0u);
		EXPECT_EQ(Run.Count(Registering), 0u);
		// The forwarding device exists before pv_initialise, so the rejection reaches the library too.
		EXPECT_EQ(Run.Record, (std::vector<std::string>{"load", "pv_registerLoggingFunc", "pv_registerErrorLoggingFunc",
		                                                "pv_registerVerboseLoggingFunc", "pv_initialise 1 23",
		                                                "pv_logToVantrix " + RecordedText(GetParam().Error),
		                                                "pv_logToVantrix \\x0a", "pv_shutdown", "unload"}));
	}

	INSTANTIATE_TEST_SUITE_P(
	    Results, HostRunRejected,
	    ::testing::Values(FRejectedCase{"IncompatibleVersion", 12, "Unsupported Pivora library, expected version 1.23"},
	                      FRejectedCase{"OtherCode", 7, "Unable to initialise Pivora library error code 7"}),
	    [](const auto& Info) { return std::string(Info.param.Name); });

	TEST(HostRun, RunningModuleShutsDownCleanly)
	{
		FTempDirectory Temp;
		const FHostRun Run = RunHost(Temp, 0, true);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;

		EXPECT_EQ(Run.Count(Registering), 1u);
		EXPECT_EQ(Run.Count("LogPivora: Warning: Unexpected module startup order"), 0u);
		EXPECT_EQ(Run.Count(ShuttingDown), 1u);
		EXPECT_EQ(Run.Count("LogWindows: Registry file: " + Run.MachineRoot + "/HKEY_CURRENT_USER.reg"), 1u);

		const std::vector<std::string>& Record = Run.Record;
		ASSERT_GE(Record.size(), 4u);
		EXPECT_EQ(CountCalls(Record, "pv_initialise 1 23"), 1u);
		EXPECT_TRUE(WasForwardedAsLine(Record, "Shutting down Pivora"));
		// The monitor thread cleared the status when it started and when it stopped, before the library
		// shut down; nothing reached the library after that.
		EXPECT_GE(CountCalls(Record, "pv_setNewStatusMessage "), 2u);
		EXPECT_EQ(CountCalls(Record, "pv_shutdown"), 1u);
		EXPECT_EQ(Record[Record.size() - 2], "pv_shutdown");
		EXPECT_EQ(Record.back(), "unload");
		EXPECT_EQ(Record[Record.size() - 3], "pv_setNewStatusMessage ");
	}
} // namespace
