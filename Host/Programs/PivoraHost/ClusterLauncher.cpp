#include "ClusterLauncher.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
	using FClock = std::chrono::steady_clock;

	/** A node's process as the launcher follows it. */
	struct FNodeProcess
	{
		const FNodeLaunch* Launch = nullptr;
		pid_t Pid = -1;
		bool bRunning = false;
		int ExitCode = 0;
		// Sent SIGTERM because another node failed: its death by the launcher's own signal is not a failure of its
		// own and is left out of the launcher's exit code.
		bool bStoppedForFailure = false;
		bool bCounts = true;
	};

	void PrintLine(const std::string& Line)
	{
		std::printf("LogLaunch: %s\n", Line.c_str());
		std::fflush(stdout);
	}

	void PrintError(const std::string& Line)
	{
		std::fflush(stdout);
		std::fprintf(stderr, "LogLaunch: Error: %s\n", Line.c_str());
		std::fflush(stderr);
	}

	/** The launcher's environment with the node's variables replacing any of the same name, as "NAME=value". */
	std::vector<std::string> NodeEnvironment(const FNodeLaunch& Launch)
	{
		std::vector<std::string> Entries;
		for (char** Entry = environ; *Entry; ++Entry)
		{
			const std::string Text = *Entry;
			const std::string Name = Text.substr(0, Text.find('='));
			if (std::none_of(Launch.Environment.begin(), Launch.Environment.end(),
			                 [&](const auto& Variable) { return Variable.first == Name; }))
			{
				Entries.push_back(Text);
			}
		}
		for (const auto& [Name, Value] : Launch.Environment)
		{
			Entries.push_back(Name + "=" + Value);
		}
		return Entries;
	}

	std::vector<char*> Pointers(std::vector<std::string>& Texts)
	{
		std::vector<char*> Result;
		for (std::string& Text : Texts)
		{
			Result.push_back(Text.data());
		}
		Result.push_back(nullptr);
		return Result;
	}

	/**
	 * Starts one node with the launcher's signals still blocked; the child unblocks them before it runs the
	 * program. Returns the pid, or -1 with the reason in Error.
	 */
	pid_t StartNode(const std::string& Program, const FNodeLaunch& Launch, std::string& Error)
	{
		std::error_code FolderError;
		std::filesystem::create_directories(Launch.Folder, FolderError);
		if (FolderError)
		{
			Error = "Couldn't make the folder " + Launch.Folder + ": " + FolderError.message();
			return -1;
		}
		const std::string ConsolePath = Launch.Folder + "/console.txt";
		const int Console = open(ConsolePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		if (Console < 0)
		{
			Error = "Couldn't write " + ConsolePath + ": " + std::strerror(errno);
			return -1;
		}
		std::vector<std::string> ArgumentTexts = {Program};
		ArgumentTexts.insert(ArgumentTexts.end(), Launch.Arguments.begin(), Launch.Arguments.end());
		std::vector<std::string> EnvironmentTexts = NodeEnvironment(Launch);
		std::vector<char*> ArgumentPointers = Pointers(ArgumentTexts);
		std::vector<char*> EnvironmentPointers = Pointers(EnvironmentTexts);
		const pid_t Parent = getpid();

		const pid_t Pid = fork();
		if (Pid == 0)
		{
			// A process group of its own keeps Ctrl+C at the terminal from reaching the node before the launcher
			// asks it to stop; the parent-death signal ends it if the launcher is killed.
			setpgid(0, 0);
			prctl(PR_SET_PDEATHSIG, SIGTERM);
			if (getppid() != Parent)
			{
				_exit(127);
			}
			const int Nothing = open("/dev/null", O_RDONLY);
			dup2(Nothing, STDIN_FILENO);
			dup2(Console, STDOUT_FILENO);
			dup2(Console, STDERR_FILENO);
			sigset_t None;
			sigemptyset(&None);
			sigprocmask(SIG_SETMASK, &None, nullptr);
			execve(Program.c_str(), ArgumentPointers.data(), EnvironmentPointers.data());
			const char Message[] = "LogLaunch: Error: Couldn't run the node program\n";
			(void)!write(STDERR_FILENO, Message, sizeof(Message) - 1);
			_exit(127);
		}
		const int ForkError = errno;
		close(Console);
		if (Pid < 0)
		{
			Error = std::string("Couldn't start a process: ") + std::strerror(ForkError);
		}
		return Pid;
	}

	void SignalRunning(std::vector<FNodeProcess>& Nodes, int Signal)
	{
		for (const FNodeProcess& Node : Nodes)
		{
			if (Node.bRunning)
			{
				kill(Node.Pid, Signal);
			}
		}
	}

	/** Asks every running node to stop because another node failed or could not start. */
	void StopForFailure(std::vector<FNodeProcess>& Nodes)
	{
		for (FNodeProcess& Node : Nodes)
		{
			Node.bStoppedForFailure = Node.bRunning;
		}
		SignalRunning(Nodes, SIGTERM);
	}

	/** Collects every node that has ended; returns the first one that ended with a non-zero code, if any. */
	const FNodeProcess* ReapEnded(std::vector<FNodeProcess>& Nodes)
	{
		const FNodeProcess* Failed = nullptr;
		for (FNodeProcess& Node : Nodes)
		{
			int Status = 0;
			if (!Node.bRunning || waitpid(Node.Pid, &Status, WNOHANG) != Node.Pid)
			{
				continue;
			}
			Node.bRunning = false;
			std::string How;
			if (WIFSIGNALED(Status))
			{
				Node.ExitCode = 128 + WTERMSIG(Status);
				Node.bCounts = !Node.bStoppedForFailure || (WTERMSIG(Status) != SIGTERM && WTERMSIG(Status) != SIGKILL);
				How = ", killed by signal " + std::to_string(WTERMSIG(Status));
			}
			else
			{
				Node.ExitCode = WEXITSTATUS(Status);
			}
			PrintLine("Node " + Node.Launch->NodeId + " ended: pid " + std::to_string(Node.Pid) + How + ", exit code " +
			          std::to_string(Node.ExitCode));
			if (Node.ExitCode != 0 && !Failed)
			{
				Failed = &Node;
			}
		}
		return Failed;
	}

	std::string ThisProgram()
	{
		std::error_code Error;
		const std::filesystem::path Path = std::filesystem::read_symlink("/proc/self/exe", Error);
		return Error ? std::string() : Path.string();
	}
} // namespace

