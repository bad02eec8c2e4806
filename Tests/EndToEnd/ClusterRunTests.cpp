// The demo as a cluster end to end: pivora-host launches the demo's two-node configuration (the controller on
// Direct3D 12, the follower on Direct3D 11), each node's library plays its part of a show, and the cluster report
// must find every stream of both nodes complete, paired with 0 errors, and the same frames on both nodes.

#include "ServerJson.h"

#include "TestSupport/FreePort.h"
#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

using namespace PivoraTest;

namespace
{
	const std::filesystem::path DemoDir = PIVORA_DEMO_DIR;

	double StreamNumber(const VantrixServer::FJson& Summary, const std::string& Stream, const std::string& Name)
	{
		const VantrixServer::FJson* Streams = Summary.Find("streams");
		const VantrixServer::FJson* Entry = Streams ? Streams->Find(Stream) : nullptr;
		const VantrixServer::FJson* Field = Entry ? Entry->Find(Name) : nullptr;
		return Field && Field->IsNumber() ? Field->AsNumber() : -1.0;
	}

	TEST(ClusterRun, BothNodesSendEveryFramePairedAndTheSameFrames)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
		// The demo's configuration on a port of this test's own.
		const std::string Config =
		    std::regex_replace(ReadTextFile(DemoDir / "Config/nDisplay/pivora-cluster.json"),
		                       std::regex("\"ClusterSync\": [0-9]+"), "\"ClusterSync\": " + std::to_string(FreePort()));
		const std::filesystem::path ConfigFile = Temp.WriteFile("cluster.json", Config);
		const std::filesystem::path Run = Temp.Path() / "run";

		const FProcessResult Cluster = RunProcess(PivoraHostProgram(),
		                                          {(DemoDir / "PivoraDemo.uproject").string(), "-game", "-frames=22",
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

		// The report joins the nodes: the same frames on both, by tracked time.
		const FProcessResult Report =
		    RunProcess(VANTRIX_REPORT_PROGRAM,
		               {(Temp.Path() / "report").string(), "node_main=" + (Run / "node_main" / "vantrix").string(),
		                "node_side=" + (Run / "node_side" / "vantrix").string()});
		EXPECT_EQ(Report.ExitCode, 0) << Report.Output;
		EXPECT_NE(Report.Output.find("VERDICT: HELD"), std::string::npos) << Report.Output;
		EXPECT_TRUE(std::filesystem::exists(Temp.Path() / "report" / "index.html"));
	}
} // namespace
