// Cost of forwarding one short engine log line to the library: through UE_LOG and the global log into
// the forwarding device, through the device alone, and, as the baseline, the two bare library calls
// the device makes. The library is a double that does nothing. Each benchmark reports the heap
// allocations per line ("allocs_per_line"), counted by AllocationCounter.cpp; the device
// itself needs none for a short line. A set-up that did not load that double ends the program with
// exit code 1 before anything is measured.

#include "AllocationCounter.h"
#include "BenchmarkSetUp.h"
#include "PivoraLink.h"
#include "PivoraLogOutputDevice.h"

#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "CoreMinimal.h"
#include "Windows/WindowsLibraryLoads.h"

#include <benchmark/benchmark.h>

DEFINE_LOG_CATEGORY_STATIC(LogBenchmark, Log, All);

namespace
{
	// A machine with the do-nothing double installed, the link loaded and the device in the global log,
	// made once for the whole run.
	struct FForwarding
	{
		FForwarding()
		{
			Installation.Use();
			PivoraLink::instance().load();
			Device = MakeShared<FPivoraLogOutputDevice, ESPMode::ThreadSafe>();
		}

		// Why the link does not hold the installed double; empty when it does.
		std::string SetUpProblem() const
		{
			const TArray<FWindowsLibraryLoad> Loads = FWindowsLibraryLoads::Get();
			if (!PivoraLink::isAvailable() || Loads.Num() == 0 ||
			    Loads.Last().FileName != TEXT("C:\\Server\\bin\\vantrixpivora.dll"))
			{
				return "the library double installed as C:\\Server\\bin\\vantrixpivora.dll did not load";
			}
			return PivoraBenchmark::HelperFailures();
		}

		PivoraTest::FTempDirectory Temp;
		PivoraTest::FLibraryInstallation Installation{Temp.Path(), PivoraTest::RecordingDouble(), {}, false};
		TSharedPtr<FPivoraLogOutputDevice, ESPMode::ThreadSafe> Device;
	};

	FForwarding& Forwarding()
	{
		static FForwarding Instance;
		return Instance;
	}

	void ReportAllocations(benchmark::State& State, uint64_t Before)
	{
		State.counters["allocs_per_line"] = benchmark::Counter(
		    static_cast<double>(PivoraBenchmark::AllocationCount() - Before) / static_cast<double>(State.iterations()));
	}

	void BM_UELogThroughDevice(benchmark::State& State)
	{
		const uint64_t Before = PivoraBenchmark::AllocationCount();
		for (auto _ : State)
		{
			UE_LOG(LogBenchmark, Log, TEXT("Frame %d sent"), 42);
		}
		ReportAllocations(State, Before);
	}
	BENCHMARK(BM_UELogThroughDevice);

	void BM_DeviceSerialize(benchmark::State& State)
	{
		FPivoraLogOutputDevice& Device = *Forwarding().Device;
		const FName Category(TEXT("LogBenchmark"));
		const uint64_t Before = PivoraBenchmark::AllocationCount();
		for (auto _ : State)
		{
			Device.Serialize(TEXT("Frame 42 sent"), ELogVerbosity::Log, Category);
		}
		ReportAllocations(State, Before);
	}
	BENCHMARK(BM_DeviceSerialize);

	void BM_BareLibraryCalls(benchmark::State& State)
	{
		const PivoraLink& Link = PivoraLink::instance();
		const char* const Line = "Frame 42 sent";
		const uint64_t Before = PivoraBenchmark::AllocationCount();
		for (auto _ : State)
		{
			Link.logToVantrix(Line);
			Link.logToVantrix("\n");
			benchmark::ClobberMemory();
		}
		ReportAllocations(State, Before);
	}
	BENCHMARK(BM_BareLibraryCalls);
} // namespace

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	const std::string Problem = Forwarding().SetUpProblem();
	if (!Problem.empty())
	{
		return PivoraBenchmark::FailSetUp("PivoraLogForwardingBenchmark", Problem);
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
