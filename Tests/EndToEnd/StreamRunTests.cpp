// The demo node end to end: pivora-host plays a show of the stand-in library on the demo project with
// its three-stream nDisplay configuration, on Direct3D 11 and Direct3D 12. Every served frame must come
// back to the library, be read and carry its own frame marker, and each stream's image must be exactly
// its viewport's region of the node's frame, and the engine timecode follows the show's.

#include "ServerJson.h"

#include "TestSupport/HostProcess.h"
#include "TestSupport/PngFile.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	const std::filesystem::path DemoDir = PIVORA_DEMO_DIR;

	// A stream of the demo's configuration and the region of the node's frame its viewport covers.
	struct FStreamRegion
	{
		const char* Name;
		uint32_t X;
		uint32_t Width;
	};
	const FStreamRegion Streams[] = {{"main", 0, 960}, {"wide_left", 960, 480}, {"wide_right", 1440, 480}};
	constexpr uint32_t RegionHeight = 540;

	struct FStreamRun
	{
		FProcessResult Process;
		VantrixServer::FJson Summary;
		std::filesystem::path Images;
		std::filesystem::path Frames;

		double Number(const std::string& Name) const
		{
			const VantrixServer::FJson* Field = Summary.Find(Name);
			return Field && Field->IsNumber() ? Field->AsNumber() : -1.0;
		}
		double StreamNumber(const std::string& Stream, const std::string& Name) const
		{
			const VantrixServer::FJson* Entries = Summary.Find("streams");
			const VantrixServer::FJson* Entry = Entries ? Entries->Find(Stream) : nullptr;
			const VantrixServer::FJson* Field = Entry ? Entry->Find(Name) : nullptr;
			return Field && Field->IsNumber() ? Field->AsNumber() : -1.0;
		}
	};

	// Runs the node of the streams show for Frames engine frames, every fifth frame written by both sides, failing on
	// any error line.
	FStreamRun RunStreams(const FTempDirectory& Temp, const std::string& Rhi, const std::string& Node, int Frames)
	{
		const FTempMachine Machine(Temp.Path() / "machine");
		Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
		Machine.WriteInstallation("C:\\Server\\bin\\server.exe");

		FStreamRun Run;
		Run.Images = Temp.Path() / "output" / "images";
		Run.Frames = Temp.Path() / "frames";
		std::vector<std::string> Arguments = {(DemoDir / "PivoraDemo.uproject").string(),
		                                      "-game",
		                                      "-" + Rhi,
		                                      "-frames=" + std::to_string(Frames),
		                                      "-machine=" + Machine.Root().string(),
		                                      "-dc_cfg=" + (DemoDir / "Config/nDisplay/pivora.json").string(),
		                                      "-WriteFrames=" + Run.Frames.string(),
		                                      "-WriteFramesEvery=5",
		                                      "-ExitOnError"};
		Run.Process = RunProcess(PivoraHostProgram(), Arguments,
		                         {{"PIVORA_SHOW", PIVORA_STREAMS_SHOW},
		                          {"PIVORA_NODE", Node},
		                          {"PIVORA_OUTPUT", (Temp.Path() / "output").string()},
		                          {"PIVORA_STORE", (Temp.Path() / "store").string()}});
		std::string Error;
		VantrixServer::ParseJson(ReadTextFile(Temp.Path() / "output" / "summary.json"), Run.Summary, Error);
		return Run;
	}

	std::string FrameName(const char* Prefix, int Frame)
	{
		char Name[64];
		std::snprintf(Name, sizeof(Name), "%s-%06d.png", Prefix, Frame);
		return Name;
	}

	class StreamRunTest : public ::testing::TestWithParam<const char*>
	{
	};

	TEST_P(StreamRunTest, EveryServedFrameComesBackReadAndPairedAsItsViewportsRegion)
	{
		FTempDirectory Temp;
		const FStreamRun Run = RunStreams(Temp, GetParam(), "clean", 30);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;
		ASSERT_EQ(Run.Number("framesServed"), 30) << Run.Process.Output;
		// The demo's configuration selects the plugin's timecode provider and logs the engine timecode every 30th
		// frame: frame 0 carries the show's timecode start, one hour.
		EXPECT_NE(Run.Process.Output.find("LogTimecode: Engine timecode 01:00:00:00 at 30/1 fps"), std::string::npos)
		    << Run.Process.Output;
		for (const FStreamRegion& Stream : Streams)
		{
			SCOPED_TRACE(Stream.Name);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "served"), 30);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "received"), 30);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "read"), 30);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "dropped"), 0);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "readErrors"), 0);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "fenceOrderErrors"), 0);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "pairingErrors"), 0);
			EXPECT_EQ(Run.StreamNumber(Stream.Name, "markersChecked"), 30);

			// The copy is exact at equal size: the library's image is the viewport's part of the frame.
			for (int Frame = 0; Frame < 30; Frame += 5)
			{
				const FDecodedPng Image = DecodePng(Run.Images / FrameName(Stream.Name, Frame));
				const FDecodedPng Node = DecodePng(Run.Frames / FrameName("frame", Frame));
				ASSERT_EQ(Image.Width, Stream.Width) << "frame " << Frame;
				ASSERT_EQ(Image.Height, RegionHeight) << "frame " << Frame;
				ASSERT_EQ(Node.Width, 1920u) << "frame " << Frame;
				uint64_t Different = 0;
				for (uint32_t Y = 0; Y < RegionHeight; ++Y)
				{
					for (uint32_t X = 0; X < Stream.Width; ++X)
					{
						const uint8_t* A = Image.Pixel(X, Y);
						const uint8_t* B = Node.Pixel(Stream.X + X, Y);
						Different += A[0] != B[0] || A[1] != B[1] || A[2] != B[2];
					}
				}
				EXPECT_EQ(Different, 0u) << "frame " << Frame;
			}
		}
	}

	INSTANTIATE_TEST_SUITE_P(Rhi, StreamRunTest, ::testing::Values("d3d11", "d3d12"));
} // namespace
