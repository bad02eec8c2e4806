// Two streams of the demo node seen through one tracked camera but through different channels: MainCam's renders
// without fog, SideCam's with it, and the Beacon's channel visibility hides it from SideCam. The images the library
// reads differ exactly there, and both still carry their frame's marker.

#include "ServerJson.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/PngFile.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace PivoraTest;

namespace
{
	const std::filesystem::path DemoDir = PIVORA_DEMO_DIR;

	// One node, two viewports of 480 x 540 side by side; the show names their streams fogless and fogged.
	const char* const ChannelsConfig = R"({ "nDisplay": { "cluster": {
		"masterNode": { "id": "node_main" },
		"nodes": { "node_main": { "host": "127.0.0.1", "window": { "x": 0, "y": 0, "w": 960, "h": 540 },
			"viewports": {
				"fogless": { "region": { "x": 0, "y": 0, "w": 480, "h": 540 }, "projectionPolicy": { "type": "pivora" } },
				"fogged": { "region": { "x": 480, "y": 0, "w": 480, "h": 540 }, "projectionPolicy": { "type": "pivora" } }
			} } } } } })";

	int Brightness(const uint8_t* Pixel)
	{
		return int(Pixel[0]) + int(Pixel[1]) + int(Pixel[2]);
	}

	TEST(ChannelRun, StreamsOfOneCameraDifferWhereTheirChannelsDo)
	{
		FTempDirectory Temp;
		const FTempMachine Machine(Temp.Path() / "machine");
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
		const std::filesystem::path Config = Temp.WriteFile("channels.json", ChannelsConfig);
		const std::filesystem::path Output = Temp.Path() / "output";
		const FProcessResult Run =
		    RunProcess(PivoraHostProgram(),
		               {(DemoDir / "PivoraDemo.uproject").string(), "-game", "-d3d12", "-frames=3",
		                "-machine=" + Machine.Root().string(), "-dc_cfg=" + Config.string()},
		               {{"PIVORA_SHOW", PIVORA_CHANNELS_SHOW},
		                {"PIVORA_NODE", "node_main"},
		                {"PIVORA_OUTPUT", Output.string()},
		                {"PIVORA_STORE", (Temp.Path() / "store").string()}});
		ASSERT_EQ(Run.ExitCode, 0) << Run.Output;

		VantrixServer::FJson Summary;
		std::string Error;
		ASSERT_TRUE(VantrixServer::ParseJson(ReadTextFile(Output / "summary.json"), Summary, Error)) << Error;
		for (const char* Stream : {"fogless", "fogged"})
		{
			SCOPED_TRACE(Stream);
			const VantrixServer::FJson* Entry =
			    Summary.Find("streams") ? Summary.Find("streams")->Find(Stream) : nullptr;
			ASSERT_NE(Entry, nullptr);
			EXPECT_EQ(Entry->Find("read")->AsNumber(), 3);
			EXPECT_EQ(Entry->Find("markersChecked")->AsNumber(), 3);
			EXPECT_EQ(Entry->Find("pairingErrors")->AsNumber(), 0);
		}

		const FDecodedPng Fogless = DecodePng(Output / "images" / "fogless-000002.png");
		const FDecodedPng Fogged = DecodePng(Output / "images" / "fogged-000002.png");
		ASSERT_EQ(Fogless.Width, 480u);
		ASSERT_EQ(Fogged.Width, 480u);
		// The camera looks straight at the Beacon, an unlit yellow cylinder: the image's centre.
		const uint8_t* Beacon = Fogless.Pixel(240, 270);
		EXPECT_GT(Beacon[0], 200);
		EXPECT_GT(Beacon[1], 200);
		EXPECT_LT(Beacon[2], 100);
		EXPECT_LT(Brightness(Fogged.Pixel(240, 270)), 30) << "hidden from SideCam: the sky behind it";
		// The ground far away: the fog brightens it in SideCam's stream only.
		EXPECT_GT(Brightness(Fogged.Pixel(100, 320)), Brightness(Fogless.Pixel(100, 320)) + 60);
		// The marker bar is drawn after fog and tone curve: the same code in both.
		for (const uint32_t X : {20u, 240u, 460u})
		{
			const uint8_t* A = Fogless.Pixel(X, 157);
			const uint8_t* B = Fogged.Pixel(X, 157);
			EXPECT_TRUE(A[0] == B[0] && A[1] == B[1] && A[2] == B[2]) << "marker at x " << X;
		}
	}
} // namespace
