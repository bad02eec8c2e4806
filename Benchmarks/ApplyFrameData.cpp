// The controller's game-thread work of one frame: FPivoraModule::ApplyFrameData on a one-node nDisplay
// cluster of 8 "pivora" viewports, each policy with its stream and its spawned cine camera copy, over
// a level blueprint of 1000 exposed parameters. One frame is the scene selector's ApplyScene (the
// parameter fetch from the library and the 1000 writes), then for every policy the frame camera fetch,
// the append to its camera queue and the copy's lens and transform. The baseline writes the
// same 1000 values (with the parameter layout's conversions) and the same 8 lenses and poses straight
// into the level blueprint instance and the copies' components, without the plugin and the library.
//
// The library is the recording double (not recording), steered to serve the schema, copy the scene's
// values for each parameter fetch and answer each stream's camera. Frames alternate between two
// camera poses, so that every frame really moves each copy. Nothing renders during the measurement,
// so the camera queues are cleared outside the timed region every QueueDrainInterval frames, which
// bounds them as the rendering thread's sends would.
//
// "allocs_per_frame" counts the global operator new calls of one frame (AllocationCounter.cpp). After
// the run the program prints each mean time with its share of a 60 Hz frame, and their ratio.
//
// A set-up that did not give that scene (no policies, no stream or camera copy for one, no schema, a
// trial frame that did not write the last value or move the eighth copy) ends the program with exit
// code 1 before anything is measured.

#include "MeanTimeReporter.h"
#include "AllocationCounter.h"
#include "BenchmarkSetUp.h"
#include "ParameterLevel.h"

#include "FrameStream.h"
#include "LibraryDoubleSteering.h"
#include "Pivora.h"
#include "PivoraProjectionPolicy.h"
#include "PivoraSceneSelector.h"
#include "PivoraStreamPool.h"
#include "PolicyTestSupport.h"
#include "SchemaImage.h"
#include "TestWorld.h"

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempDirectory.h"

