#include "TimingPlot.h"

#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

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
	EXPECT_EQ(Controller.BadLines, 1u);
	EXPECT_EQ(Controller.Present[0].Points, (std::map<int64_t, double>{{0, 0.0}, {1, 33.3}, {2, 41.5}}))
	    << "the call before the first frame is left out";

	// A follower waits for the controller: its series is "Receive Time", absent here.
	const FTimingData Follower = VantrixReport::ReadTimingData(Path, true);
	EXPECT_EQ(Follower.Absent, (std::vector<std::string>{"Render Time", "Receive Time"}));

	const FTimingData Missing = VantrixReport::ReadTimingData((Temp.Path() / "none.jsonl").string(), false);
	EXPECT_FALSE(Missing.bFileFound);
	EXPECT_TRUE(Missing.Present.empty());
	EXPECT_EQ(Missing.Absent.size(), 5u);
}

TEST(TimingPlotTest, DrawsOneLinePerPresentSeriesWithALegendAxesAndUnits)
{
	PivoraTest::FTempDirectory Temp;
	const FTimingData Data =
	    VantrixReport::ReadTimingData(Temp.WriteFile("profiling.jsonl", ControllerProfiling).string(), false);
	const std::string Svg = VantrixReport::TimingSvg("Node <a>", Data);

	const std::regex Line(
	    "<polyline data-series=\"([^\"]+)\" fill=\"none\" stroke=\"(#[0-9a-f]{6})\"[^>]*points=\"([^\"]*)\"");
	std::vector<std::string> Drawn;
	std::vector<std::string> Colours;
	for (auto It = std::sregex_iterator(Svg.begin(), Svg.end(), Line); It != std::sregex_iterator(); ++It)
	{
		Drawn.push_back((*It)[1]);
		Colours.push_back((*It)[2]);
		const std::string Points = (*It)[3];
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
	EXPECT_EQ(GpuLine[2], Colours[2]);
	std::sort(Colours.begin(), Colours.end());
	EXPECT_EQ(std::unique(Colours.begin(), Colours.end()), Colours.end()) << "one colour per series";
	for (const char* Text : {">Frame Time</text>", ">Await Time</text>", ">Render Time: absent</text>",
	                         ">time (ms)</text>", ">frame</text>", ">1 unreadable lines</text>", "Node &lt;a&gt;"})
	{
		EXPECT_NE(Svg.find(Text), std::string::npos) << Text;
	}
	EXPECT_EQ(Svg.find("RHI Time"), std::string::npos) << "only the plotted series are drawn";
	// The highest value, 41.5 ms, lies inside the value axis (ticks every 10 ms up to 50).
	EXPECT_NE(Svg.find(">50</text>"), std::string::npos);
	EXPECT_EQ(Svg.find(">60</text>"), std::string::npos);
}
