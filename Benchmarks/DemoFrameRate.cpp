// Frames per second of the demo's camera cluster configuration (one node, 1920x540, two camera viewports) rendered by
// the engine loop, without streams: engine frames (world tick, views, the scene drawn into the node's frame, warp and
// blend) measured until the GPU has drawn them, with the rendering thread one frame behind as in a run of pivora-host
// and no frame rate cap.

#include "BenchmarkSetUp.h"
#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"
#include "RHICommandList.h"
#include "RenderingThread.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace
{
	constexpr int32 FramesPerIteration = 30;

	/** Blocks until the rendering thread and the GPU have finished every frame enqueued so far. */
	void WaitForTheFrames()
	{
		ENQUEUE_RENDER_COMMAND(WaitForTheGPU)
		([](FRHICommandListImmediate& RHICmdList) { RHICmdList.SubmitCommandsAndFlushGPU(); });
		FlushRenderingCommands();
	}

	/** One iteration is FramesPerIteration engine frames until the GPU has drawn the last of them, since the game
	 * and rendering threads run ahead of the GPU. */
	void DemoCameraFrames(benchmark::State& State)
	{
		WaitForTheFrames();
		for (auto _ : State)
		{
			const auto Start = std::chrono::steady_clock::now();
			GEngineLoop.TickFrames(FramesPerIteration);
			WaitForTheFrames();
			State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
		}
		State.counters["frames_per_second"] =
		    benchmark::Counter(double(State.iterations() * FramesPerIteration), benchmark::Counter::kIsRate);
	}
	BENCHMARK(DemoCameraFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
} // namespace

int main(int ArgC, char** ArgV)
{
	benchmark::Initialize(&ArgC, ArgV);
	const std::filesystem::path Demo = std::filesystem::path(HOST_SOURCE_DIR) / "Examples" / "PivoraDemo";
	const std::filesystem::path Machine = std::filesystem::temp_directory_path() / "pivora-demo-frame-rate-machine";
	std::filesystem::create_directories(Machine);
	const std::string CmdLine = (Demo / "PivoraDemo.uproject").string() +
	                            " -game -dc_cfg=" + (Demo / "Config" / "nDisplay" / "camera.json").string() +
	                            " -dc_node=node_main -machine=" + Machine.string();
	if (GEngineLoop.PreInit(*FString(UTF8_TO_TCHAR(CmdLine.c_str()))) != 0 || GEngineLoop.Init() != 0)
	{
		return PivoraBenchmark::FailSetUp("PivoraDemoFrameRateBenchmark", "the demo project did not start");
	}
	// As fast as it renders: no frame waits for the 60 Hz tick rate.
	GEngineLoop.SetMaxTickRate(0.0f);
	// The first frames make the frame's textures and meshes.
	GEngineLoop.TickFrames(3);
	benchmark::RunSpecifiedBenchmarks();
	GEngineLoop.Exit();
	benchmark::Shutdown();
	return 0;
}
