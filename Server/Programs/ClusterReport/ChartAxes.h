// What the report's SVG charts share: the page size, the value ranges cut into round ticks, the mapping
// of a value onto the plot area and the drawing of the title, grid, ticks and axis labels.

#pragma once

#include <string>

namespace VantrixReport
{
	struct FChartAxes
	{
		static constexpr double Width = 900.0;
		static constexpr double Height = 420.0;
		static constexpr double Left = 70.0;
		static constexpr double Right = 220.0; // room for the legend
		static constexpr double Top = 40.0;
		static constexpr double Bottom = 60.0;
		static constexpr double PlotWidth = Width - Left - Right;
		static constexpr double PlotHeight = Height - Top - Bottom;
		static constexpr double LegendX = Width - Right + 20;

		// Axes whose ranges hold XFirst .. XLast and YLow .. YHigh, widened to whole ticks of 1, 2 or 5 times
		// a power of ten; the value axis starts at 0 unless YLow is given above it.
		static FChartAxes Around(double XFirst, double XLast, double YLow, double YHigh);

		double XMin = 0.0;
		double XMax = 1.0;
		double XStep = 1.0;
		double YMin = 0.0;
		double YMax = 1.0;
		double YStep = 1.0;

		double X(double Value) const { return Left + (Value - XMin) / (XMax - XMin) * PlotWidth; }
		double Y(double Value) const { return Top + PlotHeight - (Value - YMin) / (YMax - YMin) * PlotHeight; }

		// The opening <svg> element, a white background, the title, the grid with its tick labels, the
		// axes and their labels; the caller adds its lines and legend and closes with "</svg>\n".
		std::string Open(const std::string& Title, const std::string& XLabel, const std::string& YLabel) const;
	};

	// A coordinate as the charts write it: one decimal.
	std::string ChartNumber(double Value);
} // namespace VantrixReport
