// Where the library doubles are and how their records read.

#include "TestSupport/LibraryDoubles.h"

#include "RecordedText.h"
#include "TestSupport/TempDirectory.h"

#include <cstdlib>
#include <sstream>

namespace PivoraTest
{
	std::filesystem::path RecordingDouble()
	{
		return PIVORA_DOUBLE_RECORDING;
	}

	std::filesystem::path DoubleWithoutLogToVantrix()
	{
		return PIVORA_DOUBLE_NO_LOG_TO_VANTRIX;
	}

	std::filesystem::path DoubleWithoutInitialise()
	{
		return PIVORA_DOUBLE_NO_INITIALISE;
	}

	FScopedEnvironment::FScopedEnvironment(const char* Name, const std::string& Value) : VariableName(Name)
	{
		setenv(Name, Value.c_str(), 1);
	}

	FScopedEnvironment::~FScopedEnvironment()
	{
		unsetenv(VariableName.c_str());
	}

	std::vector<std::string> ReadRecord(const std::filesystem::path& RecordFile)
	{
		std::vector<std::string> Lines;
		std::istringstream Stream(ReadTextFile(RecordFile));
		for (std::string Line; std::getline(Stream, Line);)
		{
			Lines.push_back(Line);
		}
		return Lines;
	}

	std::vector<std::string> RecordedCalls(const std::vector<std::string>& Record, const std::string& Prefix)
	{
		std::vector<std::string> Calls;
		for (const std::string& Line : Record)
		{
			if (Line.compare(0, Prefix.size(), Prefix) == 0)
			{
				Calls.push_back(Line);
			}
		}
		return Calls;
	}

	std::size_t CountCalls(const std::vector<std::string>& Record, const std::string& Prefix)
	{
		return RecordedCalls(Record, Prefix).size();
	}

	std::string RecordedText(const std::string& Text)
	{
		return EscapeRecordedText(Text);
	}

	bool WasForwardedAsLine(const std::vector<std::string>& Record, const std::string& Text)
	{
		const std::string Call = "pv_logToVantrix " + RecordedText(Text);
		for (std::size_t Index = 0; Index + 1 < Record.size(); ++Index)
		{
			if (Record[Index] == Call && Record[Index + 1] == "pv_logToVantrix \\x0a")
			{
				return true;
			}
		}
		return false;
	}
} // namespace PivoraTest
