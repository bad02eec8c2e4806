// Ending a benchmark program whose set-up failed: it must not measure anything and must exit non-zero
// with the reason, rather than report figures of a set-up that did not happen.

#pragma once

#include <string>

namespace PivoraBenchmark
{
	// What the test helpers a benchmark shares with the tests reported as failures: they report through
	// GoogleTest assertions, which outside a test only print. Empty when they reported none.
	std::string HelperFailures();

	// Prints "<Program>: set-up failed: <Reason>" to stderr and answers the exit code for main (1).
	int FailSetUp(const char* Program, const std::string& Reason);
} // namespace PivoraBenchmark
