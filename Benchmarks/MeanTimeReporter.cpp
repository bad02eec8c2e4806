/*
 * Keeps the latest wall time in seconds under each function name, which variants with different
 * arguments share.
 */
#include "MeanTimeReporter.h"

namespace PivoraBenchmark
{
	void FMeanTimeReporter::ReportRuns(const std::vector<Run>& Runs)
	{
		for (const Run& Each : Runs)
		{
			const bool bMean = Each.run_type == Run::RT_Aggregate && Each.aggregate_name == "mean";
			if ((bMean || Each.run_type == Run::RT_Iteration) && !Each.error_occurred)
			{
				// The time arrives in the benchmark's own unit: 5 in milliseconds, divided by
				// 1000, is stored as 0.005.
				MeanSeconds[Each.run_name.function_name] =
				    Each.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(Each.time_unit);
			}
		}
		ConsoleReporter::ReportRuns(Runs);
	}

	double FMeanTimeReporter::Mean(const std::string& Name) const
	{
		const auto Found = MeanSeconds.find(Name);
		return Found == MeanSeconds.end() ? 0.0 : Found->second;
	}
} // namespace PivoraBenchmark
