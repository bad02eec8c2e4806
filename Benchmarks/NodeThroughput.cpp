// Frames per second of the demo node with 1, 2, 4 and 8 streams of 1920x1080, against the bare copy path of the same
// streams, under each Direct3D form the plugin speaks (Direct3D 12, the demo controller's, first).
//
// Node/<form>/<streams>: one run of pivora-host on the demo project, with an nDisplay configuration of one node whose
// frame holds one 1920x1080 viewport of the plugin's policy per stream, against the stand-in server library playing a
// show of as many 1920x1080 BGRA8 streams (channel MainCam, a frame marker, fast pacing, no images). An iteration is
// one run; its time is the sum of the plugin's "Frame Time" values (the real length of each engine frame, as the
// library receives them) after the first WarmUpFrames frames, which make the frame's textures, pipelines and streams.
// The run must exit with code 0 and the library's summary must show every served frame received, read and paired on
// every stream, with no read or fence order errors; otherwise the program ends with exit code 1.
// Bare/<form>/<streams>: per stream the host's copy-quad draw of 1920x1080 with its flush and a read of the same
// pixels through the host's pixel reader, without the plugin, the engine frame and the library. An iteration is one
// frame of all the streams.
//
// At the end a table gives, per form and stream count, the node's and the bare path's frames per second and their
// ratio, the bare path's rate over the node's: how many times longer a node frame takes than the bare copies of its
// streams. The absolute rates only describe the machine; the ratio is the figure.

#include "TextureRows.h"

#include "BenchmarkSetUp.h"

#include "RHIStaticStates.h"
#include "RHITestSupport.h"
#include "ServerJson.h"
#include "TestSupport/FreePort.h"
#include "TestSupport/HostProcess.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"

