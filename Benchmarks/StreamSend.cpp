// One 1920x1080 BGRA8 stream's send against its baseline, under each Direct3D form the plugin speaks.
//
// Send/<form>: FFrameStream::SendFrame_RenderingThread from a source of the same size, with the stand-in server
// library installed as the server's and playing a one-stream show that writes no images: the copy draw, the GPU
// flush, pv_sendFrame and the library's read of the pixels. With Direct3D 12 an iteration also waits until the
// library's consumer thread has read the frame and signalled the fence value after the send.
// BareCopyAndRead/<form>: the host's copy-quad draw of the same size with its flush, and a read of the same pixels
// through the host's pixel reader, without the plugin and the library.
//
// Before measuring, each form's set-up sends one frame and checks that the stream's target holds the source's
// pixels; a Direct3D 12 frame the library's consumer has not read within 10 seconds stops the measurement; after the
// run the library's summary must show every accepted frame read, with no pairing, read or fence order errors. Any of
// these failing ends the program with exit code 1. The mean time of each send is printed at the end as a ratio to
// the baseline of its form.

#include "TextureRows.h"

#include "BenchmarkSetUp.h"

#include "FrameStream.h"
#include "PivoraLink.h"
#include "RHITestSupport.h"
#include "ServerJson.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "CoreGlobals.h"
#include "Direct3D.h"
#include "RHIStaticStates.h"
#include "ShaderCompiler.h"
#include "ShaderCore.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace PivoraTest;

namespace
{
	constexpr uint32 Width = 1920;
	constexpr uint32 Height = 1080;
	constexpr size_t FrameBytes = size_t(Width) * Height * 4;
	constexpr uint64 StreamHandle = 1;
	constexpr int32 FormatBGRA8 = 1;
	const float FullImage[4] = {0.0f, 1.0f, 0.0f, 1.0f};
	constexpr std::chrono::seconds ConsumerPatience(10);

