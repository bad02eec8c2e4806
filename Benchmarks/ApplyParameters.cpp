// ApplyParameters of a scene with 1000 parameters over a level blueprint whose exposed variables take
// exactly those values (floats, ints, bytes, bools, vectors, colours, linear colours), against a
// direct loop that writes the same 1000 values into the same object's storage through property
// pointers looked up beforehand. Both run in this process against the same level blueprint instance;
// the library is the recording double, steered to copy the scene's values for each fetch.
// "allocs_per_call" counts the global operator new calls of one call (AllocationCounter.cpp).

#include "PivoraSceneSelector.h"

#include "AllocationCounter.h"

#include "SchemaImage.h"
#include "ServedSchema.h"
#include "TestWorld.h"

#include "PivoraExposedParameters.h"
#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempDirectory.h"

#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Math/Color.h"
#include "Math/Vector.h"
#include "UObject/UnrealType.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace PivoraTest;

namespace
{
	constexpr int32 NumParameters = 1000;
	constexpr uint64 SceneKey = 1234;

	// 66 groups of float, int, byte, bool, FVector, FColor and FLinearColor (15 values each), then 10 floats.
	std::string BenchmarkMap()
	{
		const char* const Types[] = {"float", "int", "byte", "bool", "FVector", "FColor", "FLinearColor"};
		std::string Variables;
		auto Add = [&Variables](const std::string& Name, const char* Type)
		{
			Variables += std::string(Variables.empty() ? "" : ",\n") + "\t\t\t{ \"name\": \"" + Name +
			             "\", \"type\": \"" + Type + "\", \"instanceEditable\": true }";
		};
		for (int Group = 0; Group < 66; ++Group)
		{
			for (int Kind = 0; Kind < 7; ++Kind)
			{
				Add("V" + std::to_string(Group) + "_" + std::to_string(Kind), Types[Kind]);
			}
		}
		for (int Index = 0; Index < 10; ++Index)
		{
			Add("Tail" + std::to_string(Index), "float");
		}
		return "{\n\t\"blueprint\": {\n\t\t\"name\": \"Bench\",\n\t\t\"variables\": [\n" + Variables +
		       "\n\t\t]\n\t}\n}\n";
	}

	// The direct loop converts values with the layout's own conversions, so that both sides do the same work.
	using PivoraExposedParameters::ToByte;
	using PivoraExposedParameters::ToColorChannel;
	using PivoraExposedParameters::ToInt;

	struct FDirectTarget
	{
		const FProperty* Property;
		void* Storage;
		EPivoraParameterKind Kind;
	};

	class FBenchmarkScene
	{
	public:
		FBenchmarkScene()
		{
			Content.WriteFile("Maps/Bench.umap", BenchmarkMap());
			FTestEngineOptions Options;
			Options.Content = Content.Path();
			Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Bench\n";
			Options.Library = RecordingDouble();
			StartTestEngine(Options);

			Actor = PersistentScriptActor(GameWorld());
			Keys = ExposedKeys({Actor});
			Record = std::make_unique<FSchemaRecord>(std::vector<FSceneSpec>{{"Bench", Keys, SceneKey}});
			Server = std::make_unique<FServedSchema>();
			Server->Serve(Record->Get());
			for (int32 Index = 0; Index < NumParameters; ++Index)
			{
				Values.push_back(float(Index % 17) * 0.37f - 2.0f);
			}
			Server->SetValues(SceneKey, Values);
			Selector.LoadSchema(GameWorld());

			PivoraExposedParameters::ForEachProperty(
			    Actor->GetClass(),
			    [this](const FProperty& Property, EPivoraParameterKind Kind)
			    {
				    if (PivoraExposedParameters::GetNumValues(Kind) > 0)
				    {
					    Targets.push_back({&Property, Property.ContainerPtrToValuePtr<void>(Actor), Kind});
				    }
			    });
		}

		~FBenchmarkScene()
		{
			Server.reset();
			StopTestEngine();
		}

		bool IsReady() const
		{
			return Actor && Keys.size() == size_t(NumParameters) && Selector.Schema().scenes.nScenes == 1;
		}

		void Apply()
		{
			UObject* const Objects[] = {Actor};
			Selector.ApplyParameters(0, Objects);
		}

		void WriteDirectly() const
		{
			const float* Next = Values.data();
			for (const FDirectTarget& Target : Targets)
			{
				switch (Target.Kind)
				{
				case EPivoraParameterKind::Bool:
					static_cast<const FBoolProperty*>(Target.Property)
					    ->SetPropertyValue(Target.Storage, Next[0] < 0.0f || Next[0] > 0.0f);
					Next += 1;
					break;
				case EPivoraParameterKind::Byte:
					*static_cast<uint8*>(Target.Storage) = ToByte(Next[0]);
					Next += 1;
					break;
				case EPivoraParameterKind::Int:
					*static_cast<int32*>(Target.Storage) = ToInt(Next[0]);
					Next += 1;
					break;
				case EPivoraParameterKind::Float:
					*static_cast<float*>(Target.Storage) = Next[0];
					Next += 1;
					break;
				case EPivoraParameterKind::Vector:
					*static_cast<FVector*>(Target.Storage) = FVector(Next[0], Next[1], Next[2]);
					Next += 3;
					break;
				case EPivoraParameterKind::Color:
					*static_cast<FColor*>(Target.Storage) = FColor(ToColorChannel(Next[0]), ToColorChannel(Next[1]),
					                                               ToColorChannel(Next[2]), ToColorChannel(Next[3]));
					Next += 4;
					break;
				case EPivoraParameterKind::LinearColor:
					*static_cast<FLinearColor*>(Target.Storage) = FLinearColor(Next[0], Next[1], Next[2], Next[3]);
					Next += 4;
					break;
				default:
					break;
				}
			}
		}

	private:
		FTempDirectory Content;
		ALevelScriptActor* Actor = nullptr;
		std::vector<std::string> Keys;
		std::vector<float> Values;
		std::unique_ptr<FSchemaRecord> Record;
		std::unique_ptr<FServedSchema> Server;
		std::vector<FDirectTarget> Targets;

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
		if (!Scene->IsReady())
		{
			State.SkipWithError("the benchmark level or its schema did not load");
			return;
		}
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
	benchmark::RunSpecifiedBenchmarks();
	delete Scene;
	benchmark::Shutdown();
	return 0;
}
