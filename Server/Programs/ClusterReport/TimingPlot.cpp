/*
 * Turns a node's profiling.jsonl into an SVG chart in two steps. ReadTimingData gathers the values
 * by name and frame, then sorts the plotted names into present and absent. TimingSvg scales the
 * axes over the raw values of the present series and draws lines and legend. It calls
 * DownsampleSeries once per series while drawing, so the data it is given stays complete. The
 * order in PlottedSeries sets the slot of a series and with it the colour.
 */
#include "TimingPlot.h"

#include "ChartAxes.h"
#include "ReportText.h"
#include "ServerJson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

using VantrixServer::FJson;

namespace VantrixReport
{
	namespace
	{
		// Colours that stay apart from each other on white, one per place in PlottedSeries.
		const char* const SeriesColours[] = {"#1b6ac9", "#d9480f", "#2b8a3e", "#862e9c", "#c2255c"};
	} // namespace

	std::vector<FPlotPoint> DownsampleSeries(const std::map<int64_t, double>& Points, size_t MaxPoints)
	{
		std::vector<FPlotPoint> Result;
		// A limit of 0 means no limit, which also keeps the division below away from zero.
		if (Points.size() <= MaxPoints || MaxPoints == 0)
		{
			for (const auto& [Frame, Value] : Points)
			{
				Result.push_back({double(Frame), Value, Value, Value});
			}
			return Result;
		}
		const int64_t First = Points.begin()->first;
		const int64_t Span = Points.rbegin()->first - First + 1;
		// Rounded up, so that the last bucket index stays below MaxPoints. Frames 0 to 2499 with
		// 1000 points give (2500 + 999) / 1000 = 3 frames a bucket, and frame 2499 falls into
		// bucket 833.
		const int64_t BucketFrames = (Span + int64_t(MaxPoints) - 1) / int64_t(MaxPoints);
		// No frame has this index, as the first one gives 0, so the first value opens a bucket.
		int64_t Bucket = -1;
		int64_t BucketFirst = 0;
		int64_t BucketLast = 0;
		double Sum = 0.0;
		size_t Count = 0;
		FPlotPoint Point;
		auto Flush = [&]
		{
			// Nothing has been counted when the first bucket opens, so that flush adds no point.
			if (Count > 0)
			{
				Point.Frame = (double(BucketFirst) + double(BucketLast)) / 2.0;
				Point.Mean = Sum / double(Count);
				Result.push_back(Point);
			}
		};
		for (const auto& [Frame, Value] : Points)
		{
			// The map runs in ascending frame order, so a bucket is complete as soon as the index
			// changes. A gap in the frames just skips indices.
			const int64_t Its = (Frame - First) / BucketFrames;
			if (Its != Bucket)
			{
				Flush();
				Bucket = Its;
				BucketFirst = Frame;
				Sum = 0.0;
				Count = 0;
				// The extremes start at the bucket's first value: starting at 0 would give a false
				// minimum for positive times. Flush fills in Frame and Mean.
				Point = {0.0, Value, 0.0, Value};
			}
			BucketLast = Frame;
			Sum += Value;
			++Count;
			Point.Min = std::min(Point.Min, Value);
			Point.Max = std::max(Point.Max, Value);
		}
		// No later frame closes the last bucket, so it is flushed here.
		Flush();
		return Result;
	}

	std::vector<std::string> PlottedSeries(bool bFollower)
	{
		return {"Frame Time", "Game Time", "Render Time", "GPU Time", bFollower ? "Receive Time" : "Await Time"};
	}

	FTimingData ReadTimingData(const std::string& ProfilingPath, bool bFollower)
	{
		std::map<std::string, std::map<int64_t, double>> Received;
		FTimingData Data;
		std::string Text;
		// The result is kept so that the chart can tell a missing file from one without values.
		Data.bFileFound = VantrixServer::ReadTextFile(ProfilingPath, Text);
		std::istringstream Lines(Text);
		for (std::string Line; std::getline(Lines, Line);)
		{
			if (Line.empty())
			{
				continue;
			}
			FJson Call;
			std::string Error;
			const FJson* Frame = nullptr;
			const FJson* Entries = nullptr;
			if (VantrixServer::ParseJson(Line, Call, Error))
			{
				Frame = Call.Find("frame");
				Entries = Call.Find("entries");
			}
			// A line that failed to parse left both pointers null and is counted here, together
			// with lines of the wrong shape. A null frame is well formed and not counted.
			if (!Frame || !(Frame->IsNumber() || Frame->IsNull()) || !Entries || !Entries->IsArray())
			{
				++Data.BadLines;
				continue;
			}
			if (Frame->IsNull())
			{
				continue;
			}
			for (const FJson& Entry : Entries->Items())
			{
				const FJson* Name = Entry.Find("name");
				const FJson* Value = Entry.Find("value");
				// An unusable entry is dropped alone; the other entries of its line still count. A
				// value that is not finite would spoil the axis range and the means.
				if (Name && Name->IsString() && Value && Value->IsNumber() && std::isfinite(Value->AsNumber()))
				{
					Received[Name->AsString()][int64_t(Frame->AsNumber())] = Value->AsNumber();
				}
			}
		}
		const std::vector<std::string> Plotted = PlottedSeries(bFollower);
		// Slots count absent series too: without "Game Time", "Render Time" still has slot 2 and
		// its usual colour.
		for (size_t Slot = 0; Slot < Plotted.size(); ++Slot)
		{
			const std::string& Name = Plotted[Slot];
			const auto Found = Received.find(Name);
			if (Found == Received.end())
			{
				Data.Absent.push_back(Name);
			}
			else
			{
				Data.Present.push_back({Name, Slot, Found->second});
			}
		}
		return Data;
	}