	const char* const ShowText = R"({
	"name": "StreamSend",
	"nodes": [{
		"id": "node",
		"length": 1,
		"pacing": "fast",
		"imageEvery": 0,
		"streams": [{"name": "Main", "handle": 1, "width": 1920, "height": 1080, "format": "BGRA8"}]
	}]
})";

	/** The stand-in library installed as the server's, configured to play the one-stream show. */
	struct FLibrary
	{
		FLibrary()
		    : Show("PIVORA_SHOW", Temp.WriteFile("show.json", ShowText).string()),
		      Output("PIVORA_OUTPUT", (Temp.Path() / "output").string()), ImageEvery("PIVORA_IMAGE_EVERY", "0"),
		      Installation(Temp.Path() / "install", VANTRIX_LIBRARY_PATH, {}, false)
		{
		}

		std::filesystem::path SummaryPath() const { return Temp.Path() / "output" / "summary.json"; }

		FTempDirectory Temp;
		FScopedEnvironment Show;
		FScopedEnvironment Output;
		FScopedEnvironment ImageEvery;
		FLibraryInstallation Installation;
	};

	FTexture2DRHIRef CreateTarget()
	{
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
		return RHICreateTexture2D(Width, Height, uint8(PF_B8G8R8A8_UNORM), 1, 1, TexCreate_RenderTargetable,
		                          RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
	}

	/** One RHI with a patterned source, the baseline's target and a set-up stream of the same size. */
	struct FFormScene
	{
		explicit FFormScene(const TCHAR* Switch) : RHI(Switch), Source(CreateTarget()), BareTarget(CreateTarget())
		{
			FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
			DrawQuad(RHICmdList, Shaders, Shaders.CoordinateShader, Source, nullptr, CreateQuad(0, 1, 0, 1));
			RHICmdList.SubmitCommandsAndFlushGPU();
			if (!Stream.Setup(TEXT("Main"), FIntPoint(Width, Height), TEXT(""), FullImage, StreamHandle, FormatBGRA8))
			{
				Problem = "the stream could not be set up";
				return;
			}
			if (PivoraLink::instance().getFrameCamera(StreamHandle, &Response.camera) != PvError::Success)
			{
				Problem = "the library gave no camera for the stream";
				return;
			}
			if (!SendOnce())
			{
				Problem = "the library's consumer did not read the first frame";
				return;
			}
			const std::vector<uint8> Expected = ReadNativePixels(Source->GetNativeResource(), 4);
			const std::vector<uint8> Sent = ReadNativePixels(Stream.RenderTarget->GetNativeResource(), 4);
			if (Expected.size() != FrameBytes || Sent != Expected)
			{
				Problem = "the stream's target does not hold the source's pixels after a send";
			}
		}

		~FFormScene()
		{
			// The stream leaves its fence to whoever ends the library's use of it; the library holds references of
			// its own to the objects of a frame it has not read yet.
			if (Stream.Fence != nullptr)
			{
				Stream.Fence->Release();
			}
		}

		/** One send, returning once the library has read the frame; false when a Direct3D 12 frame was not read
		 * within ConsumerPatience (the library refused it or its consumer gave up), rather than waiting forever. */
		bool SendOnce()
		{
			Stream.SendFrame_RenderingThread(FRHICommandListExecutor::GetImmediateCommandList(), Response, Source,
			                                 Source->GetSizeXY(), 0.0f, 1.0f, 0.0f, 1.0f);
			if (Stream.Fence == nullptr)
			{
				return true;
			}
			// The consumer signals the value after the one handed over, which is the stream's next one.
			const auto Deadline = std::chrono::steady_clock::now() + ConsumerPatience;
			while (Stream.Fence->GetCompletedValue() < Stream.FenceValue)
			{
				if (std::chrono::steady_clock::now() > Deadline)
				{
					// Releases the engine's queue, which waits for that value, so the RHI can still shut down.
					Stream.Fence->Signal(Stream.FenceValue);
					return false;
				}
				std::this_thread::yield();
			}
			return true;
		}

		FScopedRHI RHI;
		FTestShaders Shaders;
		FTexture2DRHIRef Source;
		FTexture2DRHIRef BareTarget;
		FFrameStream Stream;
		PvCameraResponse Response = {};
		std::string Problem;
	};

	std::unique_ptr<FFormScene> CurrentScene;
	const TCHAR* CurrentSwitch = nullptr;
	std::string RunProblems;
	int32 ScenesMade = 0;

	/** The scene of a form, made when a benchmark of another form ran last; null (after skipping) when its set-up
	 * failed. */
	FFormScene* SceneFor(benchmark::State& State, const TCHAR* Switch)
	{
		if (CurrentSwitch != Switch)
		{
			CurrentScene.reset();
			CurrentScene = std::make_unique<FFormScene>(Switch);
			CurrentSwitch = Switch;
			++ScenesMade;
			if (!CurrentScene->Problem.empty())
			{
				RunProblems += (RunProblems.empty() ? "" : "; ") + ToUtf8(Switch) + ": " + CurrentScene->Problem;
			}
		}
		if (!CurrentScene->Problem.empty())
		{
			State.SkipWithError(CurrentScene->Problem.c_str());
			return nullptr;
		}
		return CurrentScene.get();
	}

	void Send(benchmark::State& State, const TCHAR* Switch)
	{
		FFormScene* Scene = SceneFor(State, Switch);
		if (Scene == nullptr)
		{
			return;
		}
		for (auto _ : State)
		{
			if (!Scene->SendOnce())
			{
				RunProblems += std::string(RunProblems.empty() ? "" : "; ") + ToUtf8(Switch) +
				               ": the library's consumer stopped reading frames";
				State.SkipWithError("the library's consumer stopped reading frames");
				break;
			}
		}
		State.SetBytesProcessed(int64(State.iterations()) * int64(FrameBytes));
	}

	void BareCopyAndRead(benchmark::State& State, const TCHAR* Switch)
	{
		FFormScene* Scene = SceneFor(State, Switch);
		if (Scene == nullptr)
		{
			return;
		}
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		std::vector<uint8> Destination(FrameBytes);
		for (auto _ : State)
		{
			FCopyParameters Parameters{{1.0f, 1.0f}, Scene->Source, TStaticSamplerState<SF_Point>::GetRHI()};
			FUniformBufferRHIRef Buffer = RHICreateUniformBuffer(&Parameters, CopyLayout(), UniformBuffer_SingleFrame);
			DrawQuad(RHICmdList, Scene->Shaders, Scene->Shaders.CopyShader, Scene->BareTarget, Buffer,
			         CreateQuad(0, 1, 0, 1));
			RHICmdList.SubmitCommandsAndFlushGPU();

			IHostTextureReader* Reader = nullptr;
			static_cast<IUnknown*>(Scene->BareTarget->GetNativeResource())->QueryInterface(IID_PPV_ARGS(&Reader));
			HOST_TEXTURE_READ Read;
			Reader->BeginRead(&Read);
			PivoraBenchmark::CopyRows(Read, Destination.data(), Width);
			Reader->EndRead();
			Reader->Release();
			benchmark::DoNotOptimize(Destination.data());
		}
		State.SetBytesProcessed(int64(State.iterations()) * int64(FrameBytes));
	}

	BENCHMARK_CAPTURE(Send, D3D11, TEXT("-d3d11"))->Unit(benchmark::kMillisecond)->UseRealTime();
	BENCHMARK_CAPTURE(BareCopyAndRead, D3D11, TEXT("-d3d11"))->Unit(benchmark::kMillisecond)->UseRealTime();
	BENCHMARK_CAPTURE(Send, D3D12, TEXT("-d3d12"))->Unit(benchmark::kMillisecond)->UseRealTime();
	BENCHMARK_CAPTURE(BareCopyAndRead, D3D12, TEXT("-d3d12"))->Unit(benchmark::kMillisecond)->UseRealTime();

	/** The console report, keeping each benchmark's wall time over all its repetitions for the ratios. */
	class FRatioReporter : public benchmark::ConsoleReporter
	{
	public:
		FRatioReporter() : ConsoleReporter(OO_Tabular) {}

		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& Each : Runs)
			{
				if (Each.run_type == Run::RT_Iteration && !Each.error_occurred && Each.iterations > 0)
				{
					FTotal& Total = Totals[Each.run_name.function_name];
					Total.Seconds += Each.real_accumulated_time;
					Total.Iterations += double(Each.iterations);
				}
			}
			ConsoleReporter::ReportRuns(Runs);
		}

		void PrintRatios() const
		{
			for (const char* Form : {"D3D11", "D3D12"})
			{
				const auto SendTotal = Totals.find(std::string("Send/") + Form);
				const auto BaseTotal = Totals.find(std::string("BareCopyAndRead/") + Form);
				if (SendTotal != Totals.end() && BaseTotal != Totals.end())
				{
					const double SendTime = SendTotal->second.Mean();
					const double BaseTime = BaseTotal->second.Mean();
					std::printf("Send/%s: %.3f ms, %.2fx its baseline (%.3f ms)\n", Form, SendTime * 1e3,
					            SendTime / BaseTime, BaseTime * 1e3);
				}
			}
			std::fflush(stdout);
		}

	private:
		/** Wall time and iterations of every repetition of one benchmark. */
		struct FTotal
		{
			double Seconds = 0.0;
			double Iterations = 0.0;
			double Mean() const { return Seconds / Iterations; }
		};
		std::map<std::string, FTotal> Totals;
	};

	/** What the library's summary says went wrong with the stream's frames; empty when every accepted frame was
	 * read, paired and in fence order. */
	std::string SummaryProblem(const std::filesystem::path& Path)
	{
		std::string Text;
		std::string Error;
		VantrixServer::FJson Summary;
		if (!VantrixServer::ReadTextFile(Path.string(), Text) || !VantrixServer::ParseJson(Text, Summary, Error))
		{
			return "the library wrote no readable summary " + Path.string() + " " + Error;
		}
		const VantrixServer::FJson* Streams = Summary.Find("streams");
		const VantrixServer::FJson* Main = Streams != nullptr ? Streams->Find("Main") : nullptr;
		if (Main == nullptr)
		{
			return "the library's summary has no stream Main";
		}
		const auto Count = [Main](const char* Name)
		{
			const VantrixServer::FJson* Value = Main->Find(Name);
			return Value != nullptr && Value->IsNumber() ? Value->AsNumber() : -1.0;
		};
		std::string Problem;
		if (Count("received") <= 0.0 || Count("read") != Count("received"))
		{
			Problem += "frames received " + std::to_string(Count("received")) + ", read " +
			           std::to_string(Count("read")) + "; ";
		}
		for (const char* Name : {"readErrors", "pairingErrors", "fenceOrderErrors"})
		{
			if (Count(Name) != 0.0)
			{
				Problem += std::string(Name) + " " + std::to_string(Count(Name)) + "; ";
			}
		}
		return Problem;
	}
} // namespace

