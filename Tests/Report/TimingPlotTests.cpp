/*
 * Checks how profiling lines become timing series and how those become an SVG plot. The short
 * tests write a small JSON-lines text to a temporary folder, read it with ReadTimingData and pass
 * the result to TimingSvg, then look for shapes and labels in the text that comes back.
 * DownsampleSeries is tested on its own with small tables. The long-run test skips the file and
 * fills FTimingData by hand, so that it can check buckets, bands and axis positions over 100,000
 * frames.
 */
#include "TimingPlot.h"

#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <regex>
#include <sstream>

using VantrixReport::FPlotPoint;
using VantrixReport::FTimingData;

namespace
{
	// Three frames of a controller that sends no "Render Time", a call before the first frame and a line
	// that is not a call.
	const char* const ControllerProfiling =
	    "{\"frame\":null,\"tTracked\":0,\"entries\":[{\"name\":\"Frame Time\",\"value\":99}]}\n"
	    "{\"frame\":0,\"tTracked\":0,\"entries\":[{\"name\":\"Frame Time\",\"value\":0},{\"name\":\"Game "
	    "Time\",\"value\":4},{\"name\":\"GPU Time\",\"value\":7},{\"name\":\"Await Time\",\"value\":30}]}\n"
	    "{\"frame\":1,\"tTracked\":0.033,\"entries\":[{\"name\":\"Frame Time\",\"value\":33.3},{\"name\":\"Game "
	    "Time\",\"value\":5},{\"name\":\"GPU Time\",\"value\":8},{\"name\":\"Await Time\",\"value\":28},"
	    "{\"name\":\"RHI Time\",\"value\":2}]}\n"
	    "not json\n"
	    "{\"frame\":2,\"tTracked\":0.066,\"entries\":[{\"name\":\"Frame Time\",\"value\":41.5},{\"name\":\"Game "
	    "Time\",\"value\":6},{\"name\":\"GPU Time\",\"value\":9},{\"name\":\"Await Time\",\"value\":27}]}\n";

	// Keeps the order of Present, so comparing the result checks the order of the series as well
	// as their names.
	std::vector<std::string> Names(const FTimingData& Data)
	{
		std::vector<std::string> Result;
		for (const auto& Series : Data.Present)
		{
			Result.push_back(Series.Name);
		}
		return Result;
	}
} // namespace

TEST(TimingPlotTest, ReadsThePlottedSeriesPerFrameAndNamesTheAbsentOnes)
{
	PivoraTest::FTempDirectory Temp;
	const std::string Path = Temp.WriteFile("profiling.jsonl", ControllerProfiling).string();

	const FTimingData Controller = VantrixReport::ReadTimingData(Path, false);
	EXPECT_EQ(Names(Controller), (std::vector<std::string>{"Frame Time", "Game Time", "GPU Time", "Await Time"}));
	EXPECT_EQ(Controller.Absent, std::vector<std::string>{"Render Time"});
	// Counts the "not json" line alone. The call whose frame is null is valid JSON and is dropped
	// without being counted as bad.
	EXPECT_EQ(Controller.BadLines, 1u);
	// Frame 0 has a frame time of 0 and is still a point: a zero value is data, not a gap.
	EXPECT_EQ(Controller.Present[0].Points, (std::map<int64_t, double>{{0, 0.0}, {1, 33.3}, {2, 41.5}}))
	    << "the call before the first frame is left out";

	// A follower waits for the controller: its series is "Receive Time", absent here.
	const FTimingData Follower = VantrixReport::ReadTimingData(Path, true);
	// The same file read as a follower's: Receive Time takes the place of Await Time among the
	// five series looked for, so two names are missing instead of one.
	EXPECT_EQ(Follower.Absent, (std::vector<std::string>{"Render Time", "Receive Time"}));

	const FTimingData Missing = VantrixReport::ReadTimingData((Temp.Path() / "none.jsonl").string(), false);
	EXPECT_FALSE(Missing.bFileFound);
	EXPECT_TRUE(Missing.Present.empty());
	// With no file, the full set of five series counts as absent, and the caller gets a usable
	// result instead of an error.
	EXPECT_EQ(Missing.Absent.size(), 5u);
}

