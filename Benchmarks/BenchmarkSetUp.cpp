/*
 * Gathers the GoogleTest failures recorded outside a test into one string, and reports a failed
 * set-up on stderr.
 */
#include "BenchmarkSetUp.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace PivoraBenchmark
{
	std::string HelperFailures()
	{
		// Assertions made while no test is running land in the ad hoc result.
		const ::testing::TestResult& Result = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
		std::string Failures;
		for (int Index = 0; Index < Result.total_part_count(); ++Index)
		{
			const ::testing::TestPartResult& Part = Result.GetTestPartResult(Index);
			if (Part.failed())
			{
				// Failures "a" and "b" give "a; b".
				Failures += std::string(Failures.empty() ? "" : "; ") + Part.message();
			}
		}
		return Failures;
	}

	int FailSetUp(const char* Program, const std::string& Reason)
	{
		std::fprintf(stderr, "%s: set-up failed: %s\n", Program, Reason.c_str());
		std::fflush(stderr);
		return 1;
	}
} // namespace PivoraBenchmark