	std::string TimingSvg(const std::string& Title, const FTimingData& Data)
	{
		int64_t FirstFrame = 0;
		int64_t LastFrame = 0;
		double MaxValue = 0.0;
		bool bAny = false;
		// The frames of a bucket of the longest downsampled series; 0 when every series is drawn as it is.
		int64_t BucketFrames = 0;
		for (const FTimingSeries& Series : Data.Present)
		{
			for (const auto& [Frame, Value] : Series.Points)
			{
				// The first value sets both ends. Comparing it with the initial 0 would make a run
				// that starts at frame 5000 begin at 0.
				FirstFrame = bAny ? std::min(FirstFrame, Frame) : Frame;
				LastFrame = bAny ? std::max(LastFrame, Frame) : Frame;
				MaxValue = std::max(MaxValue, Value);
				bAny = true;
			}
			if (Series.Points.size() > MaxPlotPoints)
			{
				// The same formula as in DownsampleSeries, for the legend; the two must change
				// together.
				const int64_t Span = Series.Points.rbegin()->first - Series.Points.begin()->first + 1;
				BucketFrames = std::max(BucketFrames, (Span + int64_t(MaxPlotPoints) - 1) / int64_t(MaxPlotPoints));
			}
		}
		const FChartAxes Axes = FChartAxes::Around(double(FirstFrame), double(LastFrame), 0.0, MaxValue);
		std::ostringstream Svg;
		Svg << Axes.Open(Title, "frame", "time (ms)");
		// A series is present only with at least one value, so this holds just when Present is
		// empty. The legend is still drawn then.
		if (!bAny)
		{
			Svg << "<text x=\"" << Axes.Left + Axes.PlotWidth / 2 << "\" y=\"" << Axes.Top + Axes.PlotHeight / 2
			    << "\" text-anchor=\"middle\" fill=\"#888888\">"
			    << (Data.bFileFound ? "no profiling values received in any frame" : "no profiling.jsonl")
			    << "</text>\n";
		}

		// One line per series (over the band of its buckets' extremes when it is long), then the legend.
		for (const FTimingSeries& Series : Data.Present)
		{
			const char* Colour = SeriesColours[Series.Slot % std::size(SeriesColours)];
			const std::vector<FPlotPoint> Points = DownsampleSeries(Series.Points, MaxPlotPoints);
			if (Series.Points.size() > MaxPlotPoints)
			{
				Svg << "<polygon data-band=\"" << EscapeXml(Series.Name) << "\" fill=\"" << Colour
				    << "\" fill-opacity=\"0.25\" stroke=\"none\" points=\"";
				// The outline runs left to right along the greatest values, then back along the
				// least, so the polygon closes around the band.
				for (const FPlotPoint& Point : Points)
				{
					Svg << ChartNumber(Axes.X(Point.Frame)) << "," << ChartNumber(Axes.Y(Point.Max)) << " ";
				}
				for (auto It = Points.rbegin(); It != Points.rend(); ++It)
				{
					Svg << ChartNumber(Axes.X(It->Frame)) << "," << ChartNumber(Axes.Y(It->Min))
					    << (std::next(It) == Points.rend() ? "" : " ");
				}
				Svg << "\"/>\n";
			}
			Svg << "<polyline data-series=\"" << EscapeXml(Series.Name) << "\" fill=\"none\" stroke=\"" << Colour
			    << "\" stroke-width=\"1.5\" points=\"";
			const char* Separator = "";
			for (const FPlotPoint& Point : Points)
			{
				Svg << Separator << ChartNumber(Axes.X(Point.Frame)) << "," << ChartNumber(Axes.Y(Point.Mean));
				Separator = " ";
			}
			Svg << "\"/>\n";
		}
		// The baseline of the last legend row. Each row moves it down before writing, so a missing
		// kind of row leaves no gap.
		double LegendY = Axes.Top + 10;
		Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY << "\" font-weight=\"bold\">series</text>\n";
		for (const FTimingSeries& Series : Data.Present)
		{
			LegendY += 20;
			Svg << "<line x1=\"" << Axes.LegendX << "\" y1=\"" << LegendY - 4 << "\" x2=\"" << Axes.LegendX + 24
			    << "\" y2=\"" << LegendY - 4 << "\" stroke=\"" << SeriesColours[Series.Slot % std::size(SeriesColours)]
			    << "\" stroke-width=\"3\"/>\n<text x=\"" << Axes.LegendX + 30 << "\" y=\"" << LegendY << "\">"
			    << EscapeXml(Series.Name) << "</text>\n";
		}
		for (const std::string& Name : Data.Absent)
		{
			LegendY += 20;
			Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY << "\" fill=\"#888888\">" << EscapeXml(Name)
			    << ": absent</text>\n";
		}
		if (Data.BadLines)
		{
			LegendY += 20;
			Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY << "\" fill=\"#c92a2a\">" << Data.BadLines
			    << " unreadable lines</text>\n";
		}
		if (BucketFrames > 0)
		{
			LegendY += 30;
			Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY << "\" fill=\"#555555\">line: mean of "
			    << BucketFrames << " frames</text>\n<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY + 16
			    << "\" fill=\"#555555\">band: least to greatest</text>\n";
		}
		Svg << "</svg>\n";
		return Svg.str();
	}
} // namespace VantrixReport
