/*
 * Turns a memory.jsonl file into samples, fits a line to those after the warm-up and draws both as
 * an SVG chart. ReadMemoryUse takes the served count of the last sample as the length of the run,
 * derives the warm-up from it and hands that limit to FitMemory. The FMemoryUse it returns
 * therefore carries everything MemorySvg needs, which only draws and fits nothing itself. Sizes
 * stay in KiB until they are drawn, where they become MiB.
 */
#include "MemoryPlot.h"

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
		constexpr const char* LineColour = "#1b6ac9";
		constexpr const char* FitColour = "#d9480f";
		// The least span of the value axis, so that a flat run's few KiB of noise do not fill the chart.
		constexpr double LeastSpanMiB = 8.0;

		double MiB(double KiB)
		{
			return KiB / 1024.0;
		}
	} // namespace

	// A run of 5000 frames gets 1000 and one of 50000 gets 5000. The template argument is spelled
	// out because the int 1000 and the uint64_t quotient would not deduce one type.
	uint64_t MemoryWarmupFrames(uint64_t FramesServed)
	{
		return std::max<uint64_t>(1000, FramesServed / 10);
	}

	// The first pass finds the means, the second sums the deviations from them; the slope is
	// covariance over variance, scaled to 1000 frames. Samples of 2000 KiB at 1000 frames and 2100
	// KiB at 2000 have the means 1500 and 2050, a covariance sum of 50000 and a variance sum of
	// 500000, which gives 0.1 KiB per frame or 100 per 1000.
	std::optional<FMemoryFit> FitMemory(const std::vector<FMemorySample>& Samples, uint64_t FromServed)
	{
		double Count = 0.0;
		double MeanX = 0.0;
		double MeanY = 0.0;
		for (const FMemorySample& Sample : Samples)
		{
			if (Sample.Served >= FromServed)
			{
				Count += 1.0;
				MeanX += double(Sample.Served);
				MeanY += double(Sample.ResidentKiB);
			}
		}
		if (Count < 2.0)
		{
			return std::nullopt;
		}
		MeanX /= Count;
		MeanY /= Count;
		double Covariance = 0.0;
		double Variance = 0.0;
		for (const FMemorySample& Sample : Samples)
		{
			// Must be the same condition as in the first pass, or the deviations would be taken
			// from the mean of other samples.
			if (Sample.Served >= FromServed)
			{
				Covariance += (double(Sample.Served) - MeanX) * (double(Sample.ResidentKiB) - MeanY);
				Variance += (double(Sample.Served) - MeanX) * (double(Sample.Served) - MeanX);
			}
		}
		// Samples that all share one served count have no spread along the x axis, and the
		// division below would be by zero.
		if (Variance == 0.0)
		{
			return std::nullopt;
		}
		return FMemoryFit{Covariance / Variance * 1000.0, MeanX, MeanY};
	}

	FMemoryUse ReadMemoryUse(const std::string& Path)
	{
		FMemoryUse Use;
		std::string Text;
		Use.bFileFound = VantrixServer::ReadTextFile(Path, Text);
		std::istringstream Lines(Text);
		for (std::string Line; std::getline(Lines, Line);)
		{
			if (Line.empty())
			{
				continue;
			}
			FJson Sample;
			std::string Error;
			const FJson* Served = nullptr;
			const FJson* Resident = nullptr;
			if (VantrixServer::ParseJson(Line, Sample, Error))
			{
				Served = Sample.Find("served");
				Resident = Sample.Find("vmRssKiB");
			}
			// Negative values are refused before the casts below, as a negative double has no
			// defined conversion to uint64_t. Such a line counts as bad and reading goes on with
			// the next.
			if (!Served || !Served->IsNumber() || Served->AsNumber() < 0 || !Resident || !Resident->IsNumber() ||
			    Resident->AsNumber() < 0)
			{
				++Use.BadLines;
				continue;
			}
			Use.Samples.push_back({uint64_t(Served->AsNumber()), int64_t(Resident->AsNumber())});
		}
		if (!Use.Samples.empty())
		{
			// back() needs a sample, and without one there is no run length to derive a warm-up
			// from; WarmupFrames then stays 0 and Fit empty.
			Use.WarmupFrames = MemoryWarmupFrames(Use.Samples.back().Served);
			Use.Fit = FitMemory(Use.Samples, Use.WarmupFrames);
		}
		return Use;
	}

	std::string MemorySvg(const std::string& Title, const FMemoryUse& Use)
	{
		// These ranges serve a chart without samples: the axes divide by the width of their
		// ranges, so they need one that is not empty.
		double Low = 0.0;
		double High = LeastSpanMiB;
		double LastServed = 1000.0;
		if (!Use.Samples.empty())
		{
			const auto [Least, Most] = std::minmax_element(Use.Samples.begin(), Use.Samples.end(),
			                                               [](const FMemorySample& A, const FMemorySample& B)
			                                               { return A.ResidentKiB < B.ResidentKiB; });
			Low = MiB(double(Least->ResidentKiB));
			High = MiB(double(Most->ResidentKiB));
			// Widens the range evenly around its middle: 100 to 102 MiB becomes 97 to 105, so the
			// curve stays centred.
			if (High - Low < LeastSpanMiB)
			{
				const double Middle = (Low + High) / 2.0;
				Low = Middle - LeastSpanMiB / 2.0;
				High = Middle + LeastSpanMiB / 2.0;
			}
			LastServed = double(Use.Samples.back().Served);
		}
		const FChartAxes Axes = FChartAxes::Around(0.0, LastServed, Low, High);
		std::ostringstream Svg;
		Svg << Axes.Open(Title, "frames served", "resident memory (MiB)");
		if (Use.Samples.empty())
		{
			Svg << "<text x=\"" << Axes.Left + Axes.PlotWidth / 2 << "\" y=\"" << Axes.Top + Axes.PlotHeight / 2
			    << "\" text-anchor=\"middle\" fill=\"#888888\">"
			    << (Use.bFileFound ? "no sample: fewer than 1000 frames served" : "no memory.jsonl") << "</text>\n";
		}
		else
		{
			// The warm-up is at least 1000 frames and can be longer than the axis, so the shading
			// is cut off at the right edge of the plot.
			const double WarmupEnd = std::min(double(Use.WarmupFrames), Axes.XMax);
			Svg << "<rect data-warmup=\"" << Use.WarmupFrames << "\" x=\"" << Axes.Left << "\" y=\"" << Axes.Top
			    << "\" width=\"" << ChartNumber(Axes.X(WarmupEnd) - Axes.Left) << "\" height=\"" << Axes.PlotHeight
			    << "\" fill=\"#888888\" fill-opacity=\"0.15\"/>\n";
			Svg << "<polyline data-series=\"VmRSS\" fill=\"none\" stroke=\"" << LineColour
			    << "\" stroke-width=\"1.5\" points=\"";
			const char* Separator = "";
			for (const FMemorySample& Sample : Use.Samples)
			{
				Svg << Separator << ChartNumber(Axes.X(double(Sample.Served))) << ","
				    << ChartNumber(Axes.Y(MiB(double(Sample.ResidentKiB))));
				Separator = " ";
			}
			Svg << "\"/>\n";
		}
		if (Use.Fit)
		{
			const FMemoryFit& Fit = *Use.Fit;
			// Evaluates the line from its mean point and turns the slope back into KiB per frame.
			// With means of 1500 frames and 2050 KiB and a slope of 100, 2000 frames give 2050 +
			// 500 * 100 / 1000 = 2100 KiB.
			auto Fitted = [&](double Served)
			{ return MiB(Fit.MeanKiB + (Served - Fit.MeanServed) * Fit.SlopeKiBPer1000Frames / 1000.0); };
			// The line begins where the shading ends, even when the first fitted sample comes
			// later.
			const double From = double(Use.WarmupFrames);
			Svg << "<line data-fit=\"slope\" x1=\"" << ChartNumber(Axes.X(From)) << "\" y1=\""
			    << ChartNumber(Axes.Y(Fitted(From))) << "\" x2=\"" << ChartNumber(Axes.X(LastServed)) << "\" y2=\""
			    << ChartNumber(Axes.Y(Fitted(LastServed))) << "\" stroke=\"" << FitColour
			    << "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
		}

		// LegendY is the text baseline of the current legend row and moves down from row to row;
		// the colour strokes lie 4 units above it, level with the letters.
		double LegendY = Axes.Top + 10;
		Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY << "\" font-weight=\"bold\">VmRSS</text>\n";
		LegendY += 20;
		Svg << "<line x1=\"" << Axes.LegendX << "\" y1=\"" << LegendY - 4 << "\" x2=\"" << Axes.LegendX + 24
		    << "\" y2=\"" << LegendY - 4 << "\" stroke=\"" << LineColour << "\" stroke-width=\"3\"/>\n<text x=\""
		    << Axes.LegendX + 30 << "\" y=\"" << LegendY << "\">every 1000 frames</text>\n";
		LegendY += 20;
		Svg << "<line x1=\"" << Axes.LegendX << "\" y1=\"" << LegendY - 4 << "\" x2=\"" << Axes.LegendX + 24
		    << "\" y2=\"" << LegendY - 4 << "\" stroke=\"" << FitColour
		    << "\" stroke-width=\"3\" stroke-dasharray=\"6 4\"/>\n<text x=\"" << Axes.LegendX + 30 << "\" y=\""
		    << LegendY << "\">fit after warm-up</text>\n";
		LegendY += 30;
		char Slope[96];
		if (Use.Fit)
		{
			std::snprintf(Slope, sizeof(Slope), "slope %+.2f KiB", Use.Fit->SlopeKiBPer1000Frames);
		}
		else
		{
			std::snprintf(Slope, sizeof(Slope), "no slope: < 2 samples");
		}
		Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY << "\">" << Slope << "</text>\n";
		Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY + 16 << "\">per 1000 frames after</text>\n";
		Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY + 32 << "\">" << Use.WarmupFrames
		    << " frames of warm-up</text>\n";
		// Shown only when lines were skipped, so a reader knows that the curve lacks samples.
		if (Use.BadLines)
		{
			Svg << "<text x=\"" << Axes.LegendX << "\" y=\"" << LegendY + 56 << "\" fill=\"#c92a2a\">" << Use.BadLines
			    << " unreadable lines</text>\n";
		}
		Svg << "</svg>\n";
		return Svg.str();
	}
} // namespace VantrixReport
