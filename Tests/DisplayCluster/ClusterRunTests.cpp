// Clusters of pivora-host processes on loopback, each node running a test project whose module "ClusterSyncProbe"
// logs the order of its frame (see Probe/ClusterSyncProbe.cpp): what the controller sends reaching every follower
// before its world tick, frame for frame; the frame-end barrier; the run's end on every node with the controller's;
// and how a node that goes away, answers nothing or never comes ends the run with an error naming it.

#include "TestSupport/FreePort.h"
#include "TestSupport/HostProcess.h"
#include "TestSupport/RawPeer.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace
{
	using PivoraTest::ClusterMessage;
	using PivoraTest::ClusterText;
	using PivoraTest::ClusterU32;
	using PivoraTest::ClusterU64;
	using PivoraTest::FChildProcess;
	using PivoraTest::FProcessResult;
	using PivoraTest::FRawPeer;
	using PivoraTest::FreePort;

	/** A project with the probe module and nDisplay, and a cluster configuration of the controller node_main and the
	 * followers given, with the time-outs given. */
	class FClusterProject
	{
	public:
		// Writes what the nodes need into one temporary folder: the project, its default map and
		// cluster.json. The nodes started from this object read the same cluster.json, and only
		// -dc_node tells a process which entry it is. TimeoutsJson is pasted in as bare JSON
		// members, for example "connect": 500, so a time-out left out of it falls back to the
		// host's default.
		FClusterProject(const std::vector<std::string>& Followers, const std::string& TimeoutsJson)
		{
			Temp.WriteFile("Probe.uproject", R"({ "FileVersion": 3, "EngineAssociation": "4.26",
	"Modules": [ { "Name": "ClusterSyncProbe", "Type": "Runtime", "LoadingPhase": "Default" } ],
	"Plugins": [ { "Name": "nDisplay", "Enabled": true } ] })");
			Temp.WriteFile("Config/DefaultEngine.ini",
			               "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Empty\n");
			Temp.WriteFile("Content/Maps/Empty.umap", R"({ "actors": [] })");
			// The port has to be known before cluster.json is written, since the nodes learn it
			// from there.
			Port = FreePort();
			// The controller is listed among the nodes like a follower; masterNode only points to
			// it by id.
			std::string Nodes = Node("node_main");
			for (const std::string& Follower : Followers)
			{
				Nodes += ", " + Node(Follower);
			}
			Temp.WriteFile("cluster.json", R"({ "nDisplay": { "cluster": {
	"masterNode": { "id": "node_main", "ports": { "ClusterSync": )" +
			                                   std::to_string(Port) + R"( } },
	"timeouts": { )" + TimeoutsJson + R"( },
	"nodes": { )" + Nodes + " } } } }");
		}

		/** Starts node NodeId; its log also goes to LogFile(NodeId) as it runs. */
		std::unique_ptr<FChildProcess> Start(const std::string& NodeId, int Frames,
		                                     const std::vector<std::string>& More = {}) const
		{
			// The paths are absolute, so the child's working directory does not matter. More comes
			// last, after the fixed arguments.
			std::vector<std::string> Arguments = {(Temp.Path() / "Probe.uproject").string(),
			                                      "-game",
			                                      "-frames=" + std::to_string(Frames),
			                                      "-dc_cfg=" + (Temp.Path() / "cluster.json").string(),
			                                      "-dc_node=" + NodeId,
			                                      "-abslog=" + LogFile(NodeId).string()};
			Arguments.insert(Arguments.end(), More.begin(), More.end());
			// The caller owns the process. A test declares its project before its processes, so
			// they are destroyed first and the folder they use outlives them.
			return std::make_unique<FChildProcess>(PivoraTest::PivoraHostProgram(), Arguments);
		}

		std::filesystem::path LogFile(const std::string& NodeId) const { return Temp.Path() / (NodeId + ".log"); }

		/** Waits until the node's log has Text (a bound on the wait, not a speed test); false when it never came. */
		bool AwaitLog(const std::string& NodeId, const std::string& Text) const
		{
			// 600 attempts 50 ms apart give a node about 30 seconds to write the text. The whole
			// file is read again each time, so text logged before the call counts too.
			for (int Attempt = 0; Attempt < 600; ++Attempt)
			{
				if (PivoraTest::ReadTextFile(LogFile(NodeId)).find(Text) != std::string::npos)
				{
					return true;
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(50));
			}
			return false;
		}

		// Public because some tests take the place of a node and connect or listen on this port
		// themselves, and because error lines quote it.
		int Port = 0;

	private:
		// One member of the "nodes" object, without a trailing comma; the constructor puts the
		// commas between entries. Every node shares the loopback host, and with no viewports there
		// are no projection policies to set up.
		static std::string Node(const std::string& Id)
		{
			return "\"" + Id +
			       R"(": { "host": "127.0.0.1", "window": { "x": 0, "y": 0, "w": 64, "h": 64 }, "viewports": {} })";
		}

		PivoraTest::FTempDirectory Temp;
	};

	/** Every match of Pattern's first two groups in Output: frame number to the second group's text. */
	std::map<int, std::string> FrameValues(const std::string& Output, const std::string& Pattern)
	{
		// Keyed by frame, so a frame logged twice keeps its last value and size() counts distinct
		// frames, not lines.
		std::map<int, std::string> Values;
		const std::regex Expression(Pattern);
		// With the pattern of the first test, "frame 2 received 'frame=2'" becomes Values[2] =
		// "2". Group 1 must be digits, or stoi throws.
		for (std::sregex_iterator It(Output.begin(), Output.end(), Expression), End; It != End; ++It)
		{
			Values[std::stoi((*It)[1].str())] = (*It)[2].str();
		}
		return Values;
	}

	// The search goes on one character after each match, so overlapping matches count: "aa" occurs
	// twice in "aaa". Text must not be empty, as an empty string is found at each position.
	size_t Occurrences(const std::string& Output, const std::string& Text)
	{
		size_t Count = 0;
		for (size_t At = Output.find(Text); At != std::string::npos; At = Output.find(Text, At + 1))
		{
			++Count;
		}
		return Count;
	}

	/** The N of the node's "Shutting down after N frames"; -1 when it has none. */
	int FramesRun(const std::string& Output)
	{
		// Group 1 is the number of frames; the first such line in the output decides.
		std::smatch Match;
		return std::regex_search(Output, Match, std::regex(R"(Shutting down after (\d+) frames)"))
		           ? std::stoi(Match[1].str())
		           : -1;
	}

	TEST(ClusterRun, EveryFollowerAppliesTheControllersObjectsBeforeItsWorldTickFrameForFrame)
	{
		constexpr int Frames = 4;
		// 20 seconds for connecting and for answering leave room for three processes to start on a
		// busy machine, so a time-out does not end this run.
		const FClusterProject Project({"node_a", "node_b"}, R"("connect": 20000, "answer": 20000)");
		std::unique_ptr<FChildProcess> Controller = Project.Start("node_main", Frames);
		std::unique_ptr<FChildProcess> FollowerA = Project.Start("node_a", Frames);
		std::unique_ptr<FChildProcess> FollowerB = Project.Start("node_b", Frames);
		// All three nodes are already running here. Waiting for them one after another is fine
		// because they run on their own, and the run needs them all at once.
		const FProcessResult ControllerResult = Controller->Wait();
		EXPECT_EQ(ControllerResult.ExitCode, 0) << ControllerResult.Output;
		EXPECT_NE(ControllerResult.Output.find("LogDisplayClusterCluster: Controller 'node_main' ends the cluster's "
		                                       "run after 4 frames"),
		          std::string::npos)
		    << ControllerResult.Output;

		for (FChildProcess* Follower : {FollowerA.get(), FollowerB.get()})
		{
			const FProcessResult Result = Follower->Wait();
			EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
			EXPECT_EQ(FramesRun(Result.Output), Frames) << Result.Output;
			// The two groups are the follower's own frame number and the number inside the object
			// that the controller sent. Equal numbers mean that the object belongs to the same
			// frame.
			const std::map<int, std::string> Received =
			    FrameValues(Result.Output, R"(LogClusterProbe: frame (\d+) received 'frame=(\d+)' at world time)");
			const std::map<int, std::string> ReceivedAt =
			    FrameValues(Result.Output, R"(LogClusterProbe: frame (\d+) received '[^']*' at world time ([0-9.]+))");
			const std::map<int, std::string> DrawnAt =
			    FrameValues(Result.Output, R"(LogClusterProbe: frame (\d+) drawn at world time ([0-9.]+))");
			// Fatal, because at() below throws for a frame that is not in the map.
			ASSERT_EQ(Received.size(), size_t(Frames)) << Result.Output;
			for (int Frame = 0; Frame < Frames; ++Frame)
			{
				EXPECT_EQ(Received.at(Frame), std::to_string(Frame)) << "the controller's object of the same frame";
				// Received before this frame's world tick: the world's time is still the previous frame's.
				EXPECT_EQ(ReceivedAt.at(Frame), Frame == 0 ? "0.000000" : DrawnAt.at(Frame - 1)) << Result.Output;
				// The time must also move between receiving and drawing; equal times would mean
				// that no world tick came in between. For frame 0 the received time is 0.000000,
				// so the drawn time must be above zero.
				EXPECT_LT(std::stod(ReceivedAt.at(Frame)), std::stod(DrawnAt.at(Frame))) << Result.Output;
			}
			// The count must be exactly one over four frames: zero would mean that the unknown
			// object went unnoticed, four that each frame repeats the warning.
			EXPECT_EQ(Occurrences(Result.Output, "LogDisplayClusterCluster: Warning: No sync object "
			                                     "'ClusterSyncProbeControllerOnly' on this node"),
			          1u)
			    << "an unknown id is logged once\n"
			    << Result.Output;
		}
	}

	struct FBarrierCase
	{
		// Printed for the case and used as the suffix of the test's name, so it may hold only
		// letters, digits and underscores and must differ between cases.
		const char* Name;
		/** The node whose frames end late. */
		const char* SlowNode;
	};

	void PrintTo(const FBarrierCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ClusterBarrierTest : public ::testing::TestWithParam<FBarrierCase>
	{
	};

	TEST_P(ClusterBarrierTest, NoNodeBeginsAFrameBeforeEveryNodeEndedThePreviousOne)
	{
		constexpr int Frames = 4;
		const FClusterProject Project({"node_a"}, R"("connect": 20000, "answer": 20000)");
		std::map<std::string, std::unique_ptr<FChildProcess>> Nodes;
		// NodeId is a std::string, so the comparison with SlowNode below compares text and not
		// pointers.
		for (const std::string NodeId : {"node_main", "node_a"})
		{
			// Only the slow node gets the 80 ms delay. Without a barrier the other node would run
			// ahead by about that much a frame, far more than scheduling noise.
			Nodes[NodeId] =
			    Project.Start(NodeId, Frames,
			                  NodeId == GetParam().SlowNode ? std::vector<std::string>{"-ClusterProbeDelayMs=80"}
			                                                : std::vector<std::string>{});
		}
		// Microseconds by node and frame. Times from different processes are compared below, so
		// the probe must take them from a clock that the processes of one machine share.
		std::map<std::string, std::map<int, long long>> Begins;
		std::map<std::string, std::map<int, long long>> Ends;
		// Both nodes were started before the first Wait, since neither can run its frames without
		// the other.
		for (auto& [NodeId, Process] : Nodes)
		{
			const FProcessResult Result = Process->Wait();
			ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
			for (const auto& [Frame, At] : FrameValues(Result.Output, R"(begin frame (\d+) at (\d+) us)"))
			{
				Begins[NodeId][Frame] = std::stoll(At);
			}
			for (const auto& [Frame, At] : FrameValues(Result.Output, R"(end frame (\d+) at (\d+) us)"))
			{
				Ends[NodeId][Frame] = std::stoll(At);
			}
			// Checked before at() is used below; the output printed on failure is that of the node
			// that missed frames.
			ASSERT_EQ(Begins[NodeId].size(), size_t(Frames)) << Result.Output;
		}
		// Frame 0 has no previous frame, so the comparison starts at 1. Each node is compared with
		// every node, itself included: if node_a ends frame 0 at 100000 us and node_main at 20000
		// us, both may begin frame 1 at 100000 us at the earliest.
		for (int Frame = 1; Frame < Frames; ++Frame)
		{
			for (const auto& [Starter, StarterBegins] : Begins)
			{
				for (const auto& [Finisher, FinisherEnds] : Ends)
				{
					EXPECT_GE(StarterBegins.at(Frame), FinisherEnds.at(Frame - 1))
					    << Starter << " began frame " << Frame << " before " << Finisher << " ended frame "
					    << Frame - 1;
				}
			}
		}
	}

	// The barrier has to hold both ways: the controller waits for a slow follower, and a follower
	// waits for a slow controller.
	INSTANTIATE_TEST_SUITE_P(Cases, ClusterBarrierTest,
	                         ::testing::Values(FBarrierCase{"SlowFollower", "node_a"},
	                                           FBarrierCase{"SlowController", "node_main"}),
	                         [](const ::testing::TestParamInfo<FBarrierCase>& Info)
	                         { return std::string(Info.param.Name); });

	struct FLostNodeCase
	{
		const char* Name;
		// Sent to node_b once the cluster is running frames.
		int Signal;
		/** The controller's Error line, after "LogDisplayClusterCluster: Error: ". */
		const char* Expected;
	};

	void PrintTo(const FLostNodeCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ClusterLostNodeTest : public ::testing::TestWithParam<FLostNodeCase>
	{
	};

	TEST_P(ClusterLostNodeTest, EndsEveryOtherNodeWithAnErrorNamingIt)
	{
		// The answer time-out is short here because the stopped node is noticed only when it runs
		// out; connecting keeps its 20 seconds.
		const FClusterProject Project({"node_a", "node_b"}, R"("connect": 20000, "answer": 3000)");
		// So many frames that the run cannot reach its own end before the signal arrives.
		std::unique_ptr<FChildProcess> Controller = Project.Start("node_main", 100000);
		std::unique_ptr<FChildProcess> FollowerA = Project.Start("node_a", 100000);
		std::unique_ptr<FChildProcess> FollowerB = Project.Start("node_b", 100000);
		// Once node_b has drawn frame 3 the cluster is complete and in step, so the loss happens
		// during the run and not while connecting.
		ASSERT_TRUE(Project.AwaitLog("node_b", "LogClusterProbe: frame 3 drawn"));
		FollowerB->Signal(GetParam().Signal);

		// Expected stops just before the frame number, because the frame in which the signal lands
		// differs from run to run.
		const std::string Line = std::string("LogDisplayClusterCluster: Error: ") + GetParam().Expected;
		const FProcessResult ControllerResult = Controller->Wait(60);
		EXPECT_EQ(ControllerResult.ExitCode, 1) << ControllerResult.Output;
		EXPECT_NE(ControllerResult.Output.find(Line), std::string::npos) << ControllerResult.Output;
		// The surviving follower must give the controller's reason, node_b's name included, and
		// not just report a lost connection.
		const FProcessResult ResultA = FollowerA->Wait(60);
		EXPECT_EQ(ResultA.ExitCode, 1) << ResultA.Output;
		EXPECT_NE(ResultA.Output.find("LogDisplayClusterCluster: Error: The cluster run ends: " +
		                              std::string(GetParam().Expected)),
		          std::string::npos)
		    << ResultA.Output;
		// A process stopped by SIGSTOP never exits by itself, but SIGKILL ends it even while it is
		// stopped.
		FollowerB->Signal(SIGKILL);
	}

	// The signals cover two ways of losing a node. SIGKILL ends the process and the system closes
	// its socket, so the controller sees the connection go. SIGSTOP leaves the connection open
	// with nobody answering, so only the answer time-out can reveal it.
	INSTANTIATE_TEST_SUITE_P(
	    Cases, ClusterLostNodeTest,
	    ::testing::Values(FLostNodeCase{"Killed", SIGKILL, "Cluster node 'node_b' went away at frame "},
	                      FLostNodeCase{"Stopped", SIGSTOP, "Cluster node 'node_b' did not finish frame "}),
	    [](const ::testing::TestParamInfo<FLostNodeCase>& Info) { return std::string(Info.param.Name); });

	TEST(ClusterRun, CtrlCOnTheControllerEndsEveryNodeCleanlyAfterTheSameFrame)
	{
		const FClusterProject Project({"node_a", "node_b"}, R"("connect": 20000, "answer": 20000)");
		std::unique_ptr<FChildProcess> Controller = Project.Start("node_main", 100000);
		std::unique_ptr<FChildProcess> FollowerA = Project.Start("node_a", 100000);
		std::unique_ptr<FChildProcess> FollowerB = Project.Start("node_b", 100000);
		ASSERT_TRUE(Project.AwaitLog("node_main", "LogClusterProbe: frame 3 drawn"));
		Controller->Signal(SIGINT);

		const FProcessResult ControllerResult = Controller->Wait();
		EXPECT_EQ(ControllerResult.ExitCode, 0) << ControllerResult.Output;
		// The interrupt lands in a frame nobody can foretell, so the controller's own count is
		// what the followers are measured against.
		const int Frames = FramesRun(ControllerResult.Output);
		// Frame 3 was drawn before the signal, and frames count from 0, so at least four frames
		// ran.
		EXPECT_GE(Frames, 4) << ControllerResult.Output;
		for (FChildProcess* Follower : {FollowerA.get(), FollowerB.get()})
		{
			const FProcessResult Result = Follower->Wait();
			EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
			EXPECT_EQ(FramesRun(Result.Output), Frames) << Result.Output;
			// An equal count could be a coincidence; this line shows that the follower stopped
			// because the controller told it to, and after which frame.
			EXPECT_NE(Result.Output.find("The controller 'node_main' ended the cluster's run after " +
			                             std::to_string(Frames) + " frames"),
			          std::string::npos)
			    << Result.Output;
		}
	}

	TEST(ClusterRun, TheControllerRefusesASecondFollowerOfTheSameId)
	{
		const FClusterProject Project({"node_a", "node_b"}, R"("connect": 20000, "answer": 20000)");
		std::unique_ptr<FChildProcess> Controller = Project.Start("node_main", 3);
		std::unique_ptr<FChildProcess> First = Project.Start("node_a", 3);
		// The first node_a must hold the id before the second one starts; otherwise either of them
		// could be the one refused.
		ASSERT_TRUE(Project.AwaitLog("node_main", "Follower 'node_a' connected"));
		// Runs to its end while the controller still waits for node_b, so the refusal happens
		// while the cluster is forming.
		const FProcessResult Second = Project.Start("node_a", 3)->Wait();
		EXPECT_EQ(Second.ExitCode, 1) << Second.Output;
		EXPECT_NE(Second.Output.find("LogDisplayClusterCluster: Error: The cluster controller 'node_main' refused "
		                             "follower 'node_a': a node of that id is already connected"),
		          std::string::npos)
		    << Second.Output;

		// Started only now, because its arrival completes the cluster and starts the frames. The
		// refused process must have left no trace: the three proper nodes still run all 3 frames.
		std::unique_ptr<FChildProcess> FollowerB = Project.Start("node_b", 3);
		for (FChildProcess* Node : {Controller.get(), First.get(), FollowerB.get()})
		{
			const FProcessResult Result = Node->Wait();
			EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
			EXPECT_EQ(FramesRun(Result.Output), 3) << Result.Output;
		}
	}

	TEST(ClusterRun, TheControllerIgnoresAConnectionThatIsNotAClusterNode)
	{
		const FClusterProject Project({"node_a"}, R"("connect": 20000)");
		std::unique_ptr<FChildProcess> Controller = Project.Start("node_main", 3);
		// This line tells that the controller has begun to wait for its followers, so the
		// connection below finds it there.
		ASSERT_TRUE(Project.AwaitLog("node_main", "Controller 'node_main' waits up to"));
		{
			// The block limits the stranger's life: it is destroyed before the real follower
			// starts.
			const std::unique_ptr<FRawPeer> Stranger = FRawPeer::Connect(Project.Port);
			ASSERT_NE(Stranger, nullptr);
			Stranger->Send("GET / HTTP/1.0\r\n\r\n");
			// The controller has to turn the stranger away while it waits, before node_a can
			// complete the cluster.
			ASSERT_TRUE(Project.AwaitLog("node_main", "that is not a cluster node"));
		}
		std::unique_ptr<FChildProcess> Follower = Project.Start("node_a", 3);
		const FProcessResult ControllerResult = Controller->Wait();
		EXPECT_EQ(ControllerResult.ExitCode, 0) << ControllerResult.Output;
		// The text stops after the colon, as the stranger's own port is picked by the system and
		// differs each run.
		EXPECT_NE(
		    ControllerResult.Output.find("LogDisplayClusterCluster: Warning: Ignored a connection from 127.0.0.1:"),
		    std::string::npos)
		    << ControllerResult.Output;
		const FProcessResult FollowerResult = Follower->Wait();
		EXPECT_EQ(FollowerResult.ExitCode, 0) << FollowerResult.Output;
		EXPECT_EQ(FramesRun(FollowerResult.Output), 3) << FollowerResult.Output;
	}

	TEST(ClusterRun, AFollowerEndsOnAFrameItDoesNotExpect)
	{
		const FClusterProject Project({"node_a"}, R"("connect": 20000)");
		// The test listens where the controller would, welcomes the follower and sends it frame 7 first.
		std::unique_ptr<FChildProcess> Follower = Project.Start("node_a", 3);
		// The follower may be up before anyone listens; its connect time-out of 20 seconds covers
		// the gap.
		const std::unique_ptr<FRawPeer> Connection = FRawPeer::AcceptOne(Project.Port);
		ASSERT_NE(Connection, nullptr);
		// Hello: length, kind, protocol version, the id's 6 UTF-16 code units.
		EXPECT_EQ(Connection->ReadMessage(), ClusterMessage('\x01', ClusterU32(2) + ClusterText(u"node_a")));
		// The welcome has an empty body. It must come before the frame, since the follower takes
		// part in the run only once it is accepted.
		Connection->Send(ClusterMessage('\x02', ""));
		// A well-formed frame message except for its number: 7 where a follower that has run
		// nothing expects 0. The rest of the body is zero, so the number is what the follower
		// objects to.
		Connection->Send(ClusterMessage('\x04', ClusterU64(7) + std::string(7 * 4, '\0') + ClusterU32(0)));

		const FProcessResult Result = Follower->Wait();
		EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
		// The error names the frame the follower was waiting for, 0, and not the 7 it was sent.
		EXPECT_NE(
		    Result.Output.find("LogDisplayClusterCluster: Error: Cluster node 'node_main' (the controller) sent a "
		                       "broken message before frame 0"),
		    std::string::npos)
		    << Result.Output;
	}

	TEST(ClusterRun, AFollowerThatStartsFirstWaitsForTheController)
	{
		const FClusterProject Project({"node_a"}, R"("connect": 20000)");
		std::unique_ptr<FChildProcess> Follower = Project.Start("node_a", 3);
		ASSERT_TRUE(Project.AwaitLog("node_a", "Follower 'node_a' waits up to 20000 ms for the controller"));
		// After the follower has said that it waits, another 300 ms pass with nobody listening, so
		// its first attempts to connect must fail and be repeated.
		std::this_thread::sleep_for(std::chrono::milliseconds(300));
		std::unique_ptr<FChildProcess> Controller = Project.Start("node_main", 3);

		const FProcessResult ControllerResult = Controller->Wait();
		EXPECT_EQ(ControllerResult.ExitCode, 0) << ControllerResult.Output;
		const FProcessResult FollowerResult = Follower->Wait();
		EXPECT_EQ(FollowerResult.ExitCode, 0) << FollowerResult.Output;
		// Three distinct frames received mean that the late start cost the follower none of them.
		EXPECT_EQ(FrameValues(FollowerResult.Output, R"(frame (\d+) received '(frame=\d+)')").size(), 3u)
		    << FollowerResult.Output;
	}

	TEST(ClusterRun, ANodeWhoseCounterpartNeverComesEndsAfterItsWait)
	{
		const FClusterProject Project({"node_a"}, R"("connect": 500)");
		// The follower's error names the address it tried to reach; the controller's names the
		// follower that it missed.
		const std::string Address = "127.0.0.1:" + std::to_string(Project.Port);
		const struct
		{
			const char* NodeId;
			std::string Expected;
		} Cases[] = {
		    {"node_a",
		     "The cluster controller 'node_main' at " + Address + " did not accept follower 'node_a' within 500 ms"},
		    {"node_main", "Cluster node 'node_a' did not connect to the controller 'node_main' within 500 ms"},
		};
		// Each node runs alone and to its end before the next starts, so the two cases never meet
		// and form a cluster.
		for (const auto& Case : Cases)
		{
			const FProcessResult Result = Project.Start(Case.NodeId, 3)->Wait();
			EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
			EXPECT_NE(Result.Output.find("LogDisplayClusterCluster: Error: " + Case.Expected), std::string::npos)
			    << Result.Output;
			// The wait comes before the first frame, so a node whose cluster never formed must not
			// have begun even frame 0.
			EXPECT_EQ(Result.Output.find("LogClusterProbe: begin frame"), std::string::npos)
			    << "no frame runs without the cluster\n"
			    << Result.Output;
		}
	}
} // namespace
