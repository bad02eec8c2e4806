// The resident memory samples the library writes while a run goes on.

#include "ServerFixture.h"

#include <sstream>

namespace
{
	struct FSample
	{
		double Served = 0.0;
		double Frame = 0.0;
		double ResidentKiB = 0.0;
	};

	// Keeps the samples in the order written. A line that lacks one of the three members is left
	// out, so it shows up as a wrong sample count in the test.
	std::vector<FSample> ReadSamples(const std::string& Text)
	{
		std::vector<FSample> Samples;
		std::istringstream Lines(Text);
		for (std::string Line; std::getline(Lines, Line);)
		{
			VantrixServer::FJson Sample;
			std::string Error;
			EXPECT_TRUE(VantrixServer::ParseJson(Line, Sample, Error)) << Line << ": " << Error;
			const VantrixServer::FJson* Served = Sample.Find("served");
			const VantrixServer::FJson* Frame = Sample.Find("frame");
			const VantrixServer::FJson* Resident = Sample.Find("vmRssKiB");
			if (Served && Frame && Resident)
			{
				Samples.push_back({Served->AsNumber(), Frame->AsNumber(), Resident->AsNumber()});
			}
		}
		return Samples;
	}
} // namespace

TEST_F(ServerTest, SamplesResidentMemoryEvery1000FramesServedAwaitedOrBegunAsAFollower)
{
	// 2500 frames served either way give samples at 1000 and 2000; a follower starts its show at frame 500.
	const std::string Show = WriteShow("long.json", R"({"name": "Long", "defaults": {"pacing": "fast", "length": 3000},
		"nodes": [{"id": "controller"}, {"id": "follower"}]})");
	// Both passes go through a start and a shutdown of their own, so the second one also shows
	// that the count of served frames begins again from zero.
	for (const bool bFollower : {false, true})
	{
		SCOPED_TRACE(bFollower ? "follower" : "controller");
		UseShow(Show, bFollower ? "follower" : "controller");
		Start();
		EXPECT_EQ(ReadOutput("memory.jsonl"), "") << "made at the start, empty until the first sample";
		if (bFollower)
		{
			Lib.SetFollower(1);
		}
		for (int Frame = 0; Frame < 2500; ++Frame)
		{
			PvFrameInfo Info{};
			if (bFollower)
			{
				// The last frame begun is 500 + 2499 = 2999, the final one of a show of 3000
				// frames.
				Lib.BeginFollowerFrame((500 + Frame) / 30.0);
			}
			else
			{
				ASSERT_EQ(Lib.AwaitFrameData(100, &Info), PvError::Success);
			}
		}
		Lib.Shutdown();

		// Read after Shutdown; the remaining 500 frames do not fill another thousand, so no third
		// sample may appear.
		const std::vector<FSample> Samples = ReadSamples(ReadOutput("memory.jsonl"));
		ASSERT_EQ(Samples.size(), 2u);
		const double FirstFrame = bFollower ? 500 : 0;
		for (size_t i = 0; i < Samples.size(); ++i)
		{
			EXPECT_EQ(Samples[i].Served, 1000.0 * double(i + 1));
			// Frames count from 0 while served frames count from 1, hence the - 1: the follower's
			// second sample is at 500 + 2000 - 1 = 2499.
			EXPECT_EQ(Samples[i].Frame, FirstFrame + 1000.0 * double(i + 1) - 1) << "the frame just served";
			// The test process itself is well above 1 MiB resident.
			EXPECT_GT(Samples[i].ResidentKiB, 1024.0);
		}
	}
}
