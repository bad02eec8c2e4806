// The doubles of the streaming library built beside the tests, and the record that a double writes of
// every call it receives (see Tests/Doubles/LibraryDouble.cpp for how a double is steered).

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace PivoraTest
{
	// Exports all 21 functions; records when PIVORA_DOUBLE_RECORD names a file.
	std::filesystem::path RecordingDouble();
	// Lacks pv_logToVantrix.
	std::filesystem::path DoubleWithoutLogToVantrix();
	// Lacks pv_initialise.
	std::filesystem::path DoubleWithoutInitialise();

	// Sets an environment variable for the doubles loaded from now on, and clears it again when the
	// object goes.
	class FScopedEnvironment
	{
	public:
		FScopedEnvironment(const char* Name, const std::string& Value);
		~FScopedEnvironment();
		FScopedEnvironment(const FScopedEnvironment&) = delete;
		FScopedEnvironment& operator=(const FScopedEnvironment&) = delete;

	private:
		std::string VariableName;
	};

	// The lines a double recorded, in order; empty when it recorded nothing.
	std::vector<std::string> ReadRecord(const std::filesystem::path& RecordFile);
	// The recorded lines that start with Prefix.
	std::vector<std::string> RecordedCalls(const std::vector<std::string>& Record, const std::string& Prefix);
	// How many recorded lines start with Prefix.
	std::size_t CountCalls(const std::vector<std::string>& Record, const std::string& Prefix);

	// Text as a double records it: bytes outside printable ASCII and backslashes as \xHH.
	std::string RecordedText(const std::string& Text);

	// Whether Text was forwarded as one line: a pv_logToVantrix call with it, then one with "\n".
	bool WasForwardedAsLine(const std::vector<std::string>& Record, const std::string& Text);
} // namespace PivoraTest
