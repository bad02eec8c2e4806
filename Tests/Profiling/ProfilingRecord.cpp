/*
 * Turns the recorded text of the profiling calls back into name and value pairs, which the two
 * lookup functions then read without changing their order.
 */
#include "ProfilingRecord.h"

#include "TestSupport/LibraryDoubles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace PivoraTest
{
	std::vector<FProfilingEntries> ProfilingCalls(const std::vector<std::string>& Record)
	{
		std::vector<FProfilingEntries> Calls;
		for (const std::string& Line : RecordedCalls(Record, "pv_sendProfilingData "))
		{
			// "pv_sendProfilingData <count> name=value|name=value..."
			const std::size_t CountStart = Line.find(' ') + 1;
			// In "pv_sendProfilingData 2 A=1|B=2" the count starts at 21 and this is 22. A line
			// that ends after its count gives npos: substr then takes the rest of the line and the
			// entry list stays empty.
			const std::size_t CountEnd = Line.find(' ', CountStart);
			const int Count = std::atoi(Line.substr(CountStart, CountEnd - CountStart).c_str());
			FProfilingEntries Entries;
			if (CountEnd != std::string::npos)
			{
				std::stringstream Stream(Line.substr(CountEnd + 1));
				std::string Entry;
				while (std::getline(Stream, Entry, '|'))
				{
					// The last equals sign splits the entry, so a name may contain one itself.
					const std::size_t Equals = Entry.rfind('=');
					Entries.emplace_back(Entry.substr(0, Equals), std::strtof(Entry.c_str() + Equals + 1, nullptr));
				}
			}
			EXPECT_EQ(static_cast<std::size_t>(Count), Entries.size()) << Line;
			Calls.push_back(std::move(Entries));
		}
		return Calls;
	}

	std::vector<std::string> EntryNames(const FProfilingEntries& Entries)
	{
		std::vector<std::string> Names;
		for (const auto& Entry : Entries)
		{
			Names.push_back(Entry.first);
		}
		return Names;
	}

	float EntryValue(const FProfilingEntries& Entries, const std::string& Name)
	{
		for (const auto& Entry : Entries)
		{
			if (Entry.first == Name)
			{
				return Entry.second;
			}
		}
		// The failure is not fatal, so the caller goes on with the -1.
		ADD_FAILURE() << "no entry " << Name;
		return -1.0f;
	}
} // namespace PivoraTest
