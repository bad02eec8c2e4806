// One frame's cluster synchronisation between two processes on loopback, against a bare TCP round trip of the same
// payload between two processes, in one run.
//
// BM_ClusterSyncFrame: this program is the controller of a two-node cluster and starts itself again with
// --cluster-follower=PORT as the follower. Both sides run nDisplay's own cluster manager and session: one frame is the
// controller's SyncObjects (serialising group 0, one object whose text is 52 characters as the plugin's payload, and
// sending the Frame message), the follower's receipt and DeserializeFromString, and the frame-end barrier (the
// follower's Done, awaited by the controller).
//
// BM_TcpRoundTrip: the program starts itself with --echo-follower=PORT; one round trip sends the 52 bytes and reads
// the follower's one-byte acknowledgement. Both ends set TCP_NODELAY, as the cluster's connections do.
//
// Each follower checks every payload it receives and ends with exit code 1 on a wrong one. A follower that does not
// start, connect or answer a trial frame ends the program with exit code 1 before anything is measured. After the run
// the program prints both mean times and their ratio.

#include "MeanTimeReporter.h"
#include "BenchmarkSetUp.h"
#include "CoreMinimal.h"
#include "Cluster/DisplayClusterClusterManager.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "Config/IDisplayClusterConfigManager.h"
#include "HAL/PlatformMisc.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
	constexpr const char* ProgramName = "PivoraClusterSyncBenchmark";
	constexpr const char* ClusterFollowerSwitch = "--cluster-follower=";
	constexpr const char* EchoFollowerSwitch = "--echo-follower=";
	constexpr int32 PayloadLength = 52;
	constexpr int32 SetUpWaitMs = 10000;
	const TCHAR* const SyncId = TEXT("PivoraBenchmarkFrame");

	/** The 52 bytes both benchmarks carry; the cluster's text has one character per byte, as the plugin's payload. */
	std::array<uint8, PayloadLength> PayloadBytes()
	{
		std::array<uint8, PayloadLength> Bytes{};
		for (int32 Index = 0; Index < PayloadLength; ++Index)
		{
			Bytes[Index] = uint8(1 + (Index * 37) % 250);
		}
		return Bytes;
	}

	FString PayloadText()
	{
		FString Text;
		for (const uint8 Byte : PayloadBytes())
		{
			Text.AppendChar(TCHAR(Byte));
		}
		return Text;
	}

	/** A free loopback port for a listener made next (the kernel's choice for port 0). */
	uint16 FreeLoopbackPort()
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t Length = sizeof(Address);
		uint16 Port = 0;
		if (Socket >= 0 && ::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0 &&
		    ::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length) == 0)
		{
			Port = ntohs(Address.sin_port);
		}
		if (Socket >= 0)
		{
			::close(Socket);
		}
		return Port;
	}

	/** The two-node cluster on loopback, as this node sees it. */
	class FBenchmarkConfigManager final : public IDisplayClusterConfigManager
	{
	public:
		FBenchmarkConfigManager(uint16 Port, const FString& InLocalNodeId) : LocalNodeId(InLocalNodeId)
		{
			Data.Cluster.MasterNodeId = TEXT("node_controller");
			Data.Cluster.MasterNodePorts.ClusterSync = Port;
			Data.Cluster.Timeouts.ConnectMs = SetUpWaitMs;
			for (const TCHAR* Id : {TEXT("node_controller"), TEXT("node_follower")})
			{
				FDisplayClusterConfigurationClusterNode Node;
				Node.Id = Id;
				Node.Host = TEXT("127.0.0.1");
				Node.WindowRect = {0, 0, 64, 64};
				Data.Cluster.Nodes.Add(Node);
			}
		}

		virtual const FDisplayClusterConfigurationData* GetConfig() const override { return &Data; }
		virtual FString GetConfigPath() const override { return FString(); }
		virtual FString GetLocalNodeId() const override { return LocalNodeId; }
		virtual const FDisplayClusterConfigurationClusterNode* GetLocalNode() const override
		{
			return Data.Cluster.FindNode(LocalNodeId);
		}
		virtual const FDisplayClusterConfigurationViewport* GetLocalViewport(const FString&) const override
		{
			return nullptr;
		}

	private:
		FDisplayClusterConfigurationData Data;
		FString LocalNodeId;
	};

	/** The frame's one sync object: always dirty on the controller; on the follower it checks every text it gets. */
	class FPayloadSyncObject final : public IDisplayClusterClusterSyncObject
	{
	public:
		virtual FString SerializeToString() const override { return Expected; }
		virtual bool DeserializeFromString(const FString& Data) override
		{
			if (Data != Expected)
			{
				std::fprintf(stderr, "%s: the follower received a wrong payload of %d characters\n", ProgramName,
				             Data.Len());
				std::_Exit(1);
			}
			++Received;
			return true;
		}
		virtual bool IsActive() const override { return true; }
		virtual FString GetSyncId() const override { return SyncId; }
		virtual bool IsDirty() const override { return true; }
		virtual void ClearDirty() override {}

		int64 Received = 0;

	private:
		const FString Expected = PayloadText();
	};

	/** A copy of this program started with one switch; its process id, or 0 when it could not start. */
	pid_t StartFollower(const std::string& Switch)
	{
		std::string Self(4096, '\0');
		const ssize_t Length = ::readlink("/proc/self/exe", Self.data(), Self.size() - 1);
		if (Length <= 0)
		{
			return 0;
		}
		Self.resize(size_t(Length));
		std::vector<char*> Arguments = {Self.data(), const_cast<char*>(Switch.c_str()), nullptr};
		pid_t Child = 0;
		return ::posix_spawn(&Child, Self.c_str(), nullptr, nullptr, Arguments.data(), environ) == 0 ? Child : 0;
	}

	/** Waits for a follower to end; its exit code, or -1 when it did not exit by itself. */
	int AwaitFollower(pid_t Child)
	{
		int Status = 0;
		while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR)
		{
		}
		return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
	}

	bool SendAll(int Socket, const uint8* Bytes, size_t Count)
	{
		while (Count > 0)
		{
			const ssize_t Sent = ::send(Socket, Bytes, Count, MSG_NOSIGNAL);
			if (Sent < 0 && errno == EINTR)
			{
				continue;
			}
			if (Sent <= 0)
			{
				return false;
			}
			Bytes += Sent;
			Count -= size_t(Sent);
		}
		return true;
	}

	bool ReceiveAll(int Socket, uint8* Bytes, size_t Count)
	{
		while (Count > 0)
		{
			const ssize_t Read = ::recv(Socket, Bytes, Count, 0);
			if (Read < 0 && errno == EINTR)
			{
				continue;
			}
			if (Read <= 0)
			{
				return false;
			}
			Bytes += Read;
			Count -= size_t(Read);
		}
		return true;
	}

	void SetNoDelay(int Socket)
	{
		const int On = 1;
		::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &On, sizeof(On));
	}

	/** The cluster's follower node: runs frames until the controller ends the run; the session's exit code. */
	int RunClusterFollower(uint16 Port)
	{
		const FBenchmarkConfigManager Config(Port, TEXT("node_follower"));
		FDisplayClusterClusterManager Cluster;
		FPayloadSyncObject Object;
		Cluster.Configure(Config);
		Cluster.RegisterSyncObject(&Object, EDisplayClusterSyncGroup::PreTick);
		if (!Cluster.StartSession(Config))
		{
			return 1;
		}
		for (uint64 Frame = 0; !IsEngineExitRequested(); ++Frame)
		{
			GFrameCounter = Frame;
			Cluster.SyncObjects();
			Cluster.FinishFrame(Frame);
		}
		Cluster.EndSession(GFrameCounter);
		return FPlatformMisc::GetRequestedExitStatus();
	}

	/** The bare TCP follower: acknowledges each 52-byte payload with one byte until the connection closes. */
	int RunEchoFollower(uint16 Port)
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		Address.sin_port = htons(Port);
		if (Socket < 0 || ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0)
		{
			std::fprintf(stderr, "%s: the echo follower cannot connect to port %u: %s\n", ProgramName, unsigned(Port),
			             std::strerror(errno));
			return 1;
		}
		SetNoDelay(Socket);
		const std::array<uint8, PayloadLength> Expected = PayloadBytes();
		std::array<uint8, PayloadLength> Payload{};
		const uint8 Acknowledgement = 1;
		while (ReceiveAll(Socket, Payload.data(), Payload.size()))
		{
			if (Payload != Expected)
			{
				std::fprintf(stderr, "%s: the echo follower received a wrong payload\n", ProgramName);
				return 1;
			}
			if (!SendAll(Socket, &Acknowledgement, 1))
			{
				return 1;
			}
		}
		::close(Socket);
		return 0;
	}

	/** The controller's side of the cluster benchmark, with its follower process. */
	class FClusterController
	{
	public:
		/** Empty when the follower connected and one trial frame went through; otherwise why not. */
		std::string SetUpProblem()
		{
			const uint16 Port = FreeLoopbackPort();
			if (Port == 0)
			{
				return "no free loopback port for the cluster";
			}
			Config = MakeUnique<FBenchmarkConfigManager>(Port, TEXT("node_controller"));
			Follower = StartFollower(ClusterFollowerSwitch + std::to_string(Port));
			if (Follower == 0)
			{
				return "the cluster follower process did not start";
			}
			Cluster.Configure(*Config);
			Cluster.RegisterSyncObject(&Object, EDisplayClusterSyncGroup::PreTick);
			if (!Cluster.StartSession(*Config))
			{
				return "the cluster follower did not connect (see the cluster's Error line)";
			}
			const TArray<TPair<FString, FString>> Sent = RunFrame();
			if (Failed())
			{
				return "the cluster follower did not finish the trial frame (see the cluster's Error line)";
			}
			if (Sent.Num() != 1 || Sent[0].Value.Len() != PayloadLength)
			{
				return "the controller did not serialise one object of 52 characters";
			}
			return {};
		}

		/** One frame: serialise and send group 0, then the frame-end barrier. What was sent. */
		TArray<TPair<FString, FString>> RunFrame()
		{
			GFrameCounter = NextFrame;
			TArray<TPair<FString, FString>> Sent = Cluster.SyncObjects();
			Cluster.FinishFrame(NextFrame);
			++NextFrame;
			return Sent;
		}

		/** True once the session failed (a follower went away, did not answer or sent a broken message). */
		static bool Failed() { return FPlatformMisc::GetRequestedExitStatus() != 0; }

		/** Ends the run on the follower too; empty when it ended with exit code 0. */
		std::string Finish()
		{
			if (Follower == 0)
			{
				return {};
			}
			Cluster.EndSession(NextFrame);
			const int ExitCode = AwaitFollower(Follower);
			Follower = 0;
			return ExitCode == 0 ? std::string() : "the cluster follower ended with " + std::to_string(ExitCode);
		}

	private:
		TUniquePtr<FBenchmarkConfigManager> Config;
		FDisplayClusterClusterManager Cluster;
		FPayloadSyncObject Object;
		pid_t Follower = 0;
		uint64 NextFrame = 0;
	};

	/** The bare TCP side of the baseline, with its follower process. */
	class FTcpController
	{
	public:
		~FTcpController()
		{
			for (const int Socket : {Connection, Listener})
			{
				if (Socket >= 0)
				{
					::close(Socket);
				}
			}
		}

		/** Empty when the follower connected and one trial round trip went through; otherwise why not. */
		std::string SetUpProblem()
		{
			Listener = ::socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in Address{};
			Address.sin_family = AF_INET;
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			socklen_t Length = sizeof(Address);
			if (Listener < 0 || ::bind(Listener, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 ||
			    ::listen(Listener, 1) != 0 ||
			    ::getsockname(Listener, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
			{
				return std::string("cannot listen on loopback: ") + std::strerror(errno);
			}
			Follower = StartFollower(EchoFollowerSwitch + std::to_string(ntohs(Address.sin_port)));
			if (Follower == 0)
			{
				return "the echo follower process did not start";
			}
			pollfd Poll = {Listener, POLLIN, 0};
			if (::poll(&Poll, 1, SetUpWaitMs) != 1 || (Connection = ::accept(Listener, nullptr, nullptr)) < 0)
			{
				return "the echo follower did not connect within " + std::to_string(SetUpWaitMs) + " ms";
			}
			SetNoDelay(Connection);
			if (!RoundTrip())
			{
				return "the echo follower did not acknowledge the trial payload";
			}
			return {};
		}

		/** Sends the payload and reads the acknowledgement; false when the follower went away. */
		bool RoundTrip()
		{
			uint8 Acknowledgement = 0;
			return SendAll(Connection, Payload.data(), Payload.size()) && ReceiveAll(Connection, &Acknowledgement, 1) &&
			       Acknowledgement == 1;
		}

		/** Closes the connection, which ends the follower; empty when it ended with exit code 0. */
		std::string Finish()
		{
			if (Follower == 0)
			{
				return {};
			}
			if (Connection >= 0)
			{
				::close(Connection);
				Connection = -1;
			}
			const int ExitCode = AwaitFollower(Follower);
			Follower = 0;
			return ExitCode == 0 ? std::string() : "the echo follower ended with " + std::to_string(ExitCode);
		}

	private:
		const std::array<uint8, PayloadLength> Payload = PayloadBytes();
		int Listener = -1;
		int Connection = -1;
		pid_t Follower = 0;
	};

	FClusterController* ClusterSide = nullptr;
	FTcpController* TcpSide = nullptr;

	void BM_ClusterSyncFrame(benchmark::State& State)
	{
		for (auto _ : State)
		{
			ClusterSide->RunFrame();
		}
		if (FClusterController::Failed())
		{
			State.SkipWithError("the cluster session failed (see the cluster's Error line)");
		}
	}

	void BM_TcpRoundTrip(benchmark::State& State)
	{
		for (auto _ : State)
		{
			if (!TcpSide->RoundTrip())
			{
				State.SkipWithError("the echo follower went away");
				break;
			}
		}
	}

	BENCHMARK(BM_ClusterSyncFrame);
	BENCHMARK(BM_TcpRoundTrip);

	/** The means of the run, and the ratio of the plugin's work to its baseline. */
	void PrintSummary(const PivoraBenchmark::FMeanTimeReporter& Reporter)
	{
		const double Cluster = Reporter.Mean("BM_ClusterSyncFrame");
		const double Tcp = Reporter.Mean("BM_TcpRoundTrip");
		if (Cluster > 0.0)
		{
			std::printf("cluster sync: %.1f us per frame\n", Cluster * 1e6);
		}
		if (Tcp > 0.0)
		{
			std::printf("bare TCP: %.1f us per round trip\n", Tcp * 1e6);
		}
		if (Cluster > 0.0 && Tcp > 0.0)
		{
			std::printf("cluster sync / bare TCP: %.2f (target at most 1.50)\n", Cluster / Tcp);
		}
		std::fflush(stdout);
	}

	/** The port after a follower switch, or 0 when the argument is not that switch. */
	uint16 SwitchPort(const char* Argument, const char* Switch)
	{
		const size_t Length = std::strlen(Switch);
		if (std::strncmp(Argument, Switch, Length) != 0)
		{
			return 0;
		}
		const long Port = std::strtol(Argument + Length, nullptr, 10);
		return Port > 0 && Port < 65536 ? uint16(Port) : 0;
	}
} // namespace

int main(int argc, char** argv)
{
	if (argc == 2 && SwitchPort(argv[1], ClusterFollowerSwitch) != 0)
	{
		return RunClusterFollower(SwitchPort(argv[1], ClusterFollowerSwitch));
	}
	if (argc == 2 && SwitchPort(argv[1], EchoFollowerSwitch) != 0)
	{
		return RunEchoFollower(SwitchPort(argv[1], EchoFollowerSwitch));
	}
	benchmark::Initialize(&argc, argv);
	FClusterController Cluster;
	FTcpController Tcp;
	ClusterSide = &Cluster;
	TcpSide = &Tcp;
	std::string Problem = Cluster.SetUpProblem();
	if (Problem.empty())
	{
		Problem = Tcp.SetUpProblem();
	}
	if (Problem.empty())
	{
		PivoraBenchmark::FMeanTimeReporter Reporter;
		benchmark::RunSpecifiedBenchmarks(&Reporter);
		PrintSummary(Reporter);
	}
	std::string Ending = Cluster.Finish();
	const std::string TcpEnding = Tcp.Finish();
	Ending += (Ending.empty() || TcpEnding.empty() ? "" : "; ") + TcpEnding;
	benchmark::Shutdown();
	if (!Problem.empty())
	{
		return PivoraBenchmark::FailSetUp(ProgramName, Problem);
	}
	if (!Ending.empty())
	{
		std::fprintf(stderr, "%s: %s\n", ProgramName, Ending.c_str());
		return 1;
	}
	return 0;
}
