// pivora-host as a person runs it: usage errors, a run of N frames, the RHI switches, Ctrl+C, and a
// fatal error during start-up. Each run uses a project of its own in a temporary folder.

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
		const std::string Program = PivoraHostProgram().string();
		const std::string LogSwitch = "-abslog=" + Log.string();

		const pid_t Child = fork();
		ASSERT_GE(Child, 0);
		if (Child == 0)
		{
			const int Null = open("/dev/null", O_WRONLY);
			dup2(Null, STDOUT_FILENO);
			dup2(Null, STDERR_FILENO);
			execl(Program.c_str(), Program.c_str(), Project.c_str(), "-game", LogSwitch.c_str(),
			      static_cast<char*>(nullptr));
			_exit(127);
		}

		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (!Contains(ReadTextFile(Log), "Engine is initialized") && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
		kill(Child, SIGINT);

		int Status = 0;
		pid_t Waited = 0;
		while ((Waited = waitpid(Child, &Status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < Deadline)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		if (Waited == 0)
		{
			kill(Child, SIGKILL);
			waitpid(Child, &Status, 0);
			FAIL() << "pivora-host did not stop after SIGINT";
		}
		ASSERT_TRUE(WIFEXITED(Status)) << "ended by signal " << WTERMSIG(Status);
		EXPECT_EQ(WEXITSTATUS(Status), 0);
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