#include "CoreGlobals.h"
#include "Direct3D.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	constexpr uint32 Width = 1920;
	constexpr uint32 Height = 1080;
	constexpr size_t FrameBytes = size_t(Width) * Height * 4;
	constexpr int32 WarmUpFrames = 3;
	/** The most streams a measurement has: the bare path's textures are made for this many. */
	constexpr int32 MaxStreams = 8;
	constexpr int RunTimeoutSeconds = 900;
	const std::filesystem::path DemoDir = PIVORA_DEMO_DIR;

	/** Measured frames of a node run: fewer with more streams, so every run takes a few seconds here. */
	int32 MeasuredFrames(int32 Streams)
	{
		return std::max(12, 64 / Streams);
	}

	/** Viewports side by side, in two rows from four streams on. */
	int32 Columns(int32 Streams)
	{
		return Streams <= 2 ? Streams : (Streams + 1) / 2;
	}

	std::string StreamName(int32 Index)
	{
		return "stream" + std::to_string(Index);
	}

	std::string NodeConfiguration(int32 Streams)
	{
		const int32 Rows = (Streams + Columns(Streams) - 1) / Columns(Streams);
		std::ostringstream Out;
		Out << R"({"nDisplay": {"description": "One node of 1920x1080 plugin viewports", "version": "4.27", "cluster": {)"
		    << R"("masterNode": {"id": "node", "ports": {"ClusterSync": )" << FreePort() << R"(, "RenderSync": )"
		    << FreePort() << R"(}}, "nodes": {"node": {"host": "127.0.0.1", )"
		    << R"("window": {"x": 0, "y": 0, "w": )" << Columns(Streams) * Width << R"(, "h": )" << Rows * Height
		    << R"(}, "viewports": {)";
		for (int32 Index = 0; Index < Streams; ++Index)
		{
			Out << (Index == 0 ? "" : ", ") << '"' << StreamName(Index) << R"(": {"region": {"x": )"
			    << (Index % Columns(Streams)) * Width << R"(, "y": )" << (Index / Columns(Streams)) * Height
			    << R"(, "w": 1920, "h": 1080}, "projectionPolicy": {"type": "pivora"}})";
		}
		Out << "}}}}}}";
		return Out.str();
	}

	std::string NodeShow(int32 Streams, int32 Frames)
	{
		std::ostringstream Out;
		Out << R"({"name": "NodeThroughput", "version": "1.23", "project": ")"
		    << (DemoDir / "PivoraDemo.uproject").string() << R"(", "schema": ")"
		    << (DemoDir / "Shows" / "demo-schema.json").string() << R"(", "defaults": {"rate": [30, 1], "length": )"
		    << Frames << R"(, "pacing": "fast", "imageEvery": 0, "scenes": [{"from": 0, "scene": 0}], )"
		    << R"("marker": {"parameter": "FrameMarker", "distance": 20, "bottom": 0.12, "top": 0.16}, "streams": [)";
		for (int32 Index = 0; Index < Streams; ++Index)
		{
			Out << (Index == 0 ? "" : ", ") << R"({"name": ")" << StreamName(Index)
			    << R"(", "channel": "MainCam", "width": 1920, "height": 1080, "format": "BGRA8", "camera": {"id": )"
			    << Index + 1 << R"(, "x": -6, "y": 2, "rx": -10, "ry": 90, "focalLength": 24}})";
		}
		Out << R"(]}, "nodes": [{"id": "node"}]})";
		return Out.str();
	}

	double Number(const VantrixServer::FJson* Object, const char* Name)
	{
		const VantrixServer::FJson* Value = Object != nullptr ? Object->Find(Name) : nullptr;
		return Value != nullptr && Value->IsNumber() ? Value->AsNumber() : -1.0;
	}

	/** What the library's summary says went wrong with the run's frames; empty when every stream received, read and
	 * paired every served frame. */
	std::string SummaryProblem(const std::filesystem::path& Path, int32 Streams, int32 Frames)
	{
		VantrixServer::FJson Summary;
		std::string Error;
		if (!VantrixServer::ParseJson(ReadTextFile(Path), Summary, Error))
		{
			return "the library wrote no readable summary " + Path.string() + " " + Error;
		}
		std::string Problem;
		if (Number(&Summary, "framesServed") != Frames)
		{
			Problem += "frames served " + std::to_string(Number(&Summary, "framesServed")) + "; ";
		}
		const VantrixServer::FJson* Entries = Summary.Find("streams");
		for (int32 Index = 0; Index < Streams; ++Index)
		{
			const VantrixServer::FJson* Stream = Entries != nullptr ? Entries->Find(StreamName(Index)) : nullptr;
			if (Number(Stream, "received") != Frames || Number(Stream, "read") != Frames)
			{
				Problem += StreamName(Index) + " received " + std::to_string(Number(Stream, "received")) + ", read " +
				           std::to_string(Number(Stream, "read")) + "; ";
			}
			for (const char* Name : {"readErrors", "pairingErrors", "fenceOrderErrors"})
			{
				if (Number(Stream, Name) != 0.0)
				{
					Problem += StreamName(Index) + " " + Name + " " + std::to_string(Number(Stream, Name)) + "; ";
				}
			}
		}
		return Problem;
	}

	/** The seconds the frames from WarmUpFrames on took, from the plugin's "Frame Time" values; negative when a
	 * frame's value is missing. */
	double MeasuredSeconds(const std::filesystem::path& Path, int32 Frames)
	{
		std::istringstream Lines(ReadTextFile(Path));
		std::map<int64, double> Milliseconds;
		for (std::string Line; std::getline(Lines, Line);)
		{
			VantrixServer::FJson Entry;
			std::string Error;
			if (!VantrixServer::ParseJson(Line, Entry, Error) || Number(&Entry, "frame") < WarmUpFrames)
			{
				continue;
			}
			const VantrixServer::FJson* Values = Entry.Find("entries");
			if (Values == nullptr)
			{
				continue;
			}
			for (const VantrixServer::FJson& Value : Values->Items())
			{
				const VantrixServer::FJson* Name = Value.Find("name");
				if (Name != nullptr && Name->IsString() && Name->AsString() == "Frame Time")
				{
					Milliseconds[int64(Number(&Entry, "frame"))] = Number(&Value, "value");
				}
			}
		}
		double Total = 0.0;
		for (int64 Frame = WarmUpFrames; Frame < Frames; ++Frame)
		{
			const auto Found = Milliseconds.find(Frame);
			if (Found == Milliseconds.end() || Found->second < 0.0)
			{
				return -1.0;
			}
			Total += Found->second;
		}
		return Total / 1000.0;
	}

	std::string RunProblems;

	void AddProblem(const std::string& Problem)
	{
		RunProblems += (RunProblems.empty() ? "" : "; ") + Problem;
	}

	void Node(benchmark::State& State, const char* Switch)
	{
		const int32 Streams = int32(State.range(0));
		const int32 Frames = WarmUpFrames + MeasuredFrames(Streams);
		const std::string Name = std::string(Switch) + " with " + std::to_string(Streams) + " streams";
		for (auto _ : State)
		{
			FTempDirectory Temp;
			const FTempMachine Machine(Temp.Path() / "machine");
			Machine.InstallLibrary("C:\\Server\\bin\\vantrixpivora.dll", VANTRIX_LIBRARY_PATH);
			Machine.WriteInstallation("C:\\Server\\bin\\server.exe");
			const std::filesystem::path Output = Temp.Path() / "output";
			const FProcessResult Run =
			    RunProcess(PivoraHostProgram(),
			               {(DemoDir / "PivoraDemo.uproject").string(), "-game", std::string("-") + Switch,
			                "-frames=" + std::to_string(Frames), "-machine=" + Machine.Root().string(),
			                "-dc_cfg=" + Temp.WriteFile("node.json", NodeConfiguration(Streams)).string(),
			                "-dc_node=node", "-ExitOnError"},
			               {{"PIVORA_SHOW", Temp.WriteFile("show.json", NodeShow(Streams, Frames)).string()},
			                {"PIVORA_NODE", "node"},
			                {"PIVORA_OUTPUT", Output.string()},
			                {"PIVORA_STORE", (Temp.Path() / "store").string()},
			                {"PIVORA_IMAGE_EVERY", "0"}},
			               RunTimeoutSeconds);
			std::string Problem = Run.ExitCode != 0
			                          ? "pivora-host exited with " + std::to_string(Run.ExitCode) + ":\n" + Run.Output
			                          : SummaryProblem(Output / "summary.json", Streams, Frames);
			const double Seconds = MeasuredSeconds(Output / "profiling.jsonl", Frames);
			if (Problem.empty() && Seconds <= 0.0)
			{
				Problem = "the library received no frame time for every measured frame";
			}
			if (!Problem.empty())
			{
				AddProblem(Name + ": " + Problem);
				State.SkipWithError("the node's run failed");
				break;
			}
			State.SetIterationTime(Seconds);
		}
		State.counters["frames"] = double(MeasuredFrames(Streams));
	}

	FTexture2DRHIRef CreateTarget()
	{
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
		return RHICreateTexture2D(Width, Height, uint8(PF_B8G8R8A8_UNORM), 1, 1, TexCreate_RenderTargetable,
		                          RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
	}

	/** One RHI with a patterned source and a target per stream, for the bare path of every stream count. */
	struct FBareScene
	{
		explicit FBareScene(const TCHAR* Switch) : RHI(Switch)
		{
			FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
			for (int32 Index = 0; Index < MaxStreams; ++Index)
			{
				Sources.push_back(CreateTarget());
				Targets.push_back(CreateTarget());
				DrawQuad(RHICmdList, Shaders, Shaders.CoordinateShader, Sources.back(), nullptr,
				         CreateQuad(0, 1, 0, 1));
			}
			RHICmdList.SubmitCommandsAndFlushGPU();
		}

		FScopedRHI RHI;
		FTestShaders Shaders;
		std::vector<FTexture2DRHIRef> Sources;
		std::vector<FTexture2DRHIRef> Targets;
	};

	std::unique_ptr<FBareScene> CurrentScene;
	const char* CurrentSwitch = nullptr;

	void Bare(benchmark::State& State, const char* Switch)
	{
		if (CurrentSwitch != Switch)
		{
			CurrentScene.reset();
			CurrentScene = std::make_unique<FBareScene>(*FString(UTF8_TO_TCHAR((std::string("-") + Switch).c_str())));
			CurrentSwitch = Switch;
		}
		const int32 Streams = int32(State.range(0));
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		std::vector<uint8> Destination(FrameBytes);
		for (auto _ : State)
		{
			for (int32 Index = 0; Index < Streams; ++Index)
			{
				FCopyParameters Parameters{
				    {1.0f, 1.0f}, CurrentScene->Sources[Index], TStaticSamplerState<SF_Point>::GetRHI()};
				FUniformBufferRHIRef Buffer =
				    RHICreateUniformBuffer(&Parameters, CopyLayout(), UniformBuffer_SingleFrame);
				DrawQuad(RHICmdList, CurrentScene->Shaders, CurrentScene->Shaders.CopyShader,
				         CurrentScene->Targets[Index], Buffer, CreateQuad(0, 1, 0, 1));
				RHICmdList.SubmitCommandsAndFlushGPU();

				IHostTextureReader* Reader = nullptr;
				static_cast<IUnknown*>(CurrentScene->Targets[Index]->GetNativeResource())
				    ->QueryInterface(IID_PPV_ARGS(&Reader));
				HOST_TEXTURE_READ Read;
				Reader->BeginRead(&Read);
				PivoraBenchmark::CopyRows(Read, Destination.data(), Width);
				Reader->EndRead();
				Reader->Release();
				benchmark::DoNotOptimize(Destination.data());
			}
		}
		State.SetBytesProcessed(int64(State.iterations()) * Streams * int64(FrameBytes));
	}

	void StreamCounts(benchmark::internal::Benchmark* Each)
	{
		Each->ArgName("streams")->Arg(1)->Arg(2)->Arg(4)->Arg(MaxStreams)->Unit(benchmark::kMillisecond);
	}

	BENCHMARK_CAPTURE(Node, D3D12, "d3d12")->Apply(StreamCounts)->UseManualTime()->Iterations(1);
	BENCHMARK_CAPTURE(Bare, D3D12, "d3d12")->Apply(StreamCounts)->UseRealTime();
	BENCHMARK_CAPTURE(Node, D3D11, "d3d11")->Apply(StreamCounts)->UseManualTime()->Iterations(1);
	BENCHMARK_CAPTURE(Bare, D3D11, "d3d11")->Apply(StreamCounts)->UseRealTime();

	/** The console report, keeping each benchmark's time per frame over all its repetitions for the table. */
	class FThroughputReporter : public benchmark::ConsoleReporter
	{
	public:
		FThroughputReporter() : ConsoleReporter(OO_Tabular) {}

		void ReportRuns(const std::vector<Run>& Runs) override
		{
			for (const Run& Each : Runs)
			{
				if (Each.run_type == Run::RT_Iteration && !Each.error_occurred && Each.iterations > 0)
				{
					const auto Frames = Each.counters.find("frames");
					FTotal& Total = Totals[Each.run_name.function_name + "/" + Each.run_name.args];
					Total.Seconds += Each.real_accumulated_time;
					Total.Frames +=
					    double(Each.iterations) * (Frames != Each.counters.end() ? Frames->second.value : 1.0);
				}
			}
			ConsoleReporter::ReportRuns(Runs);
		}

		void PrintTable() const
		{
			for (const char* Form : {"D3D12", "D3D11"})
			{
				bool bHeader = false;
				for (const char* Streams : {"1", "2", "4", "8"})
				{
					const std::string Args = std::string("streams:") + Streams;
					const auto Node = Totals.find(std::string("Node/") + Form + "/" + Args);
					const auto Bare = Totals.find(std::string("Bare/") + Form + "/" + Args);
					if (Node == Totals.end() || Bare == Totals.end())
					{
						continue;
					}
					if (!bHeader)
					{
						std::printf("%s: streams, node fps, bare fps, ratio (bare over node)\n", Form);
						bHeader = true;
					}
					std::printf("%s %s: %.1f fps, bare %.1f fps, %.2fx\n", Form, Streams, Node->second.Rate(),
					            Bare->second.Rate(), Bare->second.Rate() / Node->second.Rate());
				}
			}
			std::fflush(stdout);
		}

	private:
		/** Wall time and frames of every repetition of one benchmark. */
		struct FTotal
		{
			double Seconds = 0.0;
			double Frames = 0.0;
			double Rate() const { return Frames / Seconds; }
		};
		std::map<std::string, FTotal> Totals;
	};
} // namespace

int main(int ArgC, char** ArgV)
{
	benchmark::Initialize(&ArgC, ArgV);
	SetCurrentThreadAsGameThread();
	FThroughputReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	CurrentScene.reset();
	const std::string Problem = RunProblems + PivoraBenchmark::HelperFailures();
	if (Problem.empty())
	{
		Reporter.PrintTable();
	}
	benchmark::Shutdown();
	return Problem.empty() ? 0 : PivoraBenchmark::FailSetUp("PivoraNodeThroughputBenchmark", Problem);
}
