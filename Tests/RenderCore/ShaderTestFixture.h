// A game thread, a project of its own (so the shader cache lives in its Saved folder) and the virtual shader folder
// "/RenderCoreTest", emptied for each test, whose files a test writes.

#pragma once

#include "CoreMinimal.h"
#include "ShaderCompilerCore.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

BEGIN_GLOBAL_SHADER_PARAMETER_STRUCT(FTestCopyParameters, )
SHADER_PARAMETER(FVector2D, UVScale)
SHADER_PARAMETER_TEXTURE(Texture2D, Texture)
SHADER_PARAMETER_SAMPLER(SamplerState, Sampler)
END_GLOBAL_SHADER_PARAMETER_STRUCT()

namespace PivoraTest
{
	class FShaderTest : public ::testing::Test
	{
	protected:
		void SetUp() override;
		/** Forgets the compiled global shaders, which were compiled from this test's files. */
		void TearDown() override;

		/** Writes a file of the "/RenderCoreTest" folder. */
		void WriteShader(const std::string& Relative, const std::string& Source) const;

		/** A compile input for a file of the "/RenderCoreTest" folder, with the cache of the test's project. */
		FShaderCompilerInput MakeInput(const std::string& Relative, const TCHAR* EntryPoint,
		                               EShaderFrequency Frequency) const;

		/** The real folder of "/RenderCoreTest", one per process. */
		static std::filesystem::path ShaderFolder();
		/** The real cache folder. */
		std::filesystem::path CacheFolder() const;

		/** spirv-val's verdict on the words: empty when valid, else its messages. */
		static std::string ValidateSpirv(const TArray<uint32>& Words);
		/** spirv-dis's text of the words. */
		static std::string DisassembleSpirv(const TArray<uint32>& Words);

		FTempDirectory Folder;
		FLogCapture Log;
	};
} // namespace PivoraTest