int main(int ArgC, char** ArgV)
{
	const char* const Program = "PivoraStreamSendBenchmark";
	benchmark::Initialize(&ArgC, ArgV);
	SetCurrentThreadAsGameThread();
	std::string Problem;
	{
		FLibrary Library;
		Library.Installation.Use();
		AddShaderSourceDirectoryMapping(TEXT("/TolvaneUEPivora"), EnginePath(PIVORA_PLUGIN_SHADERS));
		InitializeShaderTypes();
		PivoraLink& Link = PivoraLink::instance();
		if (!Link.load() || Link.initialise(1, 23) != PvError::Success)
		{
			Problem = "the stand-in library did not load and initialise";
		}
		else
		{
			FRatioReporter Reporter;
			benchmark::RunSpecifiedBenchmarks(&Reporter);
			CurrentScene.reset();
			Link.unload();
			if (!RunProblems.empty())
			{
				Problem = RunProblems;
			}
			else if (ScenesMade > 0)
			{
				Problem = SummaryProblem(Library.SummaryPath());
			}
			if (Problem.empty())
			{
				Reporter.PrintRatios();
			}
		}
		Problem += PivoraBenchmark::HelperFailures();
	}
	benchmark::Shutdown();
	return Problem.empty() ? 0 : PivoraBenchmark::FailSetUp(Program, Problem);
}
