#include "TimingPlot.h"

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

		constexpr double Width = 900.0;
		constexpr double Height = 420.0;
		constexpr double Left = 70.0;
		constexpr double Right = 220.0; // room for the legend
		constexpr double Top = 40.0;
		constexpr double Bottom = 60.0;

		std::string Number(double Value)
		{
			char Buffer[32];
			std::snprintf(Buffer, sizeof(Buffer), "%.1f", Value);
			return Buffer;
		}

		std::string TickLabel(double Value)
		{
			char Buffer[32];
			std::snprintf(Buffer, sizeof(Buffer), "%g", Value);
			return Buffer;
		}

		// A step of 1, 2 or 5 times a power of ten that cuts 0 .. Span into at most about six parts.
		double NiceStep(double Span)
		{
			if (Span <= 0.0)
			{
				return 1.0;
			}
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

	std::vector<std::string> PlottedSeries(bool bFollower)
	{
		return {"Frame Time", "Game Time", "Render Time", "GPU Time", bFollower ? "Receive Time" : "Await Time"};
	}

	FTimingData ReadTimingData(const std::string& ProfilingPath, bool bFollower)
	{
		std::map<std::string, std::map<int64_t, double>> Received;
		FTimingData Data;
		std::string Text;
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
				if (Name && Name->IsString() && Value && Value->IsNumber() && std::isfinite(Value->AsNumber()))
				{
					Received[Name->AsString()][int64_t(Frame->AsNumber())] = Value->AsNumber();
				}
			}
		}
		const std::vector<std::string> Plotted = PlottedSeries(bFollower);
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
		for (const FTimingSeries& Series : Data.Present)
		{
			for (const auto& [Frame, Value] : Series.Points)
			{
				FirstFrame = bAny ? std::min(FirstFrame, Frame) : Frame;
				LastFrame = bAny ? std::max(LastFrame, Frame) : Frame;
				MaxValue = std::max(MaxValue, Value);
				bAny = true;
			}
		}
		const double YStep = NiceStep(MaxValue);
		const double YMax = std::max(YStep, std::ceil(MaxValue / YStep) * YStep);
		const double XStep = NiceStep(double(LastFrame - FirstFrame));
		const double XMin = std::floor(double(FirstFrame) / XStep) * XStep;
		const double XMax = std::max(XMin + XStep, std::ceil(double(LastFrame) / XStep) * XStep);
		const double PlotWidth = Width - Left - Right;
		const double PlotHeight = Height - Top - Bottom;
		auto X = [&](double Frame) { return Left + (Frame - XMin) / (XMax - XMin) * PlotWidth; };
		auto Y = [&](double Value) { return Top + PlotHeight - Value / YMax * PlotHeight; };

		std::ostringstream Svg;
		Svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
		    << "\" viewBox=\"0 0 " << Width << " " << Height << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
		Svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
		Svg << "<text x=\"" << Left << "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" << EscapeXml(Title)
		    << "</text>\n";

		// Grid and ticks.
		Svg << "<g stroke=\"#dddddd\" stroke-width=\"1\">\n";
		for (double Value = 0.0; Value <= YMax + YStep / 2; Value += YStep)
		{
			Svg << "<line x1=\"" << Left << "\" y1=\"" << Number(Y(Value)) << "\" x2=\"" << Left + PlotWidth
			    << "\" y2=\"" << Number(Y(Value)) << "\"/>\n";
		}
		Svg << "</g>\n<g text-anchor=\"end\">\n";
		for (double Value = 0.0; Value <= YMax + YStep / 2; Value += YStep)
		{
			Svg << "<text x=\"" << Left - 6 << "\" y=\"" << Number(Y(Value) + 4) << "\">" << TickLabel(Value)
			    << "</text>\n";
		}
		Svg << "</g>\n<g text-anchor=\"middle\">\n";
		for (double Frame = XMin; Frame <= XMax + XStep / 2; Frame += XStep)
		{
			Svg << "<text x=\"" << Number(X(Frame)) << "\" y=\"" << Top + PlotHeight + 18 << "\">" << TickLabel(Frame)
			    << "</text>\n";
		}
		Svg << "</g>\n";
		Svg << "<g stroke=\"black\" stroke-width=\"1\">\n<line x1=\"" << Left << "\" y1=\"" << Top << "\" x2=\"" << Left
		    << "\" y2=\"" << Top + PlotHeight << "\"/>\n<line x1=\"" << Left << "\" y1=\"" << Top + PlotHeight
		    << "\" x2=\"" << Left + PlotWidth << "\" y2=\"" << Top + PlotHeight << "\"/>\n</g>\n";
		Svg << "<text x=\"" << Left + PlotWidth / 2 << "\" y=\"" << Height - 16
		    << "\" text-anchor=\"middle\">frame</text>\n";
		Svg << "<text transform=\"translate(18 " << Top + PlotHeight / 2
		    << ") rotate(-90)\" text-anchor=\"middle\">time (ms)</text>\n";
		if (!bAny)
		{
			Svg << "<text x=\"" << Left + PlotWidth / 2 << "\" y=\"" << Top + PlotHeight / 2
			    << "\" text-anchor=\"middle\" fill=\"#888888\">"
			    << (Data.bFileFound ? "no profiling values received in any frame" : "no profiling.jsonl")
			    << "</text>\n";
		}

		// One line per series, then the legend.
		for (size_t i = 0; i < Data.Present.size(); ++i)
		{
			Svg << "<polyline data-series=\"" << EscapeXml(Data.Present[i].Name) << "\" fill=\"none\" stroke=\""
			    << SeriesColours[Data.Present[i].Slot % std::size(SeriesColours)]
			    << "\" stroke-width=\"1.5\" points=\"";
			const char* Separator = "";
			for (const auto& [Frame, Value] : Data.Present[i].Points)
			{
				Svg << Separator << Number(X(double(Frame))) << "," << Number(Y(Value));
				Separator = " ";
			}
			Svg << "\"/>\n";
		}
		const double LegendX = Width - Right + 20;
		double LegendY = Top + 10;
		Svg << "<text x=\"" << LegendX << "\" y=\"" << LegendY << "\" font-weight=\"bold\">series</text>\n";
		for (size_t i = 0; i < Data.Present.size(); ++i)
		{
			LegendY += 20;
			Svg << "<line x1=\"" << LegendX << "\" y1=\"" << LegendY - 4 << "\" x2=\"" << LegendX + 24 << "\" y2=\""
			    << LegendY - 4 << "\" stroke=\"" << SeriesColours[Data.Present[i].Slot % std::size(SeriesColours)]
			    << "\" stroke-width=\"3\"/>\n<text x=\"" << LegendX + 30 << "\" y=\"" << LegendY << "\">"
			    << EscapeXml(Data.Present[i].Name) << "</text>\n";
		}
		for (const std::string& Name : Data.Absent)
		{
			LegendY += 20;
			Svg << "<text x=\"" << LegendX << "\" y=\"" << LegendY << "\" fill=\"#888888\">" << EscapeXml(Name)
			    << ": absent</text>\n";
		}
		if (Data.BadLines)
		{
			LegendY += 20;
			Svg << "<text x=\"" << LegendX << "\" y=\"" << LegendY << "\" fill=\"#c92a2a\">" << Data.BadLines
			    << " unreadable lines</text>\n";
		}
		Svg << "</svg>\n";
		return Svg.str();
	}
} // namespace VantrixReport
