/*
 * Feeds hand-written node folders to the cluster join and checks its verdict, its problem lists
 * and its JSON summary. A test takes the fixture's two-node run, alters it in memory, writes it
 * with WriteNodes and joins the resulting inputs. The order matters: a change made to the specs
 * after writing would not reach the folders. StreamOf picks one stream out of the joined result,
 * so that a table case can name where its problem belongs.
 */
#include "ReportFixture.h"

#include <functional>
#include <stdexcept>

using VantrixReport::FClusterResult;
using VantrixReport::FStreamResult;

namespace
{
	// Answers a reference into Result, which must outlive it. A node or stream that is not there
	// throws, which fails the test instead of checking some other stream's problems.
	const FStreamResult& StreamOf(const FClusterResult& Result, const std::string& Node, const std::string& Stream)
	{
		for (const auto& NodeResult : Result.Nodes)
		{
			for (const FStreamResult& StreamResult : NodeResult.Streams)
			{
				if (NodeResult.Id == Node && StreamResult.Name == Stream)
				{
					return StreamResult;
				}
			}
		}
		throw std::runtime_error("no stream " + Stream + " on node " + Node);
	}
} // namespace

TEST_F(ReportTest, JoinsTheNodesAndHoldsOnlyWithZeroPairingErrorsAndTheSameFrames)
{
	struct FCase
	{
		const char* Name;
		std::function<void(std::vector<FNodeSpec>&)> Change;
		bool bHeld;
		bool bSameFrames;
		// A problem the verdict must name on this node ("" for a node-level one) and stream.
		const char* Node;
		const char* Stream;
		// A fragment of the problem's text; null when the case expects none, and then Node and
		// Stream are null too.
		const char* Problem;
	};
	const FCase Cases[] = {
	    {"the same frames everywhere", [](std::vector<FNodeSpec>&) {}, true, true, nullptr, nullptr, nullptr},
	    {"a follower missing its last frame",
	     [](std::vector<FNodeSpec>& Nodes)
	     {
		     Nodes[1].Streams[0].Frames = {0, 1};
		     Nodes[1].Streams[0].Served = 3;
	     },
	     false, false, "follower", "wall", "did not send 1 frame other streams sent: 2 ("},
	    {"a follower that sent other frames, each served frame sent",
	     [](std::vector<FNodeSpec>& Nodes) {
		     // The streams sent 0 to 3 between them, so the controller's streams lack 3 although
		     // they dropped nothing, and the case looks there rather than at the follower.
		     Nodes[1].Streams[0].Frames = {1, 2, 3};
	     },
	     false, false, "controller", "left", "did not send 1 frame other streams sent: 3 ("},
	    {"a pairing error on one stream",
	     [](std::vector<FNodeSpec>& Nodes) {
		     // The frame lists stay equal, so bSameFrames remains true and the error alone breaks
		     // the verdict.
		     Nodes[0].Streams[1].PairingErrors = {{"record", 0}, {"markerBehind", 1}};
	     },
	     false, true, "controller", "right", "1 pairing error"},
	    {"a node without a summary", [](std::vector<FNodeSpec>& Nodes) { Nodes[1].bSummary = false; }, false, false,
	     "follower", "", "no summary"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		std::vector<FNodeSpec> Nodes = TwoNodeRun();
		Case.Change(Nodes);
		for (FNodeSpec& Node : Nodes)
		{
			// Temp lives for the whole test and WriteNodes removes nothing, so without the suffix
			// the last case would find the summary.json of the case before it. The suffix is the
			// case's index: follower becomes follower4 there.
			Node.Id += std::to_string(&Case - Cases); // a folder of its own per case
		}
		const FClusterResult Result = VantrixReport::JoinCluster(WriteNodes(Nodes));
		const std::string Text = VantrixReport::ClusterSummaryText(Result);
		EXPECT_EQ(Result.bHeld, Case.bHeld) << Text;
		EXPECT_EQ(Result.bSameFrames, Case.bSameFrames) << Text;
		EXPECT_NE(Text.find(Case.bHeld ? "VERDICT: HELD: 2 nodes, 3 streams, 0 pairing errors, every node sent the "
		                                 "same 3 frames"
		                               : "VERDICT: FAILED"),
		          std::string::npos)
		    << Text;
		// Must come before Node is built, since a null Case.Node cannot be added to a string.
		if (!Case.Problem)
		{
			continue;
		}
		const std::string Node = Case.Node + std::to_string(&Case - Cases);
		const std::vector<std::string>& Problems =
		    *Case.Stream ? StreamOf(Result, Node, Case.Stream).Problems
		                 : (Result.Nodes[0].Id == Node ? Result.Nodes[0] : Result.Nodes[1]).Problems;
		ASSERT_FALSE(Problems.empty()) << Text;
		EXPECT_NE(Problems.back().find(Case.Problem), std::string::npos) << Problems.back();
		EXPECT_NE(Text.find(Case.Problem), std::string::npos) << "the text names the problem:\n" << Text;
	}
}

TEST_F(ReportTest, TheClusterSummaryCountsPairingErrorsByCauseAndListsMissingFrames)
{
	std::vector<FNodeSpec> Nodes = TwoNodeRun();
	// Served follows the sent count, so nothing counts as dropped here and frame 1 is found
	// missing by comparison with the controller's streams.
	Nodes[1].Streams[0].Frames = {0, 2};
	Nodes[1].Streams[0].PairingErrors = {{"record", 2}, {"markerAhead", 1}};
	const FClusterResult Result = VantrixReport::JoinCluster(WriteNodes(Nodes));
	const VantrixServer::FJson Summary = VantrixReport::ClusterSummaryJson(Result, {});

	EXPECT_FALSE(Summary.Find("held")->AsBool());
	EXPECT_EQ(Summary.Find("frames")->AsNumber(), 3);
	const VantrixServer::FJson& Wall = Summary.Find("nodes")->Items()[1].Find("streams")->Items()[0];
	EXPECT_EQ(Wall.Find("name")->AsString(), "wall");
	EXPECT_EQ(Wall.Find("pairingErrors")->AsNumber(), 3);
	EXPECT_EQ(Wall.Find("pairingErrorsByCause")->Find("record")->AsNumber(), 2);
	EXPECT_EQ(Wall.Find("pairingErrorsByCause")->Find("markerAhead")->AsNumber(), 1);
	EXPECT_EQ(Wall.Find("framesSent")->AsNumber(), 2);
	ASSERT_EQ(Wall.Find("missingFrames")->Items().size(), 1u);
	EXPECT_EQ(Wall.Find("missingFrames")->Items()[0].Find("frame")->AsNumber(), 1);
	// The follower wrote no line for frame 1; its time stands in the controller's frames.jsonl.
	EXPECT_DOUBLE_EQ(Wall.Find("missingFrames")->Items()[0].Find("tTracked")->AsNumber(), 1 / 30.0);
	EXPECT_TRUE(Summary.Find("nodes")->Items()[0].Find("streams")->Items()[0].Find("held")->AsBool());
}
