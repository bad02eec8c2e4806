/*
 * Checks the finished report, first through WriteReportFolder and then by running the report
 * program as a process. The first test writes node folders, joins them and reads the result back
 * from disk: the page, the files it refers to and cluster-summary.json. The second passes such
 * folders on the command line and checks exit codes, printed text and the written page. The exit
 * code is 0 for a held verdict, 1 for a failed one and 2 for arguments the program refuses.
 */
#include "ReportFixture.h"
#include "ReportFolder.h"
#include "ServerJson.h"
#include "TestSupport/HostProcess.h"

#include <regex>
#include <set>

namespace fs = std::filesystem;

TEST_F(ReportTest, ThePageShowsEverySheetAndPlotThroughRelativePaths)
{
	std::vector<FNodeSpec> Nodes = TwoNodeRun();
	Nodes[0].Streams[1].Name = "right <b>"; // a show's stream name is text for the page, never markup
	Nodes[1].Streams[0].bSheet = false;
	// The follower's library sampled its memory; the controller's wrote no memory.jsonl.
	Nodes[1].Memory = "{\"served\":1000,\"frame\":999,\"vmRssKiB\":2048}\n"
	                  "{\"served\":2000,\"frame\":1999,\"vmRssKiB\":2052}\n";
	const VantrixReport::FClusterResult Result = VantrixReport::JoinCluster(WriteNodes(Nodes));
	const fs::path Report = Temp.Path() / "report";
	std::string Error;
	ASSERT_TRUE(VantrixReport::WriteReportFolder(Report.string(), Result, Error)) << Error;

	const std::string Page = PivoraTest::ReadTextFile(Report / "index.html");
	// A set, so neither the order of the images on the page nor a repeated one matters.
	std::set<std::string> Sources;
	const std::regex Source("src=\"([^\"]*)\"");
	for (auto It = std::sregex_iterator(Page.begin(), Page.end(), Source); It != std::sregex_iterator(); ++It)
	{
		Sources.insert((*It)[1]);
	}
	// The space and both angle brackets in the stream name become underscores in the file name.
	// The follower has no sheet and the controller no memory plot, so neither may be referred to.
	EXPECT_EQ(Sources, (std::set<std::string>{"controller/left-sheet.png", "controller/right__b_-sheet.png",
	                                          "controller/timing.svg", "follower/timing.svg", "follower/memory.svg"}));
	for (const std::string& Path : Sources)
	{
		// Joined to the report folder, as a browser resolves them from index.html.
		EXPECT_TRUE(fs::is_regular_file(Report / Path)) << Path;
	}
	EXPECT_EQ(PivoraTest::ReadTextFile(Report / "controller/left-sheet.png"), "sheet of left") << "copied";
	EXPECT_NE(Page.find("right &lt;b&gt;"), std::string::npos);
	EXPECT_EQ(Page.find("<b>"), std::string::npos);
	EXPECT_NE(Page.find("wall: no contact sheet"), std::string::npos);
	EXPECT_EQ(Page.find("<script"), std::string::npos);
	// A missing verdict fails this too, as find then answers the largest value.
	EXPECT_LT(Page.find("VERDICT: HELD"), Page.find("<h2>")) << "the cluster summary comes first";

	VantrixServer::FJson Summary;
	ASSERT_TRUE(VantrixServer::ParseJson(PivoraTest::ReadTextFile(Report / "cluster-summary.json"), Summary, Error))
	    << Error;
	// A missing contact sheet does not break the verdict.
	EXPECT_TRUE(Summary.Find("held")->AsBool());
	const VantrixServer::FJson* Files = Summary.Find("nodes")->Items()[1].Find("report");
	EXPECT_EQ(Files->Find("timingPlot")->AsString(), "follower/timing.svg");
	EXPECT_TRUE(Files->Find("sheets")->Find("wall")->IsNull());
	EXPECT_EQ(Files->Find("absentSeries")->Items().size(), 5u);
	EXPECT_EQ(Files->Find("memoryPlot")->AsString(), "follower/memory.svg");
	EXPECT_TRUE(Summary.Find("nodes")->Items()[0].Find("report")->Find("memoryPlot")->IsNull());
	EXPECT_TRUE(Summary.Find("nodes")->Items()[0].Find("memory")->IsNull());
	const VantrixServer::FJson* Memory = Summary.Find("nodes")->Items()[1].Find("memory");
	ASSERT_TRUE(Memory && Memory->IsObject());
	EXPECT_EQ(Memory->Find("samples")->AsNumber(), 2);
	EXPECT_EQ(Memory->Find("firstKiB")->AsNumber(), 2048);
	EXPECT_EQ(Memory->Find("lastKiB")->AsNumber(), 2052);
	// A tenth of 2000 frames is 200, raised to the minimum of 1000, so both samples count: 4 KiB
	// over 1000 frames gives the slope below.
	EXPECT_EQ(Memory->Find("warmupFrames")->AsNumber(), 1000);
	EXPECT_DOUBLE_EQ(Memory->Find("slopeKiBPer1000Frames")->AsNumber(), 4.0);
	EXPECT_NE(VantrixReport::ClusterSummaryText(Result).find(
	              "  memory: 2 samples, 2048 KiB at 1000 frames, 2052 KiB at 2000; slope +4.00 KiB per 1000 frames "
	              "after a warm-up of 1000 frames\n"),
	          std::string::npos);
}

