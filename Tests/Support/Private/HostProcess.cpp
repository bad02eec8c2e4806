// Child processes for tests.

#include "TestSupport/HostProcess.h"

#include "TestSupport/TempDirectory.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace PivoraTest
{
	std::filesystem::path PivoraHostProgram()
	{
		return PIVORA_HOST_PROGRAM;
	}

	FProcessResult RunProcess(const std::filesystem::path& Program, const std::vector<std::string>& Arguments,
	                          const std::vector<std::pair<std::string, std::string>>& Environment, int TimeoutSeconds)
	{
		FTempDirectory OutputFolder;
		const std::filesystem::path OutputFile = OutputFolder.Path() / "output.txt";

		const pid_t Child = fork();
		if (Child == 0)
		{
			const int Output = open(OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			dup2(Output, STDOUT_FILENO);
			dup2(Output, STDERR_FILENO);
			const int Input = open("/dev/null", O_RDONLY);
			dup2(Input, STDIN_FILENO);
			for (const auto& [Name, Value] : Environment)
			{
				setenv(Name.c_str(), Value.c_str(), 1);
			}
			std::vector<char*> Argv;
			std::string ProgramPath = Program.string();
			Argv.push_back(ProgramPath.data());
			std::vector<std::string> Copies = Arguments;
			for (std::string& Argument : Copies)
			{
				Argv.push_back(Argument.data());
			}
			Argv.push_back(nullptr);
			execv(ProgramPath.c_str(), Argv.data());
			_exit(127);
		}

		FProcessResult Result;
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
		int Status = 0;
		while (true)
		{
			const pid_t Done = waitpid(Child, &Status, WNOHANG);
			if (Done == Child)
			{
				break;
			}
			if (std::chrono::steady_clock::now() > Deadline)
			{
				kill(Child, SIGKILL);
				waitpid(Child, &Status, 0);
				Result.bTimedOut = true;
				break;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		if (!Result.bTimedOut && WIFEXITED(Status))
		{
			Result.ExitCode = WEXITSTATUS(Status);
		}
		Result.Output = ReadTextFile(OutputFile);
		return Result;
	}
} // namespace PivoraTest
