// The demo as a cluster end to end: pivora-host launches the demo's two-node configuration (the controller on
// Direct3D 12, the follower on Direct3D 11), each node's library plays its part of a show, and the cluster report
// must find every stream of both nodes complete, paired with 0 errors, and the same frames on both nodes.

#include "DemoRun.h"
#include "ServerJson.h"

#include "TestSupport/FreePort.h"
#include "TestSupport/HostProcess.h"
#include "TestSupport/RawPeer.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

using namespace PivoraTest;

namespace
{
	double StreamNumber(const VantrixServer::FJson& Summary, const std::string& Stream, const std::string& Name)
	{
		const VantrixServer::FJson* Streams = Summary.Find("streams");
		const VantrixServer::FJson* Entry = Streams ? Streams->Find(Stream) : nullptr;
		const VantrixServer::FJson* Field = Entry ? Entry->Find(Name) : nullptr;
		return Field && Field->IsNumber() ? Field->AsNumber() : -1.0;
	}

	/** The frame-data payload a controller of library version 1.Minor sends while it receives: the version, the
	 * receiving flag and the record of Frame at 30/1, each byte b as the character b + 1. */
	std::u16string FrameDataPayload(uint32_t Minor, uint64_t Frame)
	{
		const double Tracked = double(Frame) / 30.0;
		std::string TrackedBytes(sizeof(Tracked), '\0');
		std::memcpy(TrackedBytes.data(), &Tracked, sizeof(Tracked));
		std::string Bytes = ClusterU32(1) + ClusterU32(Minor) + ClusterU32(1) + TrackedBytes + std::string(16, '\0') +
		                    ClusterU32(30) + ClusterU32(1) + std::string(8, '\0');
		std::u16string Text;
		for (const char Byte : Bytes)
		{
			Text += char16_t(uint8_t(Byte) + 1);
		}
		return Text;
	}

	TEST(ClusterRun, BothNodesSendEveryFramePairedAndTheSameFrames)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
		// The demo's configuration on a port of this test's own.
		const std::filesystem::path ConfigFile = Temp.WriteFile("cluster.json", DemoClusterConfig(FreePort()));
		const std::filesystem::path Run = Temp.Path() / "run";

		const FProcessResult Cluster = RunProcess(PivoraHostProgram(),
		                                          {(DemoDir() / "PivoraDemo.uproject").string(), "-game", "-frames=22",
		                                           "-machine=" + Machine.Root().string(),
		                                           "-dc_cfg=" + ConfigFile.string(), "-dc_launch=" + Run.string()},
		                                          {{"PIVORA_SHOW", PIVORA_CLUSTER_SHOW}});
		ASSERT_EQ(Cluster.ExitCode, 0) << Cluster.Output << ReadTextFile(Run / "node_side" / "console.txt");

		const struct
		{
			const char* Node;
			bool bFollower;
			std::vector<std::string> Streams;
		} Nodes[] = {{"node_main", false, {"main", "wide_left", "wide_right"}},
		             {"node_side", true, {"side", "main_small"}}};
		for (const auto& Node : Nodes)
		{
			SCOPED_TRACE(Node.Node);
			VantrixServer::FJson Summary;
			std::string Error;
			ASSERT_TRUE(
			    VantrixServer::ParseJson(ReadTextFile(Run / Node.Node / "vantrix" / "summary.json"), Summary, Error))
			    << Error;
			const VantrixServer::FJson* Follower = Summary.Find("follower");
			ASSERT_NE(Follower, nullptr);
			EXPECT_EQ(Follower->AsBool(), Node.bFollower);
			for (const std::string& Stream : Node.Streams)
			{
				SCOPED_TRACE(Stream);
				EXPECT_EQ(StreamNumber(Summary, Stream, "served"), 20);
				EXPECT_EQ(StreamNumber(Summary, Stream, "received"), 20);
				EXPECT_EQ(StreamNumber(Summary, Stream, "read"), 20);
				EXPECT_EQ(StreamNumber(Summary, Stream, "markersChecked"), 20);
				EXPECT_EQ(StreamNumber(Summary, Stream, "pairingErrors"), 0);
			}
		}

		// The follower shows the controller's engine timecode for every frame, from the first on.
		std::vector<std::string> Timecodes[2];
		for (int32_t Index = 0; Index < 2; ++Index)
		{
			const std::string Log = ReadTextFile(Run / Nodes[Index].Node / "pivora-host.log");
			const std::regex Line("LogTimecode: Engine timecode [^\n]*");
			for (std::sregex_iterator It(Log.begin(), Log.end(), Line), End; It != End; ++It)
			{
				Timecodes[Index].push_back(It->str());
			}
		}
		EXPECT_EQ(Timecodes[1], Timecodes[0]);
		EXPECT_EQ(Timecodes[0], std::vector<std::string>{"LogTimecode: Engine timecode 01:00:00:00 at 30/1 fps"});

