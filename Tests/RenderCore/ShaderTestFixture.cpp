/*
 * Sets up a process in which shaders can be compiled from files a test writes, and checks the
 * resulting SPIR-V with external tools. Two lifetimes meet here: the shader folder is shared by
 * the whole process, while the project folder, and with it the cache, belongs to a single test.
 * SetUp empties the first and points the project at the second, and TearDown drops global shaders
 * so that none outlives its source.
 */
#include "ShaderTestFixture.h"

#include "GlobalShader.h"
#include "Misc/Paths.h"
#include "ShaderCompiler.h"
#include "ShaderCore.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/HostProcess.h"

#include <fstream>

IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT(FTestCopyParameters, "TestCopyUB");

namespace PivoraTest
{
	namespace
	{
		// Writes the words as raw bytes, 4 for each, so 5 words make a 20-byte file. The stream is
		// closed on return, so the file is complete before a tool opens it.
		std::filesystem::path WriteWords(const FTempDirectory& Folder, const TArray<uint32>& Words)
		{
			const std::filesystem::path File = Folder.Path() / "shader.spv";
			std::ofstream Stream(File, std::ios::binary);
			Stream.write(reinterpret_cast<const char*>(Words.GetData()), Words.Num() * sizeof(uint32));
			return File;
		}
	} // namespace

	void FShaderTest::SetUp()
	{
		SetCurrentThreadAsGameThread();
		WriteTextFile(Folder.Path() / "Test.uproject", "{ \"FileVersion\": 3 }\n");
		// The cache folder follows from the project file, so this must come before a compile input
		// asks for it.
		FPaths::SetProjectFilePath(EnginePath(Folder.Path() / "Test.uproject"));
		// Mappings last as long as the process, so the folder does too; each test starts with it empty.
		std::filesystem::remove_all(ShaderFolder());
		std::filesystem::create_directories(ShaderFolder());
		AddShaderSourceDirectoryMapping(TEXT("/RenderCoreTest"), EnginePath(ShaderFolder()));
		InitializeShaderTypes();
	}

	void FShaderTest::TearDown()
	{
		for (const FGlobalShaderType* Type : FGlobalShaderType::GetTypes())
		{
			// The next test may write other source under the same virtual path, and a shader left
			// in the map would still be the old one.
			GetGlobalShaderMap(GMaxRHIFeatureLevel)->RemoveShaderType(Type);
		}
	}

	void FShaderTest::WriteShader(const std::string& Relative, const std::string& Source) const
	{
		WriteTextFile(ShaderFolder() / Relative, Source);
	}

	// Takes the mappings, uniform buffer layouts and cache folder as they stand at the call, so a
	// mapping added later needs a new input.
	FShaderCompilerInput FShaderTest::MakeInput(const std::string& Relative, const TCHAR* EntryPoint,
	                                            EShaderFrequency Frequency) const
	{
		FShaderCompilerInput Input;
		Input.VirtualSourceFilePath = FromUtf8("/RenderCoreTest/" + Relative);
		Input.EntryPointName = EntryPoint;
		Input.Frequency = Frequency;
		Input.DirectoryMappings = AllShaderSourceDirectoryMappings();
		Input.UniformBuffers = FShaderParametersMetadata::GetGlobalLayouts();
		Input.CacheDirectory = GetShaderCacheDirectory();
		Input.DebugName = TEXT("test shader");
		return Input;
	}

	std::filesystem::path FShaderTest::ShaderFolder()
	{
		// Created on the first call and kept until the process ends, so every test sees the same
		// path.
		static const FTempDirectory ProcessFolder;
		return ProcessFolder.Path() / "Shaders";
	}

	std::filesystem::path FShaderTest::CacheFolder() const
	{
		return Folder.Path() / "Saved" / "ShaderCache";
	}

	std::string FShaderTest::ValidateSpirv(const TArray<uint32>& Words)
	{
		// Must live until the tool has finished, because it owns the folder the file is in.
		const FTempDirectory Scratch;
		const FProcessResult Result =
		    RunProcess("/usr/bin/spirv-val", {"--target-env", "vulkan1.3", WriteWords(Scratch, Words).string()});
		// The fixed prefix keeps a failure from looking like the empty string of success when the
		// tool prints nothing.
		return Result.ExitCode == 0 ? std::string() : "spirv-val failed: " + Result.Output;
	}

	std::string FShaderTest::DisassembleSpirv(const TArray<uint32>& Words)
	{
		const FTempDirectory Scratch;
		return RunProcess("/usr/bin/spirv-dis", {WriteWords(Scratch, Words).string()}).Output;
	}
} // namespace PivoraTest
