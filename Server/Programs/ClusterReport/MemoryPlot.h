// The resident memory of one node over a run: the samples the library wrote to memory.jsonl (one every
// 1000 frames served), how fast it grows once the warm-up is over (a least-squares slope), and a chart
// of it as an SVG document.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VantrixReport
{
	struct FMemorySample
	{
		uint64_t Served = 0;
		int64_t ResidentKiB = 0;
	};

	// A least-squares line through samples: its slope, and the mean point it passes through.
	struct FMemoryFit
	{
		double SlopeKiBPer1000Frames = 0.0;
		double MeanServed = 0.0;
		double MeanKiB = 0.0;
	};

	struct FMemoryUse
	{
		// The readable samples with a known size, in the order written.
		std::vector<FMemorySample> Samples;
		// Lines that are not a sample, samples whose size was unknown, and whether the file was there at all.
		uint64_t BadLines = 0;
		bool bFileFound = false;
		// Samples taken before this many frames were served are left out of the slope.
		uint64_t WarmupFrames = 0;
		// The line fitted to the samples after the warm-up; none with fewer than two of them.
		std::optional<FMemoryFit> Fit;
	};

	// How long a run of that many frames is given to settle (caches filled, pools grown) before its
	// memory should stay flat: a tenth of it, at least 1000 frames.
	uint64_t MemoryWarmupFrames(uint64_t FramesServed);

	// The least-squares line of resident memory over frames served (its slope in KiB per 1000 frames)
	// through the samples taken at or after FromServed frames; none when fewer than two are.
	std::optional<FMemoryFit> FitMemory(const std::vector<FMemorySample>& Samples, uint64_t FromServed);

	// Reads memory.jsonl and takes the slope after the warm-up of a run as long as its last sample.
	FMemoryUse ReadMemoryUse(const std::string& Path);

	// A self-contained SVG document: resident memory in MiB over frames served, the warm-up shaded, the
	// fitted line over the samples after it, and the slope in the legend.
	std::string MemorySvg(const std::string& Title, const FMemoryUse& Use);
} // namespace VantrixReport
