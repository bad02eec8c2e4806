// pivora-host as a person runs it: usage errors, a run of N frames, the RHI switches, Ctrl+C, and a
// fatal error during start-up. Each run uses a project of its own in a temporary folder.

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <thread>

using namespace PivoraTest;

namespace
{
	const char* const PlainProject = R"({ "FileVersion": 3, "EngineAssociation": "4.26" })";

	bool Contains(const std::string& Text, const std::string& Part)
	{
		return Text.find(Part) != std::string::npos;
	}

	struct FUsageCase
	{
		const char* Name;
		// Written as the project file when not null; the argument is the project path (or nothing when empty).
		const char* ProjectText;
		bool bPassProject;
		const char* Reason;
	};

	void PrintTo(const FUsageCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name << " (expects \"" << Case.Reason << "\")";
	}

	class PivoraHostUsageTest : public ::testing::TestWithParam<FUsageCase>
	{
	};

	TEST_P(PivoraHostUsageTest, ABadProjectArgumentIsAClearErrorWithUsageAndExitCode2)
	{
		const FUsageCase& Case = GetParam();
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.Path() / "Game" / "Game.uproject";
		if (Case.ProjectText)
		{
			WriteTextFile(Project, Case.ProjectText);
		}
		std::vector<std::string> Arguments = {"-game", "-frames=1"};
		if (Case.bPassProject)
		{
			Arguments.insert(Arguments.begin(), Project.string());
		}
		const FProcessResult Result = RunProcess(PivoraHostProgram(), Arguments);
		EXPECT_EQ(Result.ExitCode, 2) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, Case.Reason)) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "Usage: pivora-host <Project.uproject>")) << Result.Output;
		if (Case.bPassProject)
		{
			EXPECT_TRUE(Contains(Result.Output, Project.string())) << Result.Output;
		}
	}

	INSTANTIATE_TEST_SUITE_P(
	    Cases, PivoraHostUsageTest,
	    ::testing::Values(FUsageCase{"NoProject", nullptr, false, "LogInit: Error: No project file given"},
	                      FUsageCase{"MissingFile", nullptr, true, "LogInit: Error: Couldn't read project file"},
	                      FUsageCase{"NotADescriptor", "{ \"FileVersion\": ", true,
	                                 "LogInit: Error: Couldn't read project file"}),
	    [](const ::testing::TestParamInfo<FUsageCase>& Info) { return std::string(Info.param.Name); });

	struct FRhiCase
	{
		const char* Name;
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

	TEST_P(PivoraHostRunTest, RunsTheGivenFramesWithTheChosenRhiAndExitsCleanly)
	{
		const FRhiCase& Case = GetParam();
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		const std::filesystem::path Log = Temp.Path() / "run.log";
		std::vector<std::string> Arguments = {Project.string(), "-game", "-frames=3", "-abslog=" + Log.string()};
		if (*Case.Switch)
		{
			Arguments.push_back(Case.Switch);
		}
		const FProcessResult Result = RunProcess(PivoraHostProgram(), Arguments);
		ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
		const std::string LogText = ReadTextFile(Log);
		EXPECT_TRUE(Contains(LogText, std::string("LogInit: RHI: ") + Case.Rhi + "\n")) << LogText;
		EXPECT_TRUE(Contains(LogText, "LogExit: Shutting down after 3 frames\n")) << LogText;
		EXPECT_TRUE(Contains(Result.Output, "LogExit: Shutting down after 3 frames"))
		    << "the console shows the log too";
	}

	INSTANTIATE_TEST_SUITE_P(Rhi, PivoraHostRunTest,
	                         ::testing::Values(FRhiCase{"Default", "", "D3D11"}, FRhiCase{"D3D11", "-d3d11", "D3D11"},
	                                           FRhiCase{"D3D12", "-d3d12", "D3D12"},
	                                           FRhiCase{"Other", "-vulkan", "Vulkan"}),
	                         [](const ::testing::TestParamInfo<FRhiCase>& Info)
	                         { return std::string(Info.param.Name); });

	TEST(PivoraHost, InterruptWithoutAFrameLimitShutsDownCleanly)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		const std::filesystem::path Log = Temp.Path() / "run.log";
		FChildProcess Host(PivoraHostProgram(), {Project.string(), "-game", "-abslog=" + Log.string()});

		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (!Contains(ReadTextFile(Log), "Engine is initialized") && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		Host.Signal(SIGINT);

		const FProcessResult Result = Host.Wait(30);
		ASSERT_FALSE(Result.bTimedOut) << "pivora-host did not stop after SIGINT";
		ASSERT_EQ(Result.Signal, 0) << "ended by signal " << Result.Signal;
		EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
		const std::string LogText = ReadTextFile(Log);
		EXPECT_TRUE(Contains(LogText, "LogExit: Shutting down after ")) << LogText;
	}

	TEST(PivoraHost, AFatalErrorDuringStartupExitsNonZeroWithTheReason)
	{
		FTempDirectory Temp;
		const std::filesystem::path Project = Temp.WriteFile("Game/Game.uproject", PlainProject);
		Temp.WriteFile("Game/Plugins/Broken/Broken.uplugin", "{ this is not a descriptor");
		const FProcessResult Result = RunProcess(PivoraHostProgram(), {Project.string(), "-game", "-frames=1"});
		EXPECT_NE(Result.ExitCode, 0) << Result.Output;
		EXPECT_FALSE(Result.bTimedOut);
		EXPECT_TRUE(Contains(Result.Output, "Broken.uplugin")) << Result.Output;
	}
} // namespace