TEST_F(ReportTest, TheProgramPrintsTheSummaryAndAnswersTheVerdict)
{
	// The first argument is the report folder, the rest are nodes as id=folder.
	std::vector<std::string> Held = {(Temp.Path() / "held").string()};
	for (const VantrixReport::FNodeInput& Node : WriteNodes(TwoNodeRun()))
	{
		Held.push_back(Node.Id + "=" + Node.OutputDir);
	}
	const PivoraTest::FProcessResult Run = PivoraTest::RunProcess(VANTRIX_REPORT_PROGRAM, Held);
	EXPECT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_NE(Run.Output.find("VERDICT: HELD"), std::string::npos) << Run.Output;
	EXPECT_NE(Run.Output.find("report: " + (Temp.Path() / "held" / "index.html").string()), std::string::npos);

	// The same nodes plus one whose folder was not created. A report folder of its own keeps the
	// page checked below from being the held run's.
	std::vector<std::string> Failed = Held;
	Failed[0] = (Temp.Path() / "failed").string();
	Failed.push_back("absent=" + (Temp.Path() / "absent").string());
	const PivoraTest::FProcessResult FailedRun = PivoraTest::RunProcess(VANTRIX_REPORT_PROGRAM, Failed);
	EXPECT_EQ(FailedRun.ExitCode, 1) << FailedRun.Output;
	EXPECT_NE(FailedRun.Output.find("VERDICT: FAILED"), std::string::npos) << FailedRun.Output;
	EXPECT_NE(FailedRun.Output.find("node absent (no summary, "), std::string::npos) << FailedRun.Output;
	EXPECT_NE(PivoraTest::ReadTextFile(Temp.Path() / "failed" / "index.html").find("<td>absent (no summary)</td>"),
	          std::string::npos)
	    << "a failed run has its report too, with a row for a node that wrote nothing";

	// No node, an argument without an equals sign, and one id used for two folders, which would
	// share a subfolder of the report.
	for (const std::vector<std::string>& Wrong :
	     {std::vector<std::string>{"only-a-folder"}, std::vector<std::string>{"r", "no-equals"},
	      std::vector<std::string>{"r", "a=x", "a=y"}})
	{
		EXPECT_EQ(PivoraTest::RunProcess(VANTRIX_REPORT_PROGRAM, Wrong).ExitCode, 2) << Wrong.back();
	}
}
