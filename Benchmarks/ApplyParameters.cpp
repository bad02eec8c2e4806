// ApplyParameters of a scene with 1000 parameters over a level blueprint whose exposed variables take
// exactly those values (floats, ints, bytes, bools, vectors, colours, linear colours), against a
// direct loop that writes the same 1000 values into the same object's storage through property
// pointers looked up beforehand. Both run in this process against the same level blueprint instance;
// the library is the recording double, steered to copy the scene's values for each fetch.
// "allocs_per_call" counts the global operator new calls of one call (AllocationCounter.cpp).
// A set-up that did not give that scene (the level, the double, the schema or a trial application
// failed) ends the program with exit code 1 before anything is measured.

#include "PivoraSceneSelector.h"

#include "AllocationCounter.h"
#include "BenchmarkSetUp.h"
#include "ParameterLevel.h"

#include "SchemaImage.h"
#include "ServedSchema.h"
#include "TestWorld.h"

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempDirectory.h"

#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace PivoraTest;

namespace
{
	using PivoraBenchmark::NumParameters;
	constexpr uint64 SceneKey = 1234;

	class FBenchmarkScene
	{
	public:
		FBenchmarkScene()
		{
			const PivoraBenchmark::FParameterLevel Level = PivoraBenchmark::ParameterLevel();
			Keys = Level.Keys;
			Content.WriteFile("Maps/Bench.umap", "{\n\t\"blueprint\": " + Level.BlueprintText + "\n}\n");
			FTestEngineOptions Options;
			Options.Content = Content.Path();
			Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Bench\n";
			Options.Library = RecordingDouble();
			StartTestEngine(Options);
			Actor = PersistentScriptActor(GameWorld());
			if (!Actor)
			{
				return;
			}

			Record = std::make_unique<FSchemaRecord>(std::vector<FSceneSpec>{{"Bench", Keys, SceneKey}});
			Server = std::make_unique<FServedSchema>();
			Server->Serve(Record->Get());
			Values = PivoraBenchmark::ParameterValues();
			Server->SetValues(SceneKey, Values);
			Selector.LoadSchema(GameWorld());

			Direct = std::make_unique<PivoraBenchmark::FDirectParameterWriter>(*Actor);
		}

		~FBenchmarkScene()
		{
			Server.reset();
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
			const PvSchema& Schema = Selector.Schema();
			if (Schema.scenes.nScenes != 1 || Schema.scenes.scenes[0].key != SceneKey ||
			    Schema.scenes.scenes[0].nParameters != uint32(NumParameters))
			{
				return "the benchmark schema did not load (the selector holds " +
				       std::to_string(Schema.scenes.nScenes) + " scene(s), the first named '" +
				       (Schema.scenes.nScenes ? Schema.scenes.scenes[0].name : "") + "')";
			}
			if (Direct->NumValues() != NumParameters)
			{
				return "the direct loop found " + std::to_string(Direct->NumValues()) + " values to write";
			}
			Apply();
			if (!PivoraBenchmark::HoldsLastValue(*Actor, Values))
			{
				return "a trial application did not write the scene's last value";
			}
			return {};
		}

		void Apply()
		{
			UObject* const Objects[] = {Actor};
			Selector.ApplyParameters(0, Objects);
		}

		void WriteDirectly() const { Direct->Write(Values.data()); }

	private:
		FTempDirectory Content;
		ALevelScriptActor* Actor = nullptr;
		std::vector<std::string> Keys;
		std::vector<float> Values;
		std::unique_ptr<FSchemaRecord> Record;
		std::unique_ptr<FServedSchema> Server;
		std::unique_ptr<PivoraBenchmark::FDirectParameterWriter> Direct;

		class FSelector : public FPivoraSceneSelector
		{
		public:
			virtual void ApplyScene(UWorld* World, uint32 SceneId) override {}
			virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) override { return true; }
		} Selector;
	};

	FBenchmarkScene* Scene = nullptr;

	void ReportAllocations(benchmark::State& State, uint64_t Before)
	{
		State.counters["allocs_per_call"] =
		    benchmark::Counter(double(PivoraBenchmark::AllocationCount() - Before), benchmark::Counter::kAvgIterations);
	}

	void BM_ApplyParameters(benchmark::State& State)
	{
		const uint64_t Before = PivoraBenchmark::AllocationCount();
		for (auto _ : State)
		{
			Scene->Apply();
			benchmark::ClobberMemory();
		}
		ReportAllocations(State, Before);
	}

	void BM_DirectWrite(benchmark::State& State)
	{
		const uint64_t Before = PivoraBenchmark::AllocationCount();
		for (auto _ : State)
		{
			Scene->WriteDirectly();
			benchmark::ClobberMemory();
		}
		ReportAllocations(State, Before);
	}

	BENCHMARK(BM_ApplyParameters);
	BENCHMARK(BM_DirectWrite);
} // namespace

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	Scene = new FBenchmarkScene();
	const std::string Problem = Scene->SetUpProblem();
	if (Problem.empty())
	{
		benchmark::RunSpecifiedBenchmarks();
	}
	delete Scene;
	benchmark::Shutdown();
	return Problem.empty() ? 0 : PivoraBenchmark::FailSetUp("PivoraApplyParametersBenchmark", Problem);
}
