// The timing plot of one node: the profiling values the library received per frame (profiling.jsonl),
// drawn as an SVG line chart in milliseconds over the frame number, one colour per series.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VantrixReport
{
	struct FTimingSeries
	{
		std::string Name;
		// Its place in PlottedSeries, which gives its colour: the same series has the same colour on every node.
		size_t Slot = 0;
		// Frame number to value in milliseconds; a frame sent twice keeps its last value.
		std::map<int64_t, double> Points;
	};

	struct FTimingData
	{
		// The plotted series that were received, in plotting order.
		std::vector<FTimingSeries> Present;
		// The plotted series that were never received.
		std::vector<std::string> Absent;
		// Lines of profiling.jsonl that could not be read, and whether the file was there at all.
		uint64_t BadLines = 0;
		bool bFileFound = false;
	};

	// A point of a plotted line: one frame's value, or for a long run the least, mean and greatest value of
	// a bucket of consecutive frames, placed midway between the first and last frame it holds.
	struct FPlotPoint
	{
		double Frame = 0.0;
		double Min = 0.0;
		double Mean = 0.0;
		double Max = 0.0;
	};

	// The most points a line of the timing plot has: a series of more frames is drawn in buckets.
	constexpr size_t MaxPlotPoints = 1000;

	// A series of at most MaxPoints frames as it is, a point per frame. A longer one in buckets of
	// ceil(span / MaxPoints) frames from its first frame (the span counting every frame number from the
	// first to the last, received or not), empty buckets left out: at most MaxPoints points that cover
	// every frame and keep each bucket's extremes.
	std::vector<FPlotPoint> DownsampleSeries(const std::map<int64_t, double>& Points, size_t MaxPoints);

	// The series a plot shows, in order: "Frame Time", "Game Time", "Render Time", "GPU Time", and the
	// node's wait: "Receive Time" on a follower, "Await Time" otherwise.
	std::vector<std::string> PlottedSeries(bool bFollower);

	// Reads profiling.jsonl; calls made before the first frame (frame null) are left out.
	FTimingData ReadTimingData(const std::string& ProfilingPath, bool bFollower);

	// A self-contained SVG document: title, axes with units and ticks, a line per present series and a
	// legend that names each present series by its colour and each absent one as absent. A series longer
	// than MaxPlotPoints frames is drawn by DownsampleSeries: its means as the line over a band from the
	// least to the greatest value of each bucket, and the legend says how many frames a bucket holds.
	std::string TimingSvg(const std::string& Title, const FTimingData& Data);
} // namespace VantrixReport
