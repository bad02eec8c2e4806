/*
 * Checks the memory slope fit, the reading of memory.jsonl and the chart drawn from the result.
 * The first test hands FitMemory made-up samples of known growth, so the expected slope follows
 * from the numbers. The second takes the whole path: text to file, file to ReadMemoryUse, and its
 * result to MemorySvg. Both depend on the warm-up, a first stretch of the run that the fit leaves
 * out.
 */
#include "MemoryPlot.h"

#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <regex>

using VantrixReport::FMemorySample;

namespace
{
	// A sample every 1000 frames up to Frames, of Base KiB plus what Extra gives for the frames served.
	template <typename TExtra> std::vector<FMemorySample> Samples(uint64_t Frames, int64_t Base, TExtra Extra)
	{
		std::vector<FMemorySample> Result;
		for (uint64_t Served = 1000; Served <= Frames; Served += 1000)
		{
			Result.push_back({Served, Base + int64_t(Extra(Served))});
		}
		return Result;
	}
} // namespace

TEST(MemoryPlotTest, TheSlopeIsTheLeastSquaresGrowthPer1000FramesAfterTheWarmUp)
{
	struct FCase
	{
		const char* Name;
		std::vector<FMemorySample> Samples;
		double Slope;
	};
	// The warm-up for 100000 frames ends at 10000, and the sample there still counts, leaving 91.
	// In the page case these start and end on the low level, at 10000 and at 100000, so the swings
	// cancel. In the last case the extra has reached 10000 by the first counted sample and stays
	// there.
	const FCase Cases[] = {
	    {"flat", Samples(100000, 138000, [](uint64_t) { return 0; }), 0.0},
	    {"8 KiB more every 1000 frames", Samples(100000, 138000, [](uint64_t Served) { return Served / 125; }), 8.0},
	    {"a page up and down in turn",
	     Samples(100000, 138000, [](uint64_t Served) { return (Served / 1000) % 2 ? 4 : 0; }), 0.0},
	    {"growing only while warming up: caches filled in the first 10000 frames",
	     Samples(100000, 138000, [](uint64_t Served) { return Served < 10000 ? Served : 10000; }), 0.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const auto Fit = VantrixReport::FitMemory(Case.Samples, VantrixReport::MemoryWarmupFrames(100000));
		ASSERT_TRUE(Fit.has_value());
		EXPECT_NEAR(Fit->SlopeKiBPer1000Frames, Case.Slope, 0.05);
	}
	EXPECT_EQ(VantrixReport::MemoryWarmupFrames(100000), 10000u) << "a tenth of the run";
	// A tenth of 3000 is 300, which the lower bound raises.
	EXPECT_EQ(VantrixReport::MemoryWarmupFrames(3000), 1000u) << "at least 1000 frames";
	const std::vector<FMemorySample> Two = {{1000, 5}, {2000, 7}};
	// A sample exactly at the warm-up takes part: (7 - 5) KiB over one step of 1000 frames is 2.
	EXPECT_NEAR(VantrixReport::FitMemory(Two, 1000)->SlopeKiBPer1000Frames, 2.0, 1e-9);
	EXPECT_FALSE(VantrixReport::FitMemory(Two, 1001).has_value()) << "one sample after the warm-up has no slope";
	EXPECT_FALSE(VantrixReport::FitMemory({}, 0).has_value());
}

TEST(MemoryPlotTest, ReadsTheSamplesAndChartsThemWithTheWarmUpAndTheFit)
{
	PivoraTest::FTempDirectory Temp;
	std::string Text;
	for (int i = 1; i <= 20; ++i)
	{
		Text += "{\"served\":" + std::to_string(i * 1000) + ",\"frame\":" + std::to_string(i * 1000 - 1) +
		        ",\"vmRssKiB\":" + std::to_string(100000 + i * 64) + "}\n";
	}
	Text += "{\"served\":21000,\"frame\":20999,\"vmRssKiB\":-1}\nnot json\n";
	const VantrixReport::FMemoryUse Use = VantrixReport::ReadMemoryUse(Temp.WriteFile("memory.jsonl", Text).string());
	EXPECT_TRUE(Use.bFileFound);
	EXPECT_EQ(Use.Samples.size(), 20u);
	EXPECT_EQ(Use.BadLines, 2u) << "a size the library could not read and a line that is not a sample";
	// A tenth of 20000, the last readable sample; the 21000 of the rejected line would have given
	// 2100.
	EXPECT_EQ(Use.WarmupFrames, 2000u);
	ASSERT_TRUE(Use.Fit.has_value());
	EXPECT_NEAR(Use.Fit->SlopeKiBPer1000Frames, 64.0, 1e-6);

	const std::string Svg = VantrixReport::MemorySvg("Node <a>", Use);
	std::smatch Line;
	ASSERT_TRUE(std::regex_search(Svg, Line, std::regex("<polyline data-series=\"VmRSS\"[^>]*points=\"([^\"]*)\"")));
	const std::string Points = Line[1];
	// A point is written as x,y, so the commas count the points.
	EXPECT_EQ(std::count(Points.begin(), Points.end(), ','), 20) << "a point per sample";
	for (const char* Part :
	     {"data-warmup=\"2000\"", "data-fit=\"slope\"", ">slope +64.00 KiB</text>", ">resident memory (MiB)</text>",
	      ">frames served</text>", ">2 unreadable lines</text>", "Node &lt;a&gt;"})
	{
		EXPECT_NE(Svg.find(Part), std::string::npos) << Part;
	}

	// A missing file is told apart from one without samples, and still gets an image that says so.
	const VantrixReport::FMemoryUse Missing = VantrixReport::ReadMemoryUse((Temp.Path() / "none.jsonl").string());
	EXPECT_FALSE(Missing.bFileFound);
	EXPECT_FALSE(Missing.Fit.has_value());
	EXPECT_NE(VantrixReport::MemorySvg("none", Missing).find(">no memory.jsonl</text>"), std::string::npos);
}
