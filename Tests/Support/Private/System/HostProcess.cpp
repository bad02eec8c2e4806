// Child processes for tests.

#include "TestSupport/HostProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace PivoraTest
{
	namespace
	{
		std::filesystem::path OutputFile(const FTempDirectory& Folder)
		{
			return Folder.Path() / "output.txt";
		}
	} // namespace

	std::filesystem::path PivoraHostProgram()
	{
		return PIVORA_HOST_PROGRAM;
	}

	FChildProcess::FChildProcess(const std::filesystem::path& Program, const std::vector<std::string>& Arguments,
	                             const std::vector<std::pair<std::string, std::string>>& Environment)
	{
		const std::string OutputPath = OutputFile(OutputFolder).string();
		std::string ProgramPath = Program.string();
		std::vector<std::string> Copies = Arguments;
		std::vector<char*> Argv;
		Argv.push_back(ProgramPath.data());
		for (std::string& Argument : Copies)
		{
			Argv.push_back(Argument.data());
		}
		Argv.push_back(nullptr);

		Child = fork();
		if (Child == 0)
		{
			const int Output = open(OutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
			dup2(Output, STDOUT_FILENO);
			dup2(Output, STDERR_FILENO);
			const int Input = open("/dev/null", O_RDONLY);
			dup2(Input, STDIN_FILENO);
			for (const auto& [Name, Value] : Environment)
			{
				setenv(Name.c_str(), Value.c_str(), 1);
			}
			execv(ProgramPath.c_str(), Argv.data());
			_exit(127);
		}
	}

	FChildProcess::~FChildProcess()
	{
		if (Child > 0)
		{
			kill(Child, SIGKILL);
			waitpid(Child, nullptr, 0);
		}
	}

	void FChildProcess::Signal(int Number) const
	{
		if (Child > 0)
		{
			kill(Child, Number);
		}
	}

	FProcessResult FChildProcess::Wait(int TimeoutSeconds)
	{
		FProcessResult Result;
		if (Child <= 0)
		{
			return Result;
		}
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
		int Status = 0;
		while (waitpid(Child, &Status, WNOHANG) != Child)
		{
			if (std::chrono::steady_clock::now() > Deadline)
			{
				kill(Child, SIGKILL);
				waitpid(Child, &Status, 0);
				Result.bTimedOut = true;
				break;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
		Child = -1;
		if (!Result.bTimedOut && WIFEXITED(Status))
		{
			Result.ExitCode = WEXITSTATUS(Status);
		}
		if (!Result.bTimedOut && WIFSIGNALED(Status))
		{
			Result.Signal = WTERMSIG(Status);
		}
		Result.Output = ReadTextFile(OutputFile(OutputFolder));
		return Result;
	}

	FProcessResult RunProcess(const std::filesystem::path& Program, const std::vector<std::string>& Arguments,
	                          const std::vector<std::pair<std::string, std::string>>& Environment, int TimeoutSeconds)
	{
		return FChildProcess(Program, Arguments, Environment).Wait(TimeoutSeconds);
	}

	bool WaitUntil(const std::function<bool()>& Condition)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
		while (!Condition())
		{
			if (std::chrono::steady_clock::now() > Deadline)
			{
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
		}
		return true;
	}
} // namespace PivoraTest
