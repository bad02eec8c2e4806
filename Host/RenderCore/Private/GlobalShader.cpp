/*
 * Compiles global shaders on demand and keeps them in one map per feature level. Each shader type
 * enters a shared registry when constructed and leaves it, and every map, when destroyed.
 * CompileGlobalShaderMap queues jobs without waiting; GetShader queues a missing job itself, waits
 * for it and builds the shader from its output. A map's mutex guards its entries, and waiting
 * happens with that mutex released.
 */
#include "GlobalShader.h"

#include "ShaderCompiler.h"
#include "ShaderCore.h"

namespace
{
	struct FGlobalShaderTypeRegistry
	{
		std::mutex Mutex;
		TArray<FGlobalShaderType*> Types;
	};

	// A function-local static, so it exists for types that register during static initialization,
	// whichever source file comes first.
	FGlobalShaderTypeRegistry& GetRegistry()
	{
		static FGlobalShaderTypeRegistry Registry;
		return Registry;
	}

	FGlobalShaderMap* GlobalShaderMaps()
	{
		static FGlobalShaderMap Maps[ERHIFeatureLevel::Num];
		return Maps;
	}
} // namespace

FGlobalShaderType::FGlobalShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName,
                                     EShaderFrequency InFrequency, ConstructCompiledType InConstructCompiledRef,
                                     ShouldCompilePermutationType InShouldCompilePermutationRef,
                                     ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef)
    : FShaderType(InName, InSourceFilename, InFunctionName, InFrequency, InConstructCompiledRef),
      ShouldCompilePermutationRef(InShouldCompilePermutationRef),
      ModifyCompilationEnvironmentRef(InModifyCompilationEnvironmentRef)
{
	// The maps and the registry must outlive every type, which leaves them in its destructor.
	GlobalShaderMaps();
	FGlobalShaderTypeRegistry& Registry = GetRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Types.Add(this);
}

FGlobalShaderType::~FGlobalShaderType()
{
	for (int32 Level = 0; Level < ERHIFeatureLevel::Num; ++Level)
	{
		GlobalShaderMaps()[Level].RemoveShaderType(this);
	}
	FGlobalShaderTypeRegistry& Registry = GetRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	Registry.Types.Remove(this);
}

// Returns a copy made under the lock, so callers can iterate while other types register or leave.
TArray<FGlobalShaderType*> FGlobalShaderType::GetTypes()
{
	FGlobalShaderTypeRegistry& Registry = GetRegistry();
	std::lock_guard<std::mutex> Lock(Registry.Mutex);
	return Registry.Types;
}

FGlobalShaderMap::~FGlobalShaderMap()
{
	// Jobs hold copies of what they need, so nothing waits here.
	Entries.clear();
}

// The caller must hold Mutex, since this writes Entry and reads DirectoryMappings.
void FGlobalShaderMap::BeginCompileLocked(const FGlobalShaderType* Type, FEntry& Entry) const
{
	checkf(GShaderCompilingManager, TEXT("Global shader %s was needed before InitializeShaderTypes"), Type->GetName());
	TSharedPtr<FShaderCompileJob, ESPMode::ThreadSafe> Job = MakeShared<FShaderCompileJob, ESPMode::ThreadSafe>();
	FShaderCompilerInput& Input = Job->Input;
	Input.VirtualSourceFilePath = Type->GetShaderFilename();
	Input.EntryPointName = Type->GetFunctionName();
	Input.Frequency = Type->GetFrequency();
	Input.DirectoryMappings = DirectoryMappings;
	Input.UniformBuffers = FShaderParametersMetadata::GetGlobalLayouts();
	Input.CacheDirectory = GetShaderCacheDirectory();
	Input.DebugName = FString::Printf(TEXT("global shader %s"), Type->GetName());
	Type->ModifyCompilationEnvironment(FGlobalShaderPermutationParameters(), Input.Environment);
	Entry.Job = Job;
	GShaderCompilingManager->AddJobs({Job.ToSharedRef()});
}

void FGlobalShaderMap::BeginCompile(const FGlobalShaderType* Type)
{
	check(IsInGameThread());
	std::lock_guard<std::mutex> Lock(Mutex);
	DirectoryMappings = AllShaderSourceDirectoryMappings();
	FEntry& Entry = Entries[Type];
	// An entry with a job, a shader or a failure is left alone, so repeated calls queue nothing
	// more and a failed type is not retried until it is removed.
	if (!Entry.Job && !Entry.Shader && !Entry.bFailed)
	{
		BeginCompileLocked(Type, Entry);
	}
}

FShader* FGlobalShaderMap::GetShader(const FGlobalShaderType* Type) const
{
	TSharedPtr<FShaderCompileJob, ESPMode::ThreadSafe> Job;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// Other threads do not read the global mapping table; they use the copy last taken on the
		// game thread.
		if (IsInGameThread())
		{
			DirectoryMappings = AllShaderSourceDirectoryMappings();
		}
		FEntry& Entry = Entries[Type];
		if (Entry.Shader || Entry.bFailed)
		{
			return Entry.Shader.Get();
		}
		if (!Entry.Job)
		{
			BeginCompileLocked(Type, Entry);
		}
		Job = Entry.Job;
	}

	// Waits without the lock so other threads can use the map. The local Job reference keeps the
	// job alive if another waiter clears the entry meanwhile.
	GShaderCompilingManager->FinishCompilation(*Job);

	std::lock_guard<std::mutex> Lock(Mutex);
	const auto Found = Entries.find(Type);
	// RemoveShaderType may have erased the entry while the lock was released.
	if (Found == Entries.end())
	{
		return nullptr;
	}
	FEntry& Entry = Found->second;
	// Several threads may wait for one job. The first to get the lock takes the job out and builds
	// the shader; the others find the job gone and return the same result.
	if (Entry.Job == Job)
	{
		Entry.Job.Reset();
		if (Job->bSucceeded)
		{
			FShader::CompiledShaderInitializerType Initializer;
			Initializer.Type = Type;
			// Points into the job's output, which the local Job reference keeps valid through
			// ConstructCompiled.
			Initializer.Code = &Job->Output.Code;
			Entry.Shader.Reset(Type->ConstructCompiled(Initializer));
		}
		else
		{
			Entry.bFailed = true;
		}
	}
	return Entry.Shader.Get();
}

void FGlobalShaderMap::RemoveShaderType(const FGlobalShaderType* Type)
{
	TSharedPtr<FShaderCompileJob, ESPMode::ThreadSafe> Job;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		const auto Found = Entries.find(Type);
		if (Found == Entries.end())
		{
			return;
		}
		Job = Found->second.Job;
	}
	// Lets a running job finish before the entry goes; at shutdown the manager may already be
	// gone, and then nothing is waited for.
	if (Job && GShaderCompilingManager)
	{
		GShaderCompilingManager->FinishCompilation(*Job);
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	Entries.erase(Type);
}

FGlobalShaderMap* GetGlobalShaderMap(ERHIFeatureLevel::Type FeatureLevel)
{
	check(FeatureLevel >= 0 && FeatureLevel < ERHIFeatureLevel::Num);
	return &GlobalShaderMaps()[FeatureLevel];
}

void CompileGlobalShaderMap()
{
	check(IsInGameThread());
	FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
	for (FGlobalShaderType* Type : FGlobalShaderType::GetTypes())
	{
		FGlobalShaderPermutationParameters Parameters;
		if (Type->ShouldCompilePermutation(Parameters))
		{
			ShaderMap->BeginCompile(Type);
		}
	}
}
