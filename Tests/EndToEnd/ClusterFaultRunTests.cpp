// The demo cluster losing its follower during the run: killed, or ending its own run early. The controller says
// which node went away and at which frame, ends its run with exit code 1 and still shuts its library down, so every
// frame the library served it is counted as received or as never sent.

#include "DemoRun.h"

#include "TestSupport/FreePort.h"
#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	const char* const ControllerStreams[] = {"main", "wide_left", "wide_right"};

	/** The cluster show, long enough that only the cluster ends the run. */
	std::filesystem::path WriteLongShow(const FTempDirectory& Temp)
	{
		return Temp.WriteFile("show.json", ShowText(PIVORA_CLUSTER_SHOW, {{"\"length\": 20", "\"length\": 100000"}}));
	}

	/** The frame at which the controller's log says the follower went away; -1 when it does not. */
	int LostAtFrame(const std::string& Log)
	{
		std::smatch Match;
		const std::regex Line(
		    "LogDisplayClusterCluster: Error: Cluster node 'node_side' went away at frame ([0-9]+)\n");
		return std::regex_search(Log, Match, Line) ? std::stoi(Match[1].str()) : -1;
	}

	/** Every frame served to each of the controller's streams was received, or counted as dropped when the run ended
	 * between its serving and its sending; none was paired wrongly. */
	void ExpectEveryServedFrameAccounted(const FNodeSummary& Summary, int LostAt)
	{
		ASSERT_EQ(Summary.Error(), "");
		const double Served = Summary.Number("framesServed");
		EXPECT_GE(Served, LostAt);
		EXPECT_LE(Served, LostAt + 1);
		for (const char* Stream : ControllerStreams)
		{
			SCOPED_TRACE(Stream);
			EXPECT_EQ(Summary.StreamNumber(Stream, "served"), Served);
			EXPECT_EQ(Summary.StreamNumber(Stream, "received") + Summary.StreamNumber(Stream, "dropped"), Served);
			EXPECT_GE(Summary.StreamNumber(Stream, "received"), LostAt);
			EXPECT_EQ(Summary.StreamNumber(Stream, "read"), Summary.StreamNumber(Stream, "received"));
			EXPECT_EQ(Summary.StreamNumber(Stream, "pairingErrors"), 0);
		}
	}

	TEST(ClusterFaultRun, AKilledFollowerEndsTheControllersRunWithEveryServedFrameAccounted)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		InstallStandInLibrary(Machine);
		const std::filesystem::path Config = Temp.WriteFile("cluster.json", DemoClusterConfig(FreePort()));
		const std::filesystem::path Show = WriteLongShow(Temp);
		const std::filesystem::path Frames = Temp.Path() / "frames";
		const auto Node = [&](const char* Id, const char* Rhi, std::vector<std::string> More)
		{
			std::vector<std::string> Arguments = {(DemoDir() / "PivoraDemo.uproject").string(),
			                                      "-game",
			                                      Rhi,
			                                      "-frames=2000",
			                                      "-machine=" + Machine.Root().string(),
			                                      "-dc_cfg=" + Config.string(),
			                                      std::string("-dc_node=") + Id};
			Arguments.insert(Arguments.end(), More.begin(), More.end());
			return std::make_unique<FChildProcess>(
			    PivoraHostProgram(), Arguments,
			    std::vector<std::pair<std::string, std::string>>{{"PIVORA_SHOW", Show.string()},
			                                                     {"PIVORA_NODE", Id},
			                                                     {"PIVORA_OUTPUT", (Temp.Path() / Id).string()}});
		};
		const std::unique_ptr<FChildProcess> Controller = Node("node_main", "-d3d12", {});
		const std::unique_ptr<FChildProcess> Follower =
		    Node("node_side", "-d3d11", {"-WriteFrames=" + Frames.string()});
		ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(Frames / "frame-000003.png"); }));
		Follower->Signal(SIGKILL);
		EXPECT_EQ(Follower->Wait().Signal, SIGKILL);

		const FProcessResult Result = Controller->Wait();
		EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
		const int LostAt = LostAtFrame(Result.Output);
		EXPECT_GE(LostAt, 3) << Result.Output;
		EXPECT_EQ(CountOf(Result.Output, "LogDisplayClusterCluster: Error: "), 1u) << Result.Output;
		EXPECT_NE(Result.Output.find("LogExit: Shutting down after "), std::string::npos) << Result.Output;
		ExpectEveryServedFrameAccounted(FNodeSummary(Temp.Path() / "node_main"), LostAt);
	}

	// The follower's own -frames=4 ends its run before the controller's: it leaves the cluster cleanly, the
	// controller takes that for a lost node, and the launcher reports the controller's failure as the run's.
	TEST(ClusterFaultRun, AFollowerEndingItsRunEarlyFailsTheLaunchedRunThroughTheController)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		InstallStandInLibrary(Machine);
		std::string Config = DemoClusterConfig(FreePort());
		Config = std::regex_replace(Config, std::regex(R"(\["-d3d12"\])"), R"(["-d3d12", "-frames=400"])");
		Config = std::regex_replace(Config, std::regex(R"(\["-d3d11"\])"), R"(["-d3d11", "-frames=4"])");
		const std::filesystem::path ConfigFile = Temp.WriteFile("cluster.json", Config);
		const std::filesystem::path Run = Temp.Path() / "run";

		const FProcessResult Launcher =
		    RunProcess(PivoraHostProgram(),
		               {(DemoDir() / "PivoraDemo.uproject").string(), "-game", "-machine=" + Machine.Root().string(),
		                "-dc_cfg=" + ConfigFile.string(), "-dc_launch=" + Run.string()},
		               {{"PIVORA_SHOW", WriteLongShow(Temp).string()}});
		EXPECT_EQ(Launcher.ExitCode, 1) << Launcher.Output;
		EXPECT_TRUE(std::regex_search(Launcher.Output, std::regex("LogLaunch: Node node_side ended: pid [0-9]+, "
		                                                          "exit code 0\n")))
		    << Launcher.Output;
		EXPECT_TRUE(std::regex_search(Launcher.Output, std::regex("LogLaunch: Node node_main ended: pid [0-9]+, "
		                                                          "exit code 1\n")))
		    << Launcher.Output;
		EXPECT_NE(Launcher.Output.find("LogLaunch: Every node ended: exit code 1\n"), std::string::npos)
		    << Launcher.Output;

		const std::string FollowerLog = ReadTextFile(Run / "node_side" / "pivora-host.log");
		EXPECT_NE(FollowerLog.find("LogExit: Shutting down after 4 frames"), std::string::npos) << FollowerLog;
		const FNodeSummary FollowerSummary(Run / "node_side" / "vantrix");
		ASSERT_EQ(FollowerSummary.Error(), "");
		for (const char* Stream : {"side", "main_small"})
		{
			SCOPED_TRACE(Stream);
			EXPECT_EQ(FollowerSummary.StreamNumber(Stream, "served"), 4);
			EXPECT_EQ(FollowerSummary.StreamNumber(Stream, "received"), 4);
		}

		const std::string ControllerLog = ReadTextFile(Run / "node_main" / "pivora-host.log");
		const int LostAt = LostAtFrame(ControllerLog);
		EXPECT_EQ(LostAt, 4) << ControllerLog;
		ExpectEveryServedFrameAccounted(FNodeSummary(Run / "node_main" / "vantrix"), LostAt);
	}
} // namespace