		// The report joins the nodes: the same frames on both, by tracked time.
		const FProcessResult Report =
		    RunProcess(VANTRIX_REPORT_PROGRAM,
		               {(Temp.Path() / "report").string(), "node_main=" + (Run / "node_main" / "vantrix").string(),
		                "node_side=" + (Run / "node_side" / "vantrix").string()});
		EXPECT_EQ(Report.ExitCode, 0) << Report.Output;
		EXPECT_NE(Report.Output.find("VERDICT: HELD"), std::string::npos) << Report.Output;
		EXPECT_TRUE(std::filesystem::exists(Temp.Path() / "report" / "index.html"));
	}

	// The test stands in for the demo's controller and sends the follower two frames whose frame data says a library
	// version: the follower applies a payload of its own version and refuses any other, every frame, applying nothing.
	TEST(ClusterRun, AFollowerAppliesOnlyTheFrameDataOfItsOwnLibraryVersion)
	{
		const std::string Refusal = "LogPivora: Error: nDisplay master is running unsupported Pivora library, expected "
		                            "version 1.23, got version 1.22";
		const struct
		{
			uint32_t Minor;
			bool bApplied;
		} Cases[] = {{23, true}, {22, false}};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Minor);
			FTempDirectory Temp;
			const FTempMachine Machine(Temp.Path() / "machine");
			Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
			Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
			const int Port = FreePort();
			const std::filesystem::path ConfigFile = Temp.WriteFile("cluster.json", DemoClusterConfig(Port));
			const std::filesystem::path Output = Temp.Path() / "vantrix";
			FChildProcess Follower(PivoraHostProgram(),
			                       {(DemoDir() / "PivoraDemo.uproject").string(), "-game",
			                        "-machine=" + Machine.Root().string(), "-dc_cfg=" + ConfigFile.string(),
			                        "-dc_node=node_side"},
			                       {{"PIVORA_SHOW", PIVORA_CLUSTER_SHOW},
			                        {"PIVORA_NODE", "node_side"},
			                        {"PIVORA_OUTPUT", Output.string()}});
			const std::unique_ptr<FRawPeer> Controller = FRawPeer::AcceptOne(Port);
			ASSERT_NE(Controller, nullptr);
			EXPECT_EQ(Controller->ReadMessage(), ClusterMessage('\x01', ClusterU32(2) + ClusterText(u"node_side")));
			Controller->Send(ClusterMessage('\x02', ""));
			for (uint64_t Frame = 0; Frame < 2; ++Frame)
			{
				const std::string Timecode = std::string(5 * 4, '\0') + ClusterU32(30) + ClusterU32(1);
				Controller->Send(ClusterMessage('\x04', ClusterU64(Frame) + Timecode + ClusterU32(1) +
				                                            ClusterText(u"FPivoraSyncFrameData") +
				                                            ClusterText(FrameDataPayload(Case.Minor, Frame))));
				EXPECT_EQ(Controller->ReadMessage(), ClusterMessage('\x05', ClusterU64(Frame)));
			}
			Controller->Send(ClusterMessage('\x06', ClusterU64(2)));

			const FProcessResult Result = Follower.Wait();
			ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
			size_t Refusals = 0;
			for (size_t At = Result.Output.find(Refusal); At != std::string::npos;
			     At = Result.Output.find(Refusal, At + 1))
			{
				++Refusals;
			}
			EXPECT_EQ(Refusals, Case.bApplied ? 0u : 2u) << Result.Output;
			VantrixServer::FJson Summary;
			std::string Error;
			ASSERT_TRUE(VantrixServer::ParseJson(ReadTextFile(Output / "summary.json"), Summary, Error)) << Error;
			const VantrixServer::FJson* bFollower = Summary.Find("follower");
			ASSERT_NE(bFollower, nullptr);
			EXPECT_EQ(bFollower->AsBool(), Case.bApplied);
			const VantrixServer::FJson* FollowerFrames = Summary.Find("followerFrames");
			ASSERT_NE(FollowerFrames, nullptr);
			EXPECT_EQ(FollowerFrames->AsNumber(), Case.bApplied ? 2.0 : 0.0);
			// A refused frame is never begun, so the library serves the follower's streams nothing and nothing is
			// missing; an applied one comes back on every stream.
			for (const char* Stream : {"side", "main_small"})
			{
				SCOPED_TRACE(Stream);
				EXPECT_EQ(StreamNumber(Summary, Stream, "served"), Case.bApplied ? 2 : 0);
				EXPECT_EQ(StreamNumber(Summary, Stream, "received"), Case.bApplied ? 2 : 0);
				EXPECT_EQ(StreamNumber(Summary, Stream, "dropped"), 0);
				EXPECT_EQ(StreamNumber(Summary, Stream, "pairingErrors"), 0);
			}
		}
	}
} // namespace