namespace ClusterLaunch
{
	int Run(const FClusterLaunchPlan& Plan)
	{
		const std::string Program = ThisProgram();
		if (Program.empty())
		{
			PrintError("Couldn't find the pivora-host program (/proc/self/exe)");
			return 1;
		}

		// The signals are taken in turn by the wait below rather than by handlers.
		sigset_t Watched;
		sigemptyset(&Watched);
		sigaddset(&Watched, SIGINT);
		sigaddset(&Watched, SIGTERM);
		sigaddset(&Watched, SIGCHLD);
		sigset_t Previous;
		sigprocmask(SIG_BLOCK, &Watched, &Previous);

		std::vector<FNodeProcess> Nodes;
		Nodes.reserve(Plan.Nodes.size());
		bool bStopping = false;
		int LauncherExitCode = 0;
		for (const FNodeLaunch& Launch : Plan.Nodes)
		{
			std::string Error;
			const pid_t Pid = StartNode(Program, Launch, Error);
			if (Pid < 0)
			{
				PrintError("Node " + Launch.NodeId + " not started: " + Error + "; ending the other nodes");
				LauncherExitCode = 1;
				bStopping = true;
				break;
			}
			Nodes.push_back({&Launch, Pid, true});
			PrintLine("Node " + Launch.NodeId + " started: pid " + std::to_string(Pid) + ", folder " + Launch.Folder);
		}

		FClock::time_point KillAt = FClock::now() + std::chrono::seconds(StopGraceSeconds);
		bool bKilled = false;
		if (bStopping)
		{
			StopForFailure(Nodes);
		}
		while (std::any_of(Nodes.begin(), Nodes.end(), [](const FNodeProcess& Node) { return Node.bRunning; }))
		{
			const FNodeProcess* Failed = ReapEnded(Nodes);
			if (Failed && !bStopping)
			{
				PrintLine("Node " + Failed->Launch->NodeId + " failed: ending the other nodes");
				bStopping = true;
				KillAt = FClock::now() + std::chrono::seconds(StopGraceSeconds);
				StopForFailure(Nodes);
			}
			if (std::none_of(Nodes.begin(), Nodes.end(), [](const FNodeProcess& Node) { return Node.bRunning; }))
			{
				break;
			}
			if (bStopping && !bKilled && FClock::now() >= KillAt)
			{
				PrintLine("Nodes still running " + std::to_string(StopGraceSeconds) + " s after SIGTERM: SIGKILL");
				SignalRunning(Nodes, SIGKILL);
				bKilled = true;
			}

			// Woken by a node ending or a signal; the time-out covers the grace time and a SIGCHLD taken before.
			const timespec Wait = {0, 200 * 1000 * 1000};
			const int Signal = sigtimedwait(&Watched, nullptr, &Wait);
			if (Signal == SIGINT || Signal == SIGTERM)
			{
				if (!bStopping)
				{
					// The controller ends the run of every follower after the same frame; a follower
					// ended on its own would make the others report it gone. Nodes still running after
					// the grace time are killed.
					PrintLine(std::string(Signal == SIGINT ? "SIGINT" : "SIGTERM") +
					          ": ending the run through the controller");
					bStopping = true;
					KillAt = FClock::now() + std::chrono::seconds(StopGraceSeconds);
					if (!Nodes.empty() && Nodes.front().bRunning)
					{
						kill(Nodes.front().Pid, SIGTERM);
					}
					else
					{
						SignalRunning(Nodes, SIGTERM);
					}
				}
				else if (!bKilled)
				{
					PrintLine("Second signal: SIGKILL");
					SignalRunning(Nodes, SIGKILL);
					bKilled = true;
				}
			}
		}
		sigprocmask(SIG_SETMASK, &Previous, nullptr);

		for (const FNodeProcess& Node : Nodes)
		{
			LauncherExitCode = std::max(LauncherExitCode, Node.bCounts ? Node.ExitCode : 0);
		}
		PrintLine("Every node ended: exit code " + std::to_string(LauncherExitCode));
		return LauncherExitCode;
	}
} // namespace ClusterLaunch
