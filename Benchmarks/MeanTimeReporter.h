// The console report of a benchmark program that prints its own summary after the run: it passes every
// run on to the console and keeps each benchmark's mean wall time per iteration, the "mean" aggregate
// of its repetitions or its one run without them.

#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace PivoraBenchmark
{
	class FMeanTimeReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& Runs) override;

		/** The mean seconds per iteration of the benchmark function Name; 0 when it did not run or failed. */
		double Mean(const std::string& Name) const;

	private:
		// Repetitions report their iteration runs before the aggregates, so the mean is written last.
		std::map<std::string, double> MeanSeconds;
	};
} // namespace PivoraBenchmark