#include "Camera/CameraActor.h"
#include "CineCameraComponent.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "ShaderCompiler.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <utility>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	using PivoraBenchmark::NumParameters;
	constexpr int32 NumPolicies = 8;
	constexpr uint64 SceneKey = 4321;
	constexpr uint64 FirstStreamHandle = 101;
	constexpr int32 ViewportWidth = 64;
	constexpr int32 ViewportHeight = 36;
	constexpr int64 QueueDrainInterval = 256;
	constexpr double FrameSeconds60Hz = 1.0 / 60.0;

	std::string ViewportName(int32 Index)
	{
		return "vp_" + std::to_string(Index);
	}

	std::string CameraName(int32 Index)
	{
		return "Cam" + std::to_string(Index);
	}

	// Four viewports side by side in each of two rows.
	std::string ClusterConfiguration()
	{
		std::string Viewports;
		for (int32 Index = 0; Index < NumPolicies; ++Index)
		{
			Viewports += std::string(Index ? ",\n" : "") + "\t\t\t\"" + ViewportName(Index) +
			             "\": { \"region\": { \"x\": " + std::to_string((Index % 4) * ViewportWidth) +
			             ", \"y\": " + std::to_string((Index / 4) * ViewportHeight) +
			             ", \"w\": " + std::to_string(ViewportWidth) + ", \"h\": " + std::to_string(ViewportHeight) +
			             " }, \"projectionPolicy\": { \"type\": \"pivora\" } }";
		}
		return "{ \"nDisplay\": { \"cluster\": {\n\t\"masterNode\": { \"id\": \"node_main\" },\n\t\"nodes\": { "
		       "\"node_main\": { \"host\": \"127.0.0.1\", \"window\": { \"x\": 0, \"y\": 0, \"w\": " +
		       std::to_string(4 * ViewportWidth) + ", \"h\": " + std::to_string(2 * ViewportHeight) +
		       " },\n\t\t\"viewports\": {\n" + Viewports + "\n\t\t} } } } } }\n";
	}

	// The level blueprint of 1000 parameters and one channel cine camera per stream.
	std::string BenchmarkMap(const PivoraBenchmark::FParameterLevel& Level)
	{
		std::string Actors;
		for (int32 Index = 0; Index < NumPolicies; ++Index)
		{
			Actors += std::string(Index ? ",\n" : "") + "\t\t{ \"class\": \"CineCameraActor\", \"name\": \"" +
			          CameraName(Index) + "\", \"location\": [0, " + std::to_string(100 * Index) +
			          ", 150], \"camera\": { \"sensorWidth\": 36, \"sensorHeight\": 20.25, \"focalLength\": 35 }, "
			          "\"components\": [ { \"class\": \"/Script/Pivora.PivoraChannelDefinition\", \"name\": "
			          "\"Channel\" } ] }";
		}
		return "{\n\t\"blueprint\": " + Level.BlueprintText + ",\n\t\"actors\": [\n" + Actors + "\n\t]\n}\n";
	}

	// The server's camera of stream Index in one of the two poses the frames alternate between, in
	// metres, degrees and millimetres.
	PvCameraInfo StreamCamera(int32 Index, uint32 Pose)
	{
		const float Step = float(Pose);
		return MakeCamera(uint64(Index + 1), FVector(float(Index) + 0.5f * Step, 1.0f + 0.25f * Step, 2.0f),
		                  FVector(5.0f + Step, 10.0f * float(Index), 2.0f * Step), 35.0f + 15.0f * Step, 36.0f, 20.25f);
	}

	// What the steered library serves.
	struct FServed
	{
		const PvSchema* Schema = nullptr;
		std::vector<float> Values;
		std::array<std::array<PvCameraInfo, NumPolicies>, 2> Cameras;
		// The pose of the frame being applied: 0 or 1.
		uint32 Pose = 0;
	} Served;

	PvError LoadSchema(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size)
	{
		if (!Served.Schema)
		{
			return static_cast<PvError>(5);
		}
		const uint32_t Needed = MeasureSchema(*Served.Schema);
		if (!Buffer || *Size < Needed)
		{
			*Size = Needed;
			return PvError::BufferTooSmall;
		}
		LaySchema(*Served.Schema, reinterpret_cast<uint8_t*>(Buffer));
		return PvError::Success;
	}

	PvError GetFrameParameters(uint64_t Key, float* Values, uint64_t ByteSize)
	{
		if (Key != SceneKey || ByteSize != Served.Values.size() * sizeof(float))
		{
			return static_cast<PvError>(1);
		}
		std::memcpy(Values, Served.Values.data(), ByteSize);
		return PvError::Success;
	}

	PvError GetFrameCamera(uint64_t StreamHandle, PvCameraInfo* Camera)
	{
		if (StreamHandle < FirstStreamHandle || StreamHandle >= FirstStreamHandle + NumPolicies)
		{
			return static_cast<PvError>(1);
		}
		*Camera = Served.Cameras[Served.Pose][StreamHandle - FirstStreamHandle];
		return PvError::Success;
	}

	// The engine position the server's metres give on the engine's axes (the distance unit is centimetres).
	FVector EnginePosition(const PvCameraInfo& Camera)
	{
		return FVector(Camera.z, Camera.x, Camera.y) * 100.0f;
	}

	class FBenchmarkFrame
	{
	public:
		FBenchmarkFrame()
		{
			const PivoraBenchmark::FParameterLevel Level = PivoraBenchmark::ParameterLevel();
			Content.WriteFile("Content/Maps/Bench.umap", BenchmarkMap(Level));
			const std::filesystem::path Cluster = Content.WriteFile("cluster.ndisplay", ClusterConfiguration());

			FTestEngineOptions Options;
			Options.Content = Content.Path() / "Content";
			Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Bench\n";
			Options.Library = RecordingDouble();
			Options.bEnableDisplayCluster = true;
			Options.ExtraArguments = "-dc_cfg=" + Cluster.string() + " -dc_node=node_main";
			StartTestEngine(Options);

			Record = std::make_unique<FSchemaRecord>(std::vector<FSceneSpec>{{"Bench", Level.Keys, SceneKey}});
			Served.Schema = &Record->Get();
			Served.Values = PivoraBenchmark::ParameterValues();
			for (uint32 Pose = 0; Pose < 2; ++Pose)
			{
				for (int32 Index = 0; Index < NumPolicies; ++Index)
				{
					Served.Cameras[Pose][Index] = StreamCamera(Index, Pose);
				}
			}
			FPivoraSteerHandlers Handlers;
			Handlers.LoadSchema = &LoadSchema;
			Handlers.GetFrameParameters = &GetFrameParameters;
			Handlers.GetFrameCamera = &GetFrameCamera;
			Steer = std::make_unique<FScopedSteer>(InstalledLibrary(), Handlers);

			FPivoraModule& Module = FPivoraModule::Get();
			if (!Module.m_streamPool.IsValid())
			{
				return;
			}
			for (int32 Index = 0; Index < NumPolicies; ++Index)
			{
				const float Clipping[4] = {0.0f, 1.0f, 0.0f, 1.0f};
				Module.m_streamPool->AddStream(
				    UTF8_TO_TCHAR(ViewportName(Index).c_str()), FIntPoint(ViewportWidth, ViewportHeight),
				    UTF8_TO_TCHAR(CameraName(Index).c_str()), Clipping, FirstStreamHandle + uint64(Index), 1);
			}
			// The policies found no stream when the engine started; a new start of the level loads the
			// served schema, finds the streams and spawns the camera copies.
			World = LoadTestMap(TEXT("/Game/Maps/Bench"));
			Actor = PersistentScriptActor(World);
			if (!Actor || !Module.m_policyFactory.IsValid())
			{
				return;
			}
			Direct = std::make_unique<PivoraBenchmark::FDirectParameterWriter>(*Actor);
			for (const TSharedPtr<FPivoraProjectionPolicy>& Policy : Module.m_policyFactory->CreatedPolicies)
			{
				Policies.push_back(Policy.Get());
				ACameraActor* Copy = Policy->CameraActor.Get();
				Lenses.push_back(Copy ? Cast<UCineCameraComponent>(Copy->GetCameraComponent()) : nullptr);
				Roots.push_back(Copy ? Copy->GetRootComponent() : nullptr);
			}
		}

		~FBenchmarkFrame()
		{
			Steer.reset();
			Served = FServed();
			StopTestEngine();
		}

		// Why the scene is not the one to measure; empty when it is.
		std::string SetUpProblem()
		{
			const std::string HelperFailures = PivoraBenchmark::HelperFailures();
			if (!HelperFailures.empty())
			{
				return HelperFailures;
			}
			if (!Actor)
			{
				return "the benchmark level has no level blueprint";
			}
			if (Policies.size() != size_t(NumPolicies))
			{
				return "nDisplay created " + std::to_string(Policies.size()) + " pivora policies, not " +
				       std::to_string(NumPolicies);
			}
			for (int32 Index = 0; Index < NumPolicies; ++Index)
			{
				const FPivoraProjectionPolicy& Policy = *Policies[Index];
				const std::string Name = TCHAR_TO_UTF8(*Policy.ViewportId);
				if (!Policy.Stream.IsValid() || Policy.Stream->Handle != FirstStreamHandle + uint64(Index))
				{
					return "the policy of viewport " + Name + " has no stream of its own";
				}
				if (!Lenses[Index] || !Roots[Index])
				{
					return "the policy of viewport " + Name + " has no cine camera copy";
				}
			}
			const PvSchema& Schema = FPivoraModule::Get().m_sceneSelector->Schema();
			if (Schema.scenes.nScenes != 1 || Schema.scenes.scenes[0].key != SceneKey ||
			    Schema.scenes.scenes[0].nParameters != uint32(NumParameters))
			{
				return "the benchmark schema did not load (the selector holds " +
				       std::to_string(Schema.scenes.nScenes) + " scene(s))";
			}
			if (Direct->NumValues() != NumParameters)
			{
				return "the direct loop found " + std::to_string(Direct->NumValues()) + " values to write";
			}

			Served.Pose = 1;
			ApplyFrame(1);
			if (!PivoraBenchmark::HoldsLastValue(*Actor, Served.Values))
			{
				return "a trial frame did not write the scene's last value";
			}
			const PvCameraInfo& Last = Served.Cameras[1][NumPolicies - 1];
			if (!Roots.back()->GetRelativeLocation().Equals(EnginePosition(Last), 1e-3f) ||
			    Lenses.back()->CurrentFocalLength != Last.focalLength)
			{
				return "a trial frame did not move the eighth camera copy";
			}
			for (FPivoraProjectionPolicy* Policy : Policies)
			{
				std::lock_guard<std::mutex> Lock(Policy->CameraResponsesLock);
				if (Policy->CameraResponses.size() != 1)
				{
					return "a trial frame queued " + std::to_string(Policy->CameraResponses.size()) +
					       " camera records for viewport " + TCHAR_TO_UTF8(*Policy->ViewportId);
				}
			}
			DrainQueues();
			// The engine's start queued the global shaders; their compilation would share the machine
			// with the measurement.
			GShaderCompilingManager->FinishAllCompilation();
			return {};
		}

		void ApplyFrame(int64 Number)
		{
			PvFrameInfo Frame = MakeFrame(double(Number) / 60.0);
			Frame.sceneIndex = 0;
			FPivoraModule::Get().ApplyFrameData(Frame);
		}

		void WriteDirectly(uint32 Pose) const
		{
			Direct->Write(Served.Values.data());
			for (int32 Index = 0; Index < NumPolicies; ++Index)
			{
				const PvCameraInfo& Camera = Served.Cameras[Pose][Index];
				UCineCameraComponent* Lens = Lenses[Index];
				Lens->Filmback.SensorWidth = Camera.sensorWidth;
				Lens->Filmback.SensorHeight = Camera.sensorHeight;
				Lens->CurrentFocalLength = Camera.focalLength;
				Roots[Index]->SetRelativeLocationAndRotation(EnginePosition(Camera),
				                                             FRotator(Camera.rx, Camera.ry, Camera.rz));
			}
		}

		// Takes every queued record, as the sends of the rendered viewports would.
		void DrainQueues()
		{
			for (FPivoraProjectionPolicy* Policy : Policies)
			{
				std::lock_guard<std::mutex> Lock(Policy->CameraResponsesLock);
				Policy->CameraResponses.clear();
			}
		}

	private:
		FTempDirectory Content;
		std::unique_ptr<FSchemaRecord> Record;
		std::unique_ptr<FScopedSteer> Steer;
		UWorld* World = nullptr;
		ALevelScriptActor* Actor = nullptr;
		std::unique_ptr<PivoraBenchmark::FDirectParameterWriter> Direct;
		std::vector<FPivoraProjectionPolicy*> Policies;
		std::vector<UCineCameraComponent*> Lenses;
		std::vector<USceneComponent*> Roots;
	};

	FBenchmarkFrame* Frame = nullptr;

	void ReportAllocations(benchmark::State& State, uint64_t Before)
	{
		State.counters["allocs_per_frame"] =
		    benchmark::Counter(double(PivoraBenchmark::AllocationCount() - Before), benchmark::Counter::kAvgIterations);
	}

	void BM_ApplyFrameData(benchmark::State& State)
	{
		const uint64_t Before = PivoraBenchmark::AllocationCount();
		int64 Number = 0;
		for (auto _ : State)
		{
			Served.Pose = uint32(Number & 1);
			Frame->ApplyFrame(++Number);
			benchmark::ClobberMemory();
			if (Number % QueueDrainInterval == 0)
			{
				State.PauseTiming();
				Frame->DrainQueues();
				State.ResumeTiming();
			}
		}
		Frame->DrainQueues();
		ReportAllocations(State, Before);
	}

	void BM_DirectWrite(benchmark::State& State)
	{
		const uint64_t Before = PivoraBenchmark::AllocationCount();
		uint32 Pose = 0;
		for (auto _ : State)
		{
			Frame->WriteDirectly(Pose);
			Pose ^= 1;
			benchmark::ClobberMemory();
		}
		ReportAllocations(State, Before);
	}

	BENCHMARK(BM_ApplyFrameData);
	BENCHMARK(BM_DirectWrite);

	/** The means of the run, and the ratio of the plugin's work to its baseline. */
	void PrintSummary(const PivoraBenchmark::FMeanTimeReporter& Reporter)
	{
		const double Plugin = Reporter.Mean("BM_ApplyFrameData");
		const double Direct = Reporter.Mean("BM_DirectWrite");
		for (const auto& [Name, Seconds] : {std::pair{"ApplyFrameData", Plugin}, std::pair{"direct write", Direct}})
		{
			if (Seconds > 0.0)
			{
				std::printf("%s: %.0f ns per frame, %.3f %% of a 60 Hz frame\n", Name, Seconds * 1e9,
				            100.0 * Seconds / FrameSeconds60Hz);
			}
		}
		if (Plugin > 0.0 && Direct > 0.0)
		{
			std::printf("ApplyFrameData / direct write: %.2f\n", Plugin / Direct);
		}
		std::fflush(stdout);
	}
} // namespace

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	Frame = new FBenchmarkFrame();
	const std::string Problem = Frame->SetUpProblem();
	if (Problem.empty())
	{
		PivoraBenchmark::FMeanTimeReporter Reporter;
		benchmark::RunSpecifiedBenchmarks(&Reporter);
		PrintSummary(Reporter);
	}
	delete Frame;
	benchmark::Shutdown();
	return Problem.empty() ? 0 : PivoraBenchmark::FailSetUp("PivoraApplyFrameDataBenchmark", Problem);
}
