// Cost of forwarding one short engine log line to the library: through UE_LOG and the global log into
// the forwarding device, through the device alone, and, as the baseline, the two bare library calls
// the device makes. The library is a double that does nothing. Each benchmark reports the heap
// allocations per line ("allocs_per_line"), counted by the global operator new below; the device
// itself needs none for a short line.

#include "PivoraLink.h"
#include "PivoraLogOutputDevice.h"

#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "CoreMinimal.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

DEFINE_LOG_CATEGORY_STATIC(LogBenchmark, Log, All);

namespace
{
	std::atomic<uint64_t> Allocations{0};
}

namespace
{
	// Out of line, so that the compiler pairs no allocation with this release.
	__attribute__((noinline)) void Release(void* Memory) noexcept
	{
		std::free(Memory);
	}
} // namespace

void* operator new(std::size_t Size)
{
	Allocations.fetch_add(1, std::memory_order_relaxed);
	if (void* Memory = std::malloc(Size == 0 ? 1 : Size))
	{
		return Memory;
	}
	throw std::bad_alloc();
}

void* operator new[](std::size_t Size)
{
	return operator new(Size);
}

void operator delete(void* Memory) noexcept
{
	Release(Memory);
}

void operator delete[](void* Memory) noexcept
{
	Release(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
	Release(Memory);
}

void operator delete[](void* Memory, std::size_t) noexcept
{
	Release(Memory);
}

namespace
{
	// A machine with the do-nothing double installed, the link loaded and the device in the global log,
	// made once for the whole run.
	struct FForwarding
	{
		FForwarding()
		{
			Installation.Use();
			bReady = PivoraLink::instance().load();
			Device = MakeShared<FPivoraLogOutputDevice, ESPMode::ThreadSafe>();
		}

		PivoraTest::FTempDirectory Temp;
		PivoraTest::FLibraryInstallation Installation{Temp.Path(), PivoraTest::RecordingDouble(), {}, false};
		TSharedPtr<FPivoraLogOutputDevice, ESPMode::ThreadSafe> Device;
		bool bReady = false;
	};

	FForwarding& Forwarding()
	{
		static FForwarding Instance;
		return Instance;
	}

	void ReportAllocations(benchmark::State& State, uint64_t Before)
	{
		State.counters["allocs_per_line"] = benchmark::Counter(static_cast<double>(Allocations.load() - Before) /
		                                                       static_cast<double>(State.iterations()));
	}

	void BM_UELogThroughDevice(benchmark::State& State)
	{
		if (!Forwarding().bReady)
		{
			State.SkipWithError("the library double did not load");
			return;
		}
		const uint64_t Before = Allocations.load();
		for (auto _ : State)
		{
			UE_LOG(LogBenchmark, Log, TEXT("Frame %d sent"), 42);
		}
		ReportAllocations(State, Before);
	}
	BENCHMARK(BM_UELogThroughDevice);

	void BM_DeviceSerialize(benchmark::State& State)
	{
		if (!Forwarding().bReady)
		{
			State.SkipWithError("the library double did not load");
			return;
		}
		FPivoraLogOutputDevice& Device = *Forwarding().Device;
		const FName Category(TEXT("LogBenchmark"));
		const uint64_t Before = Allocations.load();
		for (auto _ : State)
		{
			Device.Serialize(TEXT("Frame 42 sent"), ELogVerbosity::Log, Category);
		}
		ReportAllocations(State, Before);
	}
	BENCHMARK(BM_DeviceSerialize);

	void BM_BareLibraryCalls(benchmark::State& State)
	{
		if (!Forwarding().bReady)
		{
			State.SkipWithError("the library double did not load");
			return;
		}
		const PivoraLink& Link = PivoraLink::instance();
		const char* const Line = "Frame 42 sent";
		const uint64_t Before = Allocations.load();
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
