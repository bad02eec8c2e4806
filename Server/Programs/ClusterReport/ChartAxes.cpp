/*
 * Turns data ranges into rounded chart axes and writes the SVG text that starts a chart. Around
 * picks a step for each direction and widens the range to whole steps; Open then walks those
 * limits to draw grid lines and labels. Open leaves the svg element unclosed, so the caller
 * appends its own shapes and the closing tag.
 */
#include "ChartAxes.h"

#include "ReportText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace VantrixReport
{
	namespace
	{
		std::string TickLabel(double Value)
		{
			// %g keeps six significant digits and drops trailing zeros, so a summed
			// 0.30000000000000004 is labelled 0.3.
			char Buffer[32];
			std::snprintf(Buffer, sizeof(Buffer), "%g", Value);
			return Buffer;
		}

		// A step of 1, 2 or 5 times a power of ten that cuts a span into at most about six parts.
		double NiceStep(double Span)
		{
			// An empty or reversed span has no usable logarithm; step 1 also keeps the divisions
			// in Around finite.
			if (Span <= 0.0)
			{
				return 1.0;
			}
			// For a span of 34, Raw is 5.67 and Power 1; factors 1, 2 and 5 fall short, so the
			// step is 10.
			const double Raw = Span / 6.0;
			const double Power = std::pow(10.0, std::floor(std::log10(Raw)));
			for (const double Factor : {1.0, 2.0, 5.0, 10.0})
			{
				if (Factor * Power >= Raw)
				{
					return Factor * Power;
				}
			}
			return 10.0 * Power;
		}
	} // namespace

	std::string ChartNumber(double Value)
	{
		char Buffer[32];
		std::snprintf(Buffer, sizeof(Buffer), "%.1f", Value);
		return Buffer;
	}

	FChartAxes FChartAxes::Around(double XFirst, double XLast, double YLow, double YHigh)
	{
		FChartAxes Axes;
		// The Y axis never starts below zero, even when the data does.
		const double YFrom = std::max(0.0, YLow);
		Axes.YStep = NiceStep(YHigh - YFrom);
		Axes.YMin = std::floor(YFrom / Axes.YStep) * Axes.YStep;
		// At least one step high, so equal limits still give a range: 5 to 5 becomes 5 to 6.
		Axes.YMax = std::max(Axes.YMin + Axes.YStep, std::ceil(YHigh / Axes.YStep) * Axes.YStep);
		Axes.XStep = NiceStep(XLast - XFirst);
		Axes.XMin = std::floor(XFirst / Axes.XStep) * Axes.XStep;
		Axes.XMax = std::max(Axes.XMin + Axes.XStep, std::ceil(XLast / Axes.XStep) * Axes.XStep);
		return Axes;
	}

	std::string FChartAxes::Open(const std::string& Title, const std::string& XLabel, const std::string& YLabel) const
	{
		std::ostringstream Svg;
		Svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
		    << "\" viewBox=\"0 0 " << Width << " " << Height << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
		Svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
		Svg << "<text x=\"" << Left << "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" << EscapeXml(Title)
		    << "</text>\n";

		Svg << "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
		// The extra half step keeps rounding errors in the repeated sum from losing the last line.
		for (double Value = YMin; Value <= YMax + YStep / 2; Value += YStep)
		{
			Svg << "<line x1=\"" << Left << "\" y1=\"" << ChartNumber(Y(Value)) << "\" x2=\"" << Left + PlotWidth
			    << "\" y2=\"" << ChartNumber(Y(Value)) << "\"/>\n";
		}
		Svg << "</g>\n<g text-anchor=\"end\">\n";
		for (double Value = YMin; Value <= YMax + YStep / 2; Value += YStep)
		{
			// SVG y grows downwards, so adding 4 lowers the baseline and centres the text on its
			// grid line.
			Svg << "<text x=\"" << Left - 6 << "\" y=\"" << ChartNumber(Y(Value) + 4) << "\">" << TickLabel(Value)
			    << "</text>\n";
		}
		Svg << "</g>\n<g text-anchor=\"middle\">\n";
		for (double Value = XMin; Value <= XMax + XStep / 2; Value += XStep)
		{
			Svg << "<text x=\"" << ChartNumber(X(Value)) << "\" y=\"" << Top + PlotHeight + 18 << "\">"
			    << TickLabel(Value) << "</text>\n";
		}
		Svg << "</g>\n";
		Svg << "<g stroke=\"black\" stroke-width=\"1\">\n<line x1=\"" << Left << "\" y1=\"" << Top << "\" x2=\"" << Left
		    << "\" y2=\"" << Top + PlotHeight << "\"/>\n<line x1=\"" << Left << "\" y1=\"" << Top + PlotHeight
		    << "\" x2=\"" << Left + PlotWidth << "\" y2=\"" << Top + PlotHeight << "\"/>\n</g>\n";
		Svg << "<text x=\"" << Left + PlotWidth / 2 << "\" y=\"" << Height - 16 << "\" text-anchor=\"middle\">"
		    << EscapeXml(XLabel) << "</text>\n";
		Svg << "<text transform=\"translate(18 " << Top + PlotHeight / 2 << ") rotate(-90)\" text-anchor=\"middle\">"
		    << EscapeXml(YLabel) << "</text>\n";
		return Svg.str();
	}
} // namespace VantrixReport
