// pivora-host running the demo project through its cluster configuration: the demo level's cameras fill both
// viewports, -WriteFrames writes the node's frames as PNG files, and a node the configuration does not have stops
// start-up with exit code 1.

#include "TestSupport/HostProcess.h"
#include "TestSupport/PngFile.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
	const std::filesystem::path DemoDir = PIVORA_DEMO_DIR;

	// Runs three frames as the given node and returns once the process has ended. The caller owns
	// Machine, so whatever the host writes there can still be read afterwards.
	PivoraTest::FProcessResult RunDemo(const std::string& Node, const PivoraTest::FTempDirectory& Machine,
	                                   const std::vector<std::string>& More = {})
	{
		std::vector<std::string> Arguments = {(DemoDir / "PivoraDemo.uproject").string(),
		                                      "-game",
		                                      "-frames=3",
		                                      "-machine=" + Machine.Path().string(),
		                                      "-dc_cfg=" + (DemoDir / "Config/nDisplay/camera.json").string(),
		                                      "-dc_node=" + Node};
		Arguments.insert(Arguments.end(), More.begin(), More.end());
		return PivoraTest::RunProcess(PivoraTest::PivoraHostProgram(), Arguments);
	}

	TEST(DemoCluster, TheCameraConfigurationShowsTheDemoLevelsCameras)
	{
		PivoraTest::FTempDirectory Machine;
		const PivoraTest::FProcessResult Result = RunDemo("node_main", Machine);
		EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
		// Two views alone would not prove that the cameras were found, so the check after this one
		// also rules out the complaint about a missing camera actor.
		EXPECT_NE(Result.Output.find("LogDisplayClusterRender: Node 'node_main' renders 2 views"), std::string::npos)
		    << Result.Output;
		EXPECT_EQ(Result.Output.find("no camera actor"), std::string::npos) << Result.Output;
	}

	TEST(DemoCluster, WriteFramesWritesEveryNthFrameAsAPngOfTheNodesWindow)
	{
		PivoraTest::FTempDirectory Machine;
		// The test does not create this folder; the host has to.
		const std::filesystem::path Frames = Machine.Path() / "frames";
		const PivoraTest::FProcessResult Result =
		    RunDemo("node_main", Machine, {"-WriteFrames=" + Frames.string(), "-WriteFramesEvery=2"});
		// Fatal, since listing the folder below throws when a failed run never made it.
		ASSERT_EQ(Result.ExitCode, 0) << Result.Output;

		std::set<std::string> Written;
		for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Frames))
		{
			Written.insert(Entry.path().filename().string());
		}
		// The run has frames 0, 1 and 2, and every second one counted from 0 is written: 0 and 2.
		// Comparing whole sets also catches stray files.
		EXPECT_EQ(Written, (std::set<std::string>{"frame-000000.png", "frame-000002.png"}));
		const PivoraTest::FDecodedPng Frame = PivoraTest::DecodePng(Frames / "frame-000002.png");
		ASSERT_EQ(Frame.Width, 1920u);
		ASSERT_EQ(Frame.Height, 540u);
		// The level, not an empty frame: many colours, every pixel opaque.
		std::set<uint32_t> Colours;
		bool bAllOpaque = true;
		// Four bytes a pixel: red, green, blue, alpha.
		for (size_t Offset = 0; Offset < Frame.Rgba.size(); Offset += 4)
		{
			// Packs a colour into one number, so (255, 128, 0) becomes 0xFF8000. Alpha is left out
			// and checked by itself below.
			Colours.insert(uint32_t(Frame.Rgba[Offset]) << 16 | uint32_t(Frame.Rgba[Offset + 1]) << 8 |
			               Frame.Rgba[Offset + 2]);
			bAllOpaque = bAllOpaque && Frame.Rgba[Offset + 3] == 255;
		}
		// An image that was only cleared would hold a single colour.
		EXPECT_GT(Colours.size(), 8u);
		EXPECT_TRUE(bAllOpaque);
	}

	TEST(DemoCluster, ANodeTheConfigurationDoesNotHaveStopsStartUp)
	{
		PivoraTest::FTempDirectory Machine;
		const PivoraTest::FProcessResult Result = RunDemo("node_elsewhere", Machine);
		EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
		EXPECT_NE(Result.Output.find("camera.json: nDisplay.cluster.nodes: no node 'node_elsewhere' (from -dc_node)"),
		          std::string::npos)
		    << Result.Output;
		// The unknown node must stop the host before the engine is up, not after.
		EXPECT_EQ(Result.Output.find("Engine is initialized"), std::string::npos) << Result.Output;
	}
} // namespace
