// pivora-host -dc_launch=DIR running every node of a two-node configuration of the demo project as its own
// process: each node's folders, command line and switches, a node that fails or is killed ending the others,
// Ctrl+C on the launcher, the launcher itself killed, and command lines the launcher refuses. The nodes run
// independently of each other; each test checks that no node process outlives it.

#include "TestSupport/FreePort.h"
#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

using namespace PivoraTest;

namespace
{
	const std::filesystem::path DemoProject = std::filesystem::path(PIVORA_DEMO_DIR) / "PivoraDemo.uproject";

	bool Contains(const std::string& Text, const std::string& Part)
	{
		return Text.find(Part) != std::string::npos;
	}

	/** The first line of Text that contains Part; empty when there is none. */
	std::string LineWith(const std::string& Text, const std::string& Part)
	{
		const std::size_t At = Text.find(Part);
		if (At == std::string::npos)
		{
			return "";
		}
		const std::size_t Begin = Text.rfind('\n', At);
		const std::size_t Start = Begin == std::string::npos ? 0 : Begin + 1;
		return Text.substr(Start, Text.find('\n', At) - Start);
	}

	/** A small node of the demo level: one camera viewport, with the given launch member (empty for none). */
	std::string NodeJson(const std::string& Id, const std::string& Launch)
	{
		return "\"" + Id + R"(": { "host": "127.0.0.1", "window": { "x": 0, "y": 0, "w": 64, "h": 32 },)" +
		       (Launch.empty() ? "" : R"("launch": )" + Launch + ",") +
		       R"("viewports": { "vp": { "region": { "x": 0, "y": 0, "w": 64, "h": 32 },
		           "projectionPolicy": { "type": "camera", "parameters": { "camera": "MainCam" } } } } })";
	}

	std::string ConfigJson(const std::string& Controller, const std::vector<std::string>& Nodes)
	{
		// A port of its own: launcher tests run at the same time, each with a cluster of its own.
		std::string Text = R"({ "nDisplay": { "cluster": { "masterNode": { "id": ")" + Controller +
		                   R"(", "ports": { "ClusterSync": )" + std::to_string(FreePort()) + R"( } }, "nodes": {)";
		for (std::size_t Index = 0; Index < Nodes.size(); ++Index)
		{
			Text += (Index ? ", " : "") + Nodes[Index];
		}
		return Text + "} } } }";
	}

	/** The switches of node_b's launch member. */
	std::string Switches(const std::vector<std::string>& List)
	{
		std::string Text = R"({ "switches": [)";
		for (std::size_t Index = 0; Index < List.size(); ++Index)
		{
			Text += std::string(Index ? ", " : "") + "\"" + List[Index] + "\"";
		}
		return Text + "] }";
	}

	/** The command line of a process, its arguments separated by spaces; empty once it has gone. Read with
	 *  plain system calls: a stream throws when the process ends while its file is read. */
	std::string CommandLineOf(const std::filesystem::path& ProcFolder)
	{
		std::string Text;
		const int File = open((ProcFolder / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
		if (File < 0)
		{
			return Text;
		}
		char Buffer[4096];
		for (ssize_t Read; (Read = read(File, Buffer, sizeof(Buffer))) > 0;)
		{
			Text.append(Buffer, size_t(Read));
		}
		close(File);
		for (char& Char : Text)
		{
			Char = Char == '\0' ? ' ' : Char;
		}
		return Text;
	}

	/** The node processes (pivora-host with -dc_node=Node) whose command line holds Marker. */
	std::vector<pid_t> NodeProcesses(const std::string& Marker, const std::string& Node = "")
	{
		std::vector<pid_t> Pids;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator("/proc"))
		{
			const std::string Name = Entry.path().filename().string();
			if (Name.find_first_not_of("0123456789") != std::string::npos)
			{
				continue;
			}
			const std::string CommandLine = CommandLineOf(Entry.path());
			if (Contains(CommandLine, Marker) && Contains(CommandLine, "-dc_node=" + Node))
			{
				Pids.push_back(std::stoi(Name));
			}
		}
		return Pids;
	}

	/** Waits for Condition, checking every 20 ms, for at most a minute; true when it held. */
	/** A two-node launch of the demo project in a temporary folder: node_a the controller, node_b beside it. */
	class ClusterLaunchTest : public ::testing::Test
	{
	protected:
		void WriteConfig(const std::string& NodeALaunch, const std::string& NodeBLaunch)
		{
			Temp.WriteFile("two.json",
			               ConfigJson("node_a", {NodeJson("node_b", NodeBLaunch), NodeJson("node_a", NodeALaunch)}));
		}

		std::vector<std::string> Arguments(const std::vector<std::string>& More) const
		{
			std::vector<std::string> Result = {
			    DemoProject.string(), "-game", "-machine=" + (Temp.Path() / "machine").string(),
			    "-dc_cfg=" + (Temp.Path() / "two.json").string(), "-dc_launch=" + Launch.string()};
			Result.insert(Result.end(), More.begin(), More.end());
			return Result;
		}

		std::string NodeLog(const std::string& Node) const { return ReadTextFile(Launch / Node / "pivora-host.log"); }

		/** Waits until both nodes, run with -WriteFrames, have written their fourth frame. */
		void WaitForBothNodes() const
		{
			for (const char* Node : {"node_a", "node_b"})
			{
				ASSERT_TRUE(
				    WaitUntil([&] { return std::filesystem::exists(Launch / Node / "frames" / "frame-000003.png"); }))
				    << Node << ":\n"
				    << NodeLog(Node);
			}
		}

		void ExpectNoNodeLeft() const
		{
			EXPECT_TRUE(WaitUntil([&] { return NodeProcesses(Temp.Path().string()).empty(); }))
			    << NodeProcesses(Temp.Path().string()).size() << " node processes left";
		}

		void TearDown() override { ExpectNoNodeLeft(); }

		FTempDirectory Temp;
		std::filesystem::path Launch = Temp.Path() / "launch";
	};

	TEST_F(ClusterLaunchTest, StartsEveryNodeWithItsOwnFoldersNodeSwitchAndLaunchSwitches)
	{
		WriteConfig(Switches({"-d3d12"}), "");
		const FTempMachine Machine(Temp.Path() / "machine");
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll",
		                       PivoraHostProgram().parent_path() / "vantrixpivora.dll");
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
		const std::filesystem::path Ignored = Temp.Path() / "not-per-node";
		const FProcessResult Result = RunProcess(
		    PivoraHostProgram(),
		    Arguments({"-frames=2", "-abslog=" + (Ignored / "log").string(), "-WriteFrames=" + Ignored.string()}));

		ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
		EXPECT_FALSE(std::filesystem::exists(Ignored)) << "the launcher's -abslog and -WriteFrames are per node";
		const std::size_t ControllerStarted = Result.Output.find("LogLaunch: Node node_a started: pid ");
		EXPECT_LT(ControllerStarted, Result.Output.find("LogLaunch: Node node_b started: pid ")) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "LogLaunch: Every node ended: exit code 0")) << Result.Output;

		for (const auto& [Node, Rhi] : {std::pair{"node_a", "D3D12"}, std::pair{"node_b", "D3D11"}})
		{
			SCOPED_TRACE(Node);
			const std::filesystem::path Folder = Launch / Node;
			const std::string Started =
			    LineWith(Result.Output, std::string("LogLaunch: Node ") + Node + " started: pid ");
			EXPECT_TRUE(Started.ends_with(", folder " + Folder.string())) << Result.Output;
			const std::string Ended = LineWith(Result.Output, std::string("LogLaunch: Node ") + Node + " ended: pid ");
			EXPECT_TRUE(Ended.ends_with(", exit code 0")) << Result.Output;
			const std::string Log = NodeLog(Node);
			EXPECT_TRUE(Contains(Log, std::string("Node '") + Node + "' of 2")) << Log;
			EXPECT_TRUE(Contains(Log, std::string("LogInit: RHI: ") + Rhi + "\n")) << Log;
			EXPECT_TRUE(Contains(ReadTextFile(Folder / "console.txt"), "LogExit: Shutting down after 2 frames"));
			EXPECT_TRUE(std::filesystem::exists(Folder / "frames" / "frame-000001.png"));
			const std::string LibraryLog = ReadTextFile(Folder / "vantrix" / "log.txt");
			EXPECT_TRUE(Contains(LibraryLog, std::string("node ") + Node)) << LibraryLog;
		}
	}

	struct FFailingNodeCase
	{
		const char* Name;
		std::vector<std::string> NodeBSwitches;
		int ExitCode;
		const char* InNodeBConsole;
	};

	void PrintTo(const FFailingNodeCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ClusterLaunchFailingNodeTest : public ClusterLaunchTest,
	                                     public ::testing::WithParamInterface<FFailingNodeCase>
	{
	};

	// node_a runs without a frame limit: only the launcher ends it, once node_b has failed.
	TEST_P(ClusterLaunchFailingNodeTest, EndsTheOtherNodesAndReturnsTheWorstCode)
	{
		const FFailingNodeCase& Case = GetParam();
		WriteConfig("", Switches(Case.NodeBSwitches));
		const FProcessResult Result = RunProcess(PivoraHostProgram(), Arguments({}));

		// node_a's own death by the launcher's SIGTERM (before its handlers are in place) or SIGKILL is not counted.
		EXPECT_EQ(Result.ExitCode, Case.ExitCode) << Result.Output;
		const std::string NodeBEnded = LineWith(Result.Output, "LogLaunch: Node node_b ended: pid ");
		EXPECT_TRUE(NodeBEnded.ends_with(", exit code " + std::to_string(Case.ExitCode))) << Result.Output;
		// A node_b that got as far as the cluster closes its connection while it shuts down, so node_a may
		// end on its own, and be reaped, before node_b has ended.
		EXPECT_TRUE(Contains(Result.Output, "LogLaunch: Node node_b failed: ending the other nodes\n") ||
		            Contains(NodeLog("node_a"), "Cluster node 'node_b'"))
		    << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "LogLaunch: Node node_a ended: pid ")) << Result.Output;
		EXPECT_TRUE(Contains(ReadTextFile(Launch / "node_b" / "console.txt"), Case.InNodeBConsole));
		// node_a may not have started its engine when asked to stop; a node that did shuts down, on the
		// launcher's SIGTERM or on its own when the cluster lost node_b.
		const std::string NodeALog = NodeLog("node_a");
		if (Contains(NodeALog, "Engine is initialized"))
		{
			EXPECT_TRUE(Contains(NodeALog, "Engine exit requested (reason: SIGTERM)") ||
			            Contains(NodeALog, "Cluster node 'node_b'"))
			    << NodeALog;
		}
	}

	INSTANTIATE_TEST_SUITE_P(
	    Failures, ClusterLaunchFailingNodeTest,
	    ::testing::Values(FFailingNodeCase{"BadCommandLine", {"-frames=abc"}, 2, "Bad value 'abc' for -frames"},
	                      FFailingNodeCase{"MissingMap", {"/Game/Maps/Nowhere"}, 1, "Failed to load map"},
	                      FFailingNodeCase{"ErrorWithExitOnError",
	                                       {"-ExitOnError"},
	                                       1,
	                                       "reason: An Error line was logged and -ExitOnError is set"}),
	    [](const ::testing::TestParamInfo<FFailingNodeCase>& Info) { return std::string(Info.param.Name); });

	TEST_F(ClusterLaunchTest, AKilledNodeEndsTheOthersWithItsSignalAsTheCode)
	{
		WriteConfig("", "");
		FChildProcess Launcher(PivoraHostProgram(), Arguments({"-WriteFrames"}));
		WaitForBothNodes();
		const std::vector<pid_t> NodeB = NodeProcesses(Temp.Path().string(), "node_b");
		ASSERT_EQ(NodeB.size(), 1u);
		kill(NodeB.front(), SIGKILL);

		const FProcessResult Result = Launcher.Wait();
		EXPECT_EQ(Result.ExitCode, 128 + SIGKILL) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "LogLaunch: Node node_b ended: pid " + std::to_string(NodeB.front()) +
		                                        ", killed by signal 9, exit code 137\n"))
		    << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "LogLaunch: Node node_a ended: pid ")) << Result.Output;
		// The cluster tells node_a first, or the launcher's SIGTERM does.
		EXPECT_TRUE(Contains(NodeLog("node_a"), "Cluster node 'node_b' went away") ||
		            Contains(NodeLog("node_a"), "Engine exit requested (reason: SIGTERM)"))
		    << NodeLog("node_a");
	}

	TEST_F(ClusterLaunchTest, InterruptingTheLauncherEndsEveryNodeCleanly)
	{
		WriteConfig("", "");
		FChildProcess Launcher(PivoraHostProgram(), Arguments({"-WriteFrames"}));
		WaitForBothNodes();
		Launcher.Signal(SIGINT);

		const FProcessResult Result = Launcher.Wait();
		EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "LogLaunch: SIGINT: ending the run through the controller"))
		    << Result.Output;
		// The controller takes the signal and ends the follower's run after the same frame.
		EXPECT_TRUE(Contains(NodeLog("node_a"), "Engine exit requested (reason: SIGTERM)")) << NodeLog("node_a");
		for (const char* Node : {"node_a", "node_b"})
		{
			EXPECT_TRUE(Contains(NodeLog(Node), "LogExit: Shutting down after ")) << NodeLog(Node);
		}
	}

	TEST_F(ClusterLaunchTest, NodesEndWhenTheLauncherIsKilled)
	{
		WriteConfig("", "");
		FChildProcess Launcher(PivoraHostProgram(), Arguments({"-WriteFrames"}));
		WaitForBothNodes();
		Launcher.Signal(SIGKILL);
		EXPECT_EQ(Launcher.Wait().Signal, SIGKILL);

		ExpectNoNodeLeft();
		for (const char* Node : {"node_a", "node_b"})
		{
			EXPECT_TRUE(Contains(NodeLog(Node), "LogExit: Shutting down after ")) << NodeLog(Node);
		}
	}

	struct FRefusedCase
	{
		const char* Name;
		std::string Config;
		std::vector<std::string> More;
		int ExitCode;
		const char* Error;
		// The launcher's arguments that start with this are left out.
		const char* Dropped = "-none";
	};

	void PrintTo(const FRefusedCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ClusterLaunchRefusedTest : public ClusterLaunchTest, public ::testing::WithParamInterface<FRefusedCase>
	{
	};

	TEST_P(ClusterLaunchRefusedTest, StartsNoNodeAndSaysWhy)
	{
		const FRefusedCase& Case = GetParam();
		if (!Case.Config.empty())
		{
			Temp.WriteFile("two.json", Case.Config);
		}
		std::vector<std::string> Args = Arguments(Case.More);
		std::erase_if(Args, [&](const std::string& Argument) { return Argument.starts_with(Case.Dropped); });
		const FProcessResult Result = RunProcess(PivoraHostProgram(), Args);

		EXPECT_EQ(Result.ExitCode, Case.ExitCode) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, "LogLaunch: Error: ")) << Result.Output;
		EXPECT_TRUE(Contains(Result.Output, Case.Error)) << Result.Output;
		EXPECT_FALSE(Contains(Result.Output, "started: pid")) << Result.Output;
		EXPECT_FALSE(std::filesystem::exists(Launch)) << "nothing was written";
		EXPECT_FALSE(std::filesystem::exists(Temp.Path() / "escape"));
	}

	INSTANTIATE_TEST_SUITE_P(
	    CommandLines, ClusterLaunchRefusedTest,
	    ::testing::Values(
	        FRefusedCase{
	            "NoConfiguration", "", {"-frames=1"}, 2, "-dc_launch=DIR needs the cluster configuration", "-dc_cfg="},
	        FRefusedCase{"NoLaunchFolder",
	                     ConfigJson("node_a", {NodeJson("node_a", "")}),
	                     {"-dc_launch"},
	                     2,
	                     "-dc_launch= needs a folder: -dc_launch=DIR",
	                     "-dc_launch="},
	        FRefusedCase{"OneLibraryOutputForAll",
	                     ConfigJson("node_a", {NodeJson("node_a", "")}),
	                     {"-PivoraOutput=/tmp/shared"},
	                     2,
	                     "-PivoraOutput= cannot be given with -dc_launch"},
	        FRefusedCase{"NodeIdOutsideTheFolder",
	                     ConfigJson("node_a", {NodeJson("node_a", ""), NodeJson("../escape", "")}),
	                     {},
	                     1,
	                     "nDisplay.cluster.nodes.../escape: a node id to launch must be usable as a folder name"},
	        FRefusedCase{"NodeSwitchTheLauncherSets",
	                     ConfigJson("node_a", {NodeJson("node_a", Switches({"-dc_launch=again"}))}),
	                     {},
	                     1,
	                     "nDisplay.cluster.nodes.node_a.launch.switches: '-dc_launch=again' is set by the launcher"},
	        FRefusedCase{"SwitchesNotStrings",
	                     ConfigJson("node_a", {NodeJson("node_a", R"({ "switches": [3] })")}),
	                     {},
	                     1,
	                     "launch.switches: every switch must be a non-empty string"},
	        FRefusedCase{"UnknownController",
	                     ConfigJson("node_x", {NodeJson("node_a", "")}),
	                     {},
	                     1,
	                     "nDisplay.cluster.masterNode.id: no node 'node_x'"},
	        FRefusedCase{"NotJson", "{ \"nDisplay\": ", {}, 1, "two.json: not a JSON object"}),
	    [](const ::testing::TestParamInfo<FRefusedCase>& Info) { return std::string(Info.param.Name); });
} // namespace