TEST(TimingPlotTest, DrawsOneLinePerPresentSeriesWithALegendAxesAndUnits)
{
	PivoraTest::FTempDirectory Temp;
	const FTimingData Data =
	    VantrixReport::ReadTimingData(Temp.WriteFile("profiling.jsonl", ControllerProfiling).string(), false);
	// The angle brackets in the title are there to be escaped; the text search further down
	// expects them as entities.
	const std::string Svg = VantrixReport::TimingSvg("Node <a>", Data);

	// Captures the series name, its colour and its points attribute, in that order. It suits these
	// few points; the long-run test below parses by hand.
	const std::regex Line(
	    "<polyline data-series=\"([^\"]+)\" fill=\"none\" stroke=\"(#[0-9a-f]{6})\"[^>]*points=\"([^\"]*)\"");
	std::vector<std::string> Drawn;
	std::vector<std::string> Colours;
	for (auto It = std::sregex_iterator(Svg.begin(), Svg.end(), Line); It != std::sregex_iterator(); ++It)
	{
		Drawn.push_back((*It)[1]);
		Colours.push_back((*It)[2]);
		const std::string Points = (*It)[3];
		// Each point is written as "x,y", so the number of commas is the number of points: three
		// for the three numbered frames.
		EXPECT_EQ(std::count(Points.begin(), Points.end(), ','), 3) << (*It)[1] << ": one point per frame";
	}
	EXPECT_EQ(Drawn, Names(Data));
	// A series keeps its colour when others are absent, so plots of different nodes read alike.
	const FTimingData GpuOnly = VantrixReport::ReadTimingData(
	    Temp.WriteFile("gpu.jsonl", "{\"frame\":0,\"entries\":[{\"name\":\"GPU Time\",\"value\":7}]}\n").string(),
	    false);
	std::smatch GpuLine;
	const std::string GpuSvg = VantrixReport::TimingSvg("GPU", GpuOnly);
	ASSERT_TRUE(std::regex_search(GpuSvg, GpuLine, Line));
	// Colours still has drawing order here, and index 2 is GPU Time because Render Time is absent:
	// Frame, Game, GPU, Await. This comparison must stay ahead of the sort below, which loses that
	// order.
	EXPECT_EQ(GpuLine[2], Colours[2]);
	std::sort(Colours.begin(), Colours.end());
	// std::unique finds only neighbouring duplicates, hence the sort before it. Reaching the old
	// end means that nothing was removed.
	EXPECT_EQ(std::unique(Colours.begin(), Colours.end()), Colours.end()) << "one colour per series";
	for (const char* Text : {">Frame Time</text>", ">Await Time</text>", ">Render Time: absent</text>",
	                         ">time (ms)</text>", ">frame</text>", ">1 unreadable lines</text>", "Node &lt;a&gt;"})
	{
		EXPECT_NE(Svg.find(Text), std::string::npos) << Text;
	}
	// Frame 1 of the input does carry an RHI Time entry, so this shows that the reader or the plot
	// left it out.
	EXPECT_EQ(Svg.find("RHI Time"), std::string::npos) << "only the plotted series are drawn";
	EXPECT_EQ(Svg.find("<polygon"), std::string::npos) << "a short run is drawn frame by frame";
	// The highest value, 41.5 ms, lies inside the value axis (ticks every 10 ms up to 50).
	EXPECT_NE(Svg.find(">50</text>"), std::string::npos);
	// With the check above it pins the top of the axis: 41.5 is rounded up to the next tick, 50,
	// and no further.
	EXPECT_EQ(Svg.find(">60</text>"), std::string::npos);
}

