// Stands in for the engine's global shaders: FGlobalShader types declared with DECLARE_GLOBAL_SHADER and registered
// with IMPLEMENT_GLOBAL_SHADER(Type, "/Virtual/File.usf", "Entry", Frequency), the global shader map of a feature
// level, and TShaderMapRef. A lookup waits for the type's compile job, starting it when none ran yet (a type whose
// module loaded after start-up then compiles with the shader folder mappings of the last game-thread compile or
// lookup); a type that failed to compile has no shader, and TShaderMapRef stops the process for it, as the engine does.
#pragma once

#include "CoreMinimal.h"
#include "RHI.h"
#include "RHIDefinitions.h"
#include "Shader.h"
#include "ShaderCompilerCore.h"

#include <map>
#include <mutex>

/** What a global shader type's static hooks are asked about. */
struct FGlobalShaderPermutationParameters
{
	EShaderPlatform Platform = SP_VULKAN_SM5;
	int32 PermutationId = 0;
};

/** The type of a global shader; registered for its lifetime, so a module's types leave with the module. */
class RENDERCORE_API FGlobalShaderType : public FShaderType
{
public:
	using CompiledShaderInitializerType = FShader::CompiledShaderInitializerType;
	using ShouldCompilePermutationType = bool (*)(const FGlobalShaderPermutationParameters&);
	using ModifyCompilationEnvironmentType = void (*)(const FGlobalShaderPermutationParameters&,
	                                                  FShaderCompilerEnvironment&);

	FGlobalShaderType(const TCHAR* InName, const TCHAR* InSourceFilename, const TCHAR* InFunctionName,
	                  EShaderFrequency InFrequency, ConstructCompiledType InConstructCompiledRef,
	                  ShouldCompilePermutationType InShouldCompilePermutationRef,
	                  ModifyCompilationEnvironmentType InModifyCompilationEnvironmentRef);
	~FGlobalShaderType() override;

	bool ShouldCompilePermutation(const FGlobalShaderPermutationParameters& Parameters) const
	{
		return ShouldCompilePermutationRef(Parameters);
	}
	void ModifyCompilationEnvironment(const FGlobalShaderPermutationParameters& Parameters,
	                                  FShaderCompilerEnvironment& Environment) const
	{
		ModifyCompilationEnvironmentRef(Parameters, Environment);
	}

	/** Every registered global shader type, in registration order. */
	static TArray<FGlobalShaderType*> GetTypes();

private:
	ShouldCompilePermutationType ShouldCompilePermutationRef;
	ModifyCompilationEnvironmentType ModifyCompilationEnvironmentRef;
};

/** Base of global shaders. */
class RENDERCORE_API FGlobalShader : public FShader
{
public:
	using ShaderMetaType = FGlobalShaderType;

	FGlobalShader() = default;
	explicit FGlobalShader(const ShaderMetaType::CompiledShaderInitializerType& Initializer) : FShader(Initializer) {}

	static bool ShouldCompilePermutation(const FGlobalShaderPermutationParameters& Parameters) { return true; }
	static void ModifyCompilationEnvironment(const FGlobalShaderPermutationParameters& Parameters,
	                                         FShaderCompilerEnvironment& OutEnvironment)
	{
	}
};

/** Declares a global shader class's type and its compiled-shader factory. */
#define DECLARE_GLOBAL_SHADER(ShaderClass)                                                                             \
public:                                                                                                                \
	using ShaderMetaType = FGlobalShaderType;                                                                          \
	static ShaderMetaType StaticType;                                                                                  \
	static FShader* ConstructCompiledInstance(const ShaderMetaType::CompiledShaderInitializerType& Initializer)        \
	{                                                                                                                  \
		return new ShaderClass(Initializer);                                                                           \
	}

/** The constructors of a shader whose parameters are bound from its compiled code. */
#define SHADER_USE_PARAMETER_STRUCT(ShaderClass, ShaderParentClass)                                                    \
public:                                                                                                                \
	ShaderClass() = default;                                                                                           \
	explicit ShaderClass(const ShaderMetaType::CompiledShaderInitializerType& Initializer)                             \
	    : ShaderParentClass(Initializer)                                                                               \
	{                                                                                                                  \
	}

/** Registers a global shader type: its source file by virtual path, its entry point and frequency. */
#define IMPLEMENT_GLOBAL_SHADER(ShaderClass, SourceFilename, FunctionName, Frequency)                                  \
	ShaderClass::ShaderMetaType ShaderClass::StaticType(TEXT(#ShaderClass), TEXT(SourceFilename), TEXT(FunctionName),  \
	                                                    Frequency, ShaderClass::ConstructCompiledInstance,             \
	                                                    ShaderClass::ShouldCompilePermutation,                         \
	                                                    ShaderClass::ModifyCompilationEnvironment)

class FShaderCompileJob;

/** The compiled global shaders of one feature level. */
class RENDERCORE_API FGlobalShaderMap
{
public:
	FGlobalShaderMap() = default;
	~FGlobalShaderMap();
	FGlobalShaderMap(const FGlobalShaderMap&) = delete;
	FGlobalShaderMap& operator=(const FGlobalShaderMap&) = delete;

	/** The type's shader, waiting for its compile job (started here when none ran); null when it failed to compile. */
	FShader* GetShader(const FGlobalShaderType* Type) const;
	template <typename ShaderType> ShaderType* GetShader() const
	{
		return static_cast<ShaderType*>(GetShader(&ShaderType::StaticType));
	}

	/** Queues the type's compile job unless it has one or is compiled (game thread). */
	void BeginCompile(const FGlobalShaderType* Type);

	/** Forgets the type and destroys its shader, waiting for its job first. */
	void RemoveShaderType(const FGlobalShaderType* Type);

private:
	struct FEntry
	{
		TSharedPtr<FShaderCompileJob, ESPMode::ThreadSafe> Job;
		TUniquePtr<FShader> Shader;
		bool bFailed = false;
	};

	/** Starts the type's job; Mutex held. */
	void BeginCompileLocked(const FGlobalShaderType* Type, FEntry& Entry) const;

	mutable std::mutex Mutex;
	mutable std::map<const FGlobalShaderType*, FEntry> Entries;
	/** The shader folder mappings of the last game-thread call, for jobs started on other threads. */
	mutable TMap<FString, FString> DirectoryMappings;
};

/** The global shader map of a feature level. */
RENDERCORE_API FGlobalShaderMap* GetGlobalShaderMap(ERHIFeatureLevel::Type FeatureLevel);

/** A global shader of a map; a shader that does not exist (its compile failed) stops the process. */
template <typename ShaderType> class TShaderMapRef
{
public:
	explicit TShaderMapRef(const FGlobalShaderMap* ShaderMap) : Shader(ShaderMap->template GetShader<ShaderType>())
	{
		checkf(Shader, TEXT("Failed to find shader type %s in the global shader map"),
		       ShaderType::StaticType.GetName());
	}

	ShaderType* operator->() const { return Shader; }
	ShaderType& operator*() const { return *Shader; }
	ShaderType* GetShader() const { return Shader; }
	FRHIVertexShader* GetVertexShader() const { return Shader->GetVertexShader(); }
	FRHIPixelShader* GetPixelShader() const { return Shader->GetPixelShader(); }

private:
	ShaderType* Shader;
};
