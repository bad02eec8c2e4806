// Cluster configuration files: what a good file gives the configuration manager, and how a mistake stops the module
// from loading with a line naming the file and the field.

#include "DisplayClusterTestCluster.h"
#include "TestSupport/LogCapture.h"

#include "Cluster/IDisplayClusterClusterManager.h"
#include "Config/IDisplayClusterConfigManager.h"
#include "IDisplayCluster.h"
#include "Render/IDisplayClusterRenderManager.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace DisplayClusterTest;
using PivoraTest::FromUtf8;
using PivoraTest::ToUtf8;

namespace
{
	// The good file that the mistake cases are cut from. Their search texts must match it to the
	// character, tabs and spaces included, and only the first match is replaced, so a change of
	// layout or order here can break or redirect a case. The "answer" time-out and the parameters
	// of vp_right are absent, and the first test checks what the manager gives for them.
	const char* const TwoNodeConfig = R"({
	"nDisplay": {
		"description": "fields nDisplay writes besides these are ignored",
		"cluster": {
			"masterNode": { "id": "node_main", "ports": { "ClusterSync": 42001, "RenderSync": 42002 } },
			"timeouts": { "connect": 2500, "frame": 0 },
			"nodes": {
				"node_main": {
					"host": "127.0.0.1",
					"window": { "x": 0, "y": 0, "w": 1920, "h": 540 },
					"viewports": {
						"vp_left": { "region": { "x": 0, "y": 0, "w": 960, "h": 540 },
						             "projectionPolicy": { "type": "camera", "parameters": { "camera": "CamLeft" } } },
						"vp_right": { "region": { "x": 960, "y": 0, "w": 960, "h": 540 },
						              "projectionPolicy": { "type": "pivora" } }
					}
				},
				"node_side": {
					"host": "127.0.0.2",
					"window": { "x": 100, "y": 50, "w": 1280, "h": 720 },
					"viewports": {
						"vp_side": { "region": { "x": 0, "y": 0, "w": 1280, "h": 720 },
						             "projectionPolicy": { "type": "Pivora", "parameters": { "Tint": "red" } } }
					}
				}
			}
		}
	}
})";

	// The base class unloads the module after each test, so no configuration carries over to the
	// next.
	class DisplayClusterConfigTest : public FModuleTest
	{
	};

	TEST_F(DisplayClusterConfigTest, AGoodFileGivesItsNodesViewportsAndThisNodesRole)
	{
		// Loaded as node_side, which is not the masterNode, so the role, the local viewports and
		// the frame size must all be those of the second node.
		IDisplayCluster& Cluster = LoadWithConfig(TwoNodeConfig, "node_side");
		const IDisplayClusterConfigManager* ConfigMgr = Cluster.GetConfigMgr();
		const FDisplayClusterConfigurationData* Config = ConfigMgr->GetConfig();
		ASSERT_NE(Config, nullptr);
		EXPECT_EQ(ToUtf8(ConfigMgr->GetConfigPath()), ConfigPath().string());
		EXPECT_EQ(Config->Cluster.MasterNodeId, TEXT("node_main"));
		EXPECT_EQ(Config->Cluster.MasterNodePorts.ClusterSync, 42001);
		EXPECT_EQ(Config->Cluster.MasterNodePorts.RenderSync, 42002);
		EXPECT_EQ(Config->Cluster.Timeouts.ConnectMs, 2500);
		// Only "connect" and "frame" are in the file, so a timeouts object may be partial.
		EXPECT_EQ(Config->Cluster.Timeouts.AnswerMs, 10000) << "a time-out left out keeps its default";
		EXPECT_EQ(Config->Cluster.Timeouts.FrameMs, 0);
		ASSERT_EQ(Config->Cluster.Nodes.Num(), 2);
		EXPECT_EQ(Config->Cluster.Nodes[0].Id, TEXT("node_main"));
		EXPECT_EQ(Config->Cluster.Nodes[1].Host, TEXT("127.0.0.2"));

		const FDisplayClusterConfigurationClusterNode* Main = Config->Cluster.FindNode(TEXT("node_main"));
		ASSERT_NE(Main, nullptr);
		ASSERT_EQ(Main->Viewports.Num(), 2);
		EXPECT_EQ(Main->Viewports[0].Id, TEXT("vp_left")) << "viewports in file order";
		EXPECT_EQ(Main->Viewports[1].Id, TEXT("vp_right"));
		// The file gives a corner and a size, the rectangle two corners: x 960 with width 960 ends
		// at 1920.
		EXPECT_EQ(Main->Viewports[1].Region.ToRect(), FIntRect(960, 0, 1920, 540));
		EXPECT_EQ(Main->Viewports[0].ProjectionPolicy.Type, TEXT("camera"));
		// The file writes the key as "camera", so the lookup must ignore letter case; Find gives
		// null for a missing key, and the value is read straight from it.
		EXPECT_EQ(*Main->Viewports[0].ProjectionPolicy.Parameters.Find(TEXT("CAMERA")), TEXT("CamLeft"));
		EXPECT_EQ(Main->Viewports[1].ProjectionPolicy.Parameters.Num(), 0);

		EXPECT_EQ(ConfigMgr->GetLocalNodeId(), TEXT("node_side"));
		const FDisplayClusterConfigurationViewport* Side = ConfigMgr->GetLocalViewport(TEXT("VP_Side"));
		ASSERT_NE(Side, nullptr) << "viewport ids ignore letter case";
		EXPECT_EQ(Side->Region.W, 1280);
		EXPECT_EQ(Side->Region.H, 720);
		EXPECT_EQ(ConfigMgr->GetLocalViewport(TEXT("vp_left")), nullptr) << "another node's viewport";
		// The size of node_side's window; node_main's would be 1920 by 540.
		EXPECT_EQ(Cluster.GetRenderMgr()->GetFrameSize(), FIntPoint(1280, 720));
		EXPECT_TRUE(Cluster.GetClusterMgr()->IsSlave());
		EXPECT_EQ(Cluster.GetClusterMgr()->GetNodeId(), TEXT("node_side"));
	}

	struct FMistakeCase
	{
		const char* Name;
		/** Text replaced in TwoNodeConfig, and its replacement. */
		const char* Find;
		// May be empty, which takes the text out: NoHost drops the whole host member that way.
		const char* Replace;
		/** What the error line says after the file name. */
		const char* Expected;
	};

	void PrintTo(const FMistakeCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	// FModuleTest is already a test fixture, so the parameter comes from WithParamInterface;
	// TestWithParam would bring in a second fixture base.
	class DisplayClusterConfigMistakeTest : public FModuleTest, public ::testing::WithParamInterface<FMistakeCase>
	{
	};

	TEST_P(DisplayClusterConfigMistakeTest, StopsTheModuleWithTheFileAndTheField)
	{
		const FMistakeCase& Case = GetParam();
		std::string Json = TwoNodeConfig;
		// A search text that no longer occurs in the file must fail here, or the unchanged good
		// file would be loaded and the failure below would mislead.
		const std::size_t At = Json.find(Case.Find);
		ASSERT_NE(At, std::string::npos) << Case.Find;
		// Changes the first match only. PortOutOfRange, for example, turns "RenderSync": 42002
		// into "RenderSync": 70000 and leaves the rest as it was.
		Json.replace(At, std::string(Case.Find).size(), Case.Replace);
		Temp.WriteFile("cluster.ndisplay", Json);

		PivoraTest::FLogCapture Log;
		// The local node is node_main in each case, though several mistakes sit in node_side: the
		// whole file is checked, not only the part this node uses.
		EXPECT_EQ(TryLoad(FromUtf8("-dc_cfg=" + ConfigPath().string() + " -dc_node=node_main")), nullptr);
		EXPECT_FALSE(IDisplayCluster::IsAvailable());
		const std::string Line = "Invalid cluster configuration " + ConfigPath().string() + ": " + Case.Expected;
		// Exactly one error line, so a single mistake must not set off further errors with the
		// same text.
		EXPECT_EQ(Log.Count("LogDisplayClusterConfig", ELogVerbosity::Error, Line), 1u) << Log.Dump();
	}

	// Each case breaks one thing and leaves the rest valid. RegionOutsideTheWindow misses by one
	// pixel: 961 + 960 = 1921 in a window 1920 wide, while the original 960 + 960 just fits.
	// "connect" must be at least 1 but "frame" may be 0, so its case uses -5. ViewportsNotAnObject
	// gives "viewports" an array and moves the old object to a member "x", which keeps the text
	// valid JSON, so the field's type is the only mistake.
	INSTANTIATE_TEST_SUITE_P(
	    Cases, DisplayClusterConfigMistakeTest,
	    ::testing::Values(
	        FMistakeCase{"NotJson", "{\n\t\"nDisplay\"", "{ nDisplay", "is not a JSON object"},
	        FMistakeCase{"NoCluster", "\"cluster\"", "\"clusters\"", "nDisplay.cluster: missing"},
	        FMistakeCase{"NoControllerId", "\"masterNode\": { \"id\": \"node_main\",", "\"masterNode\": {",
	                     "nDisplay.cluster.masterNode.id: missing"},
	        FMistakeCase{"ControllerNotANode", "{ \"id\": \"node_main\"", "{ \"id\": \"node_far\"",
	                     "nDisplay.cluster.masterNode.id: 'node_far' is not one of the nodes"},
	        FMistakeCase{"PortOutOfRange", "42002", "70000",
	                     "nDisplay.cluster.masterNode.ports.RenderSync: must be a whole number from 1 to 65535"},
	        FMistakeCase{"ConnectTimeoutZero", "\"connect\": 2500", "\"connect\": 0",
	                     "nDisplay.cluster.timeouts.connect: must be a whole number from 1 to 3600000"},
	        FMistakeCase{"FrameTimeoutNegative", "\"frame\": 0", "\"frame\": -5",
	                     "nDisplay.cluster.timeouts.frame: must be a whole number from 0 to 3600000"},
	        FMistakeCase{"TimeoutsNotAnObject", "{ \"connect\": 2500, \"frame\": 0 }", "500",
	                     "nDisplay.cluster.timeouts: must be an object"},
	        FMistakeCase{"NoHost", "\"host\": \"127.0.0.2\",", "", "nDisplay.cluster.nodes.node_side.host: missing"},
	        FMistakeCase{"WindowSizeZero", "\"x\": 100, \"y\": 50, \"w\": 1280", "\"x\": 100, \"y\": 50, \"w\": 0",
	                     "nDisplay.cluster.nodes.node_side.window.w: must be a whole number from 1 to 16384"},
	        FMistakeCase{"FractionalRegion", "\"x\": 960, \"y\": 0, \"w\": 960", "\"x\": 960.5, \"y\": 0, \"w\": 960",
	                     "nDisplay.cluster.nodes.node_main.viewports.vp_right.region.x: must be a whole number "
	                     "from 0 to 16384"},
	        FMistakeCase{"RegionOutsideTheWindow", "\"x\": 960, \"y\": 0, \"w\": 960",
	                     "\"x\": 961, \"y\": 0, \"w\": 960",
	                     "nDisplay.cluster.nodes.node_main.viewports.vp_right.region: 960x540 at 961,0 does not fit in "
	                     "the node's 1920x540 window"},
	        FMistakeCase{"NoPolicyType", "\"type\": \"pivora\"", "\"kind\": \"pivora\"",
	                     "nDisplay.cluster.nodes.node_main.viewports.vp_right.projectionPolicy.type: missing"},
	        FMistakeCase{"ParameterNotText", "\"Tint\": \"red\"", "\"Tint\": 3",
	                     "nDisplay.cluster.nodes.node_side.viewports.vp_side.projectionPolicy.parameters.Tint: must "
	                     "be a string"},
	        FMistakeCase{"ViewportsNotAnObject", "\"viewports\": {\n\t\t\t\t\t\t\"vp_side\"",
	                     "\"viewports\": [], \"x\": {\n\t\t\t\t\t\t\"vp_side\"",
	                     "nDisplay.cluster.nodes.node_side.viewports: must be an object"}),
	    [](const ::testing::TestParamInfo<FMistakeCase>& Info) { return std::string(Info.param.Name); });

	TEST_F(DisplayClusterConfigTest, AMissingFileOrAnUnknownNodeStopsTheModule)
	{
		// One capture spans both failed loads; the path and the reason in each line tell them
		// apart.
		PivoraTest::FLogCapture Log;
		const std::string Missing = (Temp.Path() / "missing.ndisplay").string();
		EXPECT_EQ(TryLoad(FromUtf8("-dc_cfg=" + Missing)), nullptr);
		EXPECT_EQ(Log.Count("LogDisplayClusterConfig", ELogVerbosity::Error,
		                    "Invalid cluster configuration " + Missing + ": cannot be read"),
		          1u)
		    << Log.Dump();

		// The second load in the same test also shows that a failed one does not keep the module
		// from being tried again. This time the file is good and only -dc_node is wrong, so the
		// message says where the name came from.
		Temp.WriteFile("cluster.ndisplay", TwoNodeConfig);
		EXPECT_EQ(TryLoad(FromUtf8("-dc_cfg=" + ConfigPath().string() + " -dc_node=node_far")), nullptr);
		EXPECT_EQ(Log.Count("LogDisplayClusterConfig", ELogVerbosity::Error,
		                    "Invalid cluster configuration " + ConfigPath().string() +
		                        ": nDisplay.cluster.nodes: no node 'node_far' (from -dc_node)"),
		          1u)
		    << Log.Dump();
	}
} // namespace