TEST(TimingPlotTest, DownsamplesALongSeriesIntoBucketsOfFramesThatKeepTheirExtremes)
{
	struct FCase
	{
		const char* Name;
		std::map<int64_t, double> Points;
		std::vector<FPlotPoint> Expected; // frame, min, mean, max
	};
	// The bucket width follows from the span of frame numbers and the limit of 4 points. Frames 10
	// to 19 span 10, so a bucket holds 3: frames 10 to 12 have values 1, 2, 6 and give frame 11,
	// least 1, mean 3, greatest 6. In the last case frames 0 to 11 also give width 3; frames 6 to
	// 8 are missing, so three points remain, and the bucket holding frames 3 and 4 sits at 3.5.
	const FCase Cases[] = {
	    {"as many frames as points: as it is",
	     {{0, 1}, {1, 5}, {2, 3}, {3, 2}},
	     {{0, 1, 1, 1}, {1, 5, 5, 5}, {2, 3, 3, 3}, {3, 2, 2, 2}}},
	    {"ten frames: buckets of three from the first frame, the last one short",
	     {{10, 1}, {11, 2}, {12, 6}, {13, 4}, {14, 4}, {15, 4}, {16, 9}, {17, 0}, {18, 3}, {19, 7}},
	     {{11, 1, 3, 6}, {14, 4, 4, 4}, {17, 0, 4, 9}, {19, 7, 7, 7}}},
	    {"frames missing: buckets by frame number, placed between the frames they hold, an empty one left out",
	     {{0, 2}, {2, 4}, {3, 8}, {4, 1}, {9, 5}, {10, 6}, {11, 1}},
	     {{1, 2, 3, 4}, {3.5, 1, 4.5, 8}, {10, 1, 4, 6}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const std::vector<FPlotPoint> Points = VantrixReport::DownsampleSeries(Case.Points, 4);
		// Stops the case on a wrong count, since the loop below indexes Expected by the size of
		// Points.
		ASSERT_EQ(Points.size(), Case.Expected.size());
		for (size_t i = 0; i < Points.size(); ++i)
		{
			EXPECT_DOUBLE_EQ(Points[i].Frame, Case.Expected[i].Frame) << i;
			EXPECT_DOUBLE_EQ(Points[i].Min, Case.Expected[i].Min) << i;
			EXPECT_DOUBLE_EQ(Points[i].Mean, Case.Expected[i].Mean) << i;
			EXPECT_DOUBLE_EQ(Points[i].Max, Case.Expected[i].Max) << i;
		}
	}
}

TEST(TimingPlotTest, ALongRunIsDrawnWholeInBucketsWithTheirBandAndKeepsASingleSlowFrame)
{
	// 100,000 frames of a steady 30 ms frame time with one frame of 480 ms, and a steady await.
	FTimingData Data;
	Data.bFileFound = true;
	Data.Present = {{"Frame Time", 0, {}}, {"Await Time", 4, {}}};
	for (int64_t Frame = 0; Frame < 100000; ++Frame)
	{
		// The steady frames cycle from 30.0 to 30.6 ms, so a bucket has a least and a greatest
		// value that differ. Frame 54321 alone is far outside that range.
		Data.Present[0].Points[Frame] = Frame == 54321 ? 480.0 : 30.0 + double(Frame % 7) * 0.1;
		Data.Present[1].Points[Frame] = 2.0;
	}
	const std::string Svg = VantrixReport::TimingSvg("Long", Data);
	// Drawing each frame would break this limit: 100,000 points take at least four characters each
	// with their separators.
	EXPECT_LT(Svg.size(), 200000u) << "the page stays small";

	// Each line's and band's points by series; read by hand, since a regular expression recurses once per
	// character of a long points attribute.
	std::map<std::string, std::vector<std::pair<double, double>>> Lines;
	std::map<std::string, std::vector<std::pair<double, double>>> Bands;
	// Pairs the text that opens a shape with the map its points go into. Both openings end at the
	// quote before the series name, so one loop can read lines and bands.
	for (const auto& [Opening, Shapes] :
	     {std::pair{"<polyline data-series=\"", &Lines}, {"<polygon data-band=\"", &Bands}})
	{
		// Searching on from At + 1 moves past the shape just read and finds the next one of the
		// same kind.
		for (size_t At = Svg.find(Opening); At != std::string::npos; At = Svg.find(Opening, At + 1))
		{
			const size_t NameStart = At + std::strlen(Opening);
			const std::string Name = Svg.substr(NameStart, Svg.find('"', NameStart) - NameStart);
			const size_t PointsStart = Svg.find("points=\"", NameStart) + std::strlen("points=\"");
			std::istringstream Points(Svg.substr(PointsStart, Svg.find('"', PointsStart) - PointsStart));
			double X = 0.0;
			double Y = 0.0;
			char Comma = 0;
			// Extraction skips the blanks between points and fails at the end of the cut-out text,
			// which ends the loop.
			while (Points >> X >> Comma >> Y)
			{
				(*Shapes)[Name].emplace_back(X, Y);
			}
		}
	}
	ASSERT_EQ(Lines.size(), 2u);
	ASSERT_EQ(Bands.size(), 2u) << "a band per long series";
	for (const auto& [Name, Line] : Lines)
	{
		SCOPED_TRACE(Name);
		ASSERT_FALSE(Line.empty());
		EXPECT_LE(Line.size(), VantrixReport::MaxPlotPoints);
		// The band is one closed outline, with two corners for each point of the line.
		EXPECT_EQ(Bands[Name].size(), 2 * Line.size()) << "the greatest values forth, the least back";
		// The value axis ends at 100,000 frames, so the lines span the whole plot: 70 to 680.
		EXPECT_LT(Line.front().first, 71.0);
		// The first and last points sit in the middle of their buckets, a little inside the edges
		// of the plot, hence the tolerance of one unit on both sides.
		EXPECT_GT(Line.back().first, 679.0);
	}
	// The slow frame sets the value axis (up to 500 ms) and the top of its bucket's band, not the line.
	EXPECT_NE(Svg.find(">500</text>"), std::string::npos);
	const auto& FrameBand = Bands["Frame Time"];
	// Y grows downwards in SVG, so the smallest Y of the band is its greatest value.
	const double Top = std::min_element(FrameBand.begin(), FrameBand.end(),
	                                    [](const auto& A, const auto& B) { return A.second < B.second; })
	                       ->second;
	// The plot area starts at Y 40 and is 320 high, so 480 of 500 ms lies at 40 + 320 * 0.04 =
	// 52.8.
	EXPECT_NEAR(Top, 40.0 + 320.0 * (1.0 - 480.0 / 500.0), 0.1);
	for (const auto& [X, Y] : Lines["Frame Time"])
	{
		// Below the 40 ms height on the page means a smaller value. The slow frame lifts the mean
		// of its 100 frames by about 4.5 ms, to roughly 35 ms, which still passes.
		EXPECT_GT(Y, 40.0 + 320.0 * (1.0 - 40.0 / 500.0)) << "a bucket's mean stays near 30 ms";
	}
	EXPECT_NE(Svg.find(">line: mean of 100 frames</text>"), std::string::npos);
}
