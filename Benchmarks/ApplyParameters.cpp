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

	// The benchmark level and the keys of its 1000 parameters: 66 groups of float, int, byte, bool,
	// FVector, FColor and FLinearColor (15 values each), then 10 floats.
	struct FBenchmarkMap
	{
		std::string Text;
		std::vector<std::string> Keys;
	};

	FBenchmarkMap BenchmarkMap()
	{
		struct FType
		{
			const char* Name;
			std::vector<const char*> Suffixes;
		};
		const FType Types[] = {{"float", {""}},
		                       {"int", {""}},
		                       {"byte", {""}},
		                       {"bool", {""}},
		                       {"FVector", {"_x", "_y", "_z"}},
		                       {"FColor", {"_r", "_g", "_b", "_a"}},
		                       {"FLinearColor", {"_r", "_g", "_b", "_a"}}};
		FBenchmarkMap Map;
		std::string Variables;
		auto Add = [&](const std::string& Name, const FType& Type)
		{
			Variables += std::string(Variables.empty() ? "" : ",\n") + "\t\t\t{ \"name\": \"" + Name +
			             "\", \"type\": \"" + Type.Name + "\", \"instanceEditable\": true }";
			for (const char* Suffix : Type.Suffixes)
			{
				Map.Keys.push_back(Name + Suffix);
			}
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
			Add("Tail" + std::to_string(Index), Types[0]);
		}
		Map.Text =
		    "{\n\t\"blueprint\": {\n\t\t\"name\": \"Bench\",\n\t\t\"variables\": [\n" + Variables + "\n\t\t]\n\t}\n}\n";
		return Map;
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
			const FBenchmarkMap Map = BenchmarkMap();
			Keys = Map.Keys;
			Content.WriteFile("Maps/Bench.umap", Map.Text);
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
			Apply();
			const FProperty* Last = FindFProperty<FProperty>(Actor->GetClass(), TEXT("Tail9"));
			if (!Last || *Last->ContainerPtrToValuePtr<float>(Actor) != Values.back())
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
