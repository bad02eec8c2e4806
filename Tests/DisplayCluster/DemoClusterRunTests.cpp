// pivora-host running the demo project through its cluster configuration: the demo level's cameras fill both
// viewports, and a node the configuration does not have stops start-up with exit code 1.

#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
	const std::filesystem::path DemoDir = PIVORA_DEMO_DIR;

	PivoraTest::FProcessResult RunDemo(const std::string& Node, const PivoraTest::FTempDirectory& Machine)
	{
		return PivoraTest::RunProcess(
		    PivoraTest::PivoraHostProgram(),
		    {(DemoDir / "PivoraDemo.uproject").string(), "-game", "-frames=3", "-machine=" + Machine.Path().string(),
		     "-dc_cfg=" + (DemoDir / "Config/nDisplay/camera.json").string(), "-dc_node=" + Node});
	}

	TEST(DemoCluster, TheCameraConfigurationShowsTheDemoLevelsCameras)
	{
		PivoraTest::FTempDirectory Machine;
		const PivoraTest::FProcessResult Result = RunDemo("node_main", Machine);
		EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
		EXPECT_NE(Result.Output.find("LogDisplayClusterRender: Node 'node_main' renders 2 views"), std::string::npos)
		    << Result.Output;
		EXPECT_EQ(Result.Output.find("no camera actor"), std::string::npos) << Result.Output;
	}

	TEST(DemoCluster, ANodeTheConfigurationDoesNotHaveStopsStartUp)
	{
		PivoraTest::FTempDirectory Machine;
		const PivoraTest::FProcessResult Result = RunDemo("node_elsewhere", Machine);
		EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
		EXPECT_NE(Result.Output.find("camera.json: nDisplay.cluster.nodes: no node 'node_elsewhere' (from -dc_node)"),
		          std::string::npos)
		    << Result.Output;
		EXPECT_EQ(Result.Output.find("Engine is initialized"), std::string::npos) << Result.Output;
	}
} // namespace
