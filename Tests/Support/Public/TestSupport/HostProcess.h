// Runs pivora-host (or any program) as a child process with extra environment variables and waits for
// it, with a time limit after which the child is killed.

#pragma once

#include "TestSupport/TempDirectory.h"

#include <filesystem>
#include <functional>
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
		// The signal that ended the child; 0 when it exited.
		int Signal = 0;
	};

	// The program that runs a project headless.
	std::filesystem::path PivoraHostProgram();

	// A child process started at construction, its standard output and standard error going to one file
	// and its standard input reading nothing. A child still running when the object goes is killed.
	class FChildProcess
	{
	public:
		FChildProcess(const std::filesystem::path& Program, const std::vector<std::string>& Arguments,
		              const std::vector<std::pair<std::string, std::string>>& Environment = {});
		~FChildProcess();
		FChildProcess(const FChildProcess&) = delete;
		FChildProcess& operator=(const FChildProcess&) = delete;

		// Sends a signal (SIGINT, as Ctrl+C does) to the running child.
		void Signal(int Number) const;
		// Waits until the child ends, killing it after TimeoutSeconds; call once.
		FProcessResult Wait(int TimeoutSeconds = 60);

	private:
		FTempDirectory OutputFolder;
		int Child = -1;
	};

	FProcessResult RunProcess(const std::filesystem::path& Program, const std::vector<std::string>& Arguments,
	                          const std::vector<std::pair<std::string, std::string>>& Environment = {},
	                          int TimeoutSeconds = 60);

	// Waits for Condition (what a child process has written or become), checking every 20 ms, for at most a
	// minute; true when it held.
	bool WaitUntil(const std::function<bool()>& Condition);
} // namespace PivoraTest
