// The profiling values as the recording double writes them: one pv_sendProfilingData line per frame,
// read back as the entries' names and values in the order they were sent.

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace PivoraTest
{
	using FProfilingEntries = std::vector<std::pair<std::string, float>>;

	// The entries of every pv_sendProfilingData call in the record, one list per call.
	std::vector<FProfilingEntries> ProfilingCalls(const std::vector<std::string>& Record);

	// The names of the entries, in order.
	std::vector<std::string> EntryNames(const FProfilingEntries& Entries);

	// The value of the first entry of that name; a test failure when there is none.
	float EntryValue(const FProfilingEntries& Entries, const std::string& Name);
} // namespace PivoraTest
