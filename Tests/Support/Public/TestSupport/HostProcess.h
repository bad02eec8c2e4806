// Runs pivora-host (or any program) as a child process with extra environment variables and waits for
// it, with a time limit after which the child is killed.

#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace PivoraTest
{
	struct FProcessResult
	{
		// The exit code; -1 when the child was killed by a signal or the time limit.
		int ExitCode = -1;
		bool bTimedOut = false;
		// Standard output and standard error together.
		std::string Output;
	};

	// The program that runs a project headless.
	std::filesystem::path PivoraHostProgram();

	FProcessResult RunProcess(const std::filesystem::path& Program, const std::vector<std::string>& Arguments,
	                          const std::vector<std::pair<std::string, std::string>>& Environment = {},
	                          int TimeoutSeconds = 60);
} // namespace PivoraTest
