// Global shader types in the global shader map: compiled as jobs, looked up (waiting for the job) from any thread,
// failed types without a shader, uniform buffer parameters bound only where the code uses them, and the host's media
// vertex shader.

#include "GlobalShader.h"
#include "MediaShaders.h"
#include "ShaderCompiler.h"
#include "ShaderParameterUtils.h"
#include "ShaderTestFixture.h"
#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

#include <thread>

class FTestCopyPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FTestCopyPS);
	SHADER_USE_PARAMETER_STRUCT(FTestCopyPS, FGlobalShader);
};
// The file is written by the fixture's SetUp. Its code reads all three members of TestCopyUB,
// which the binding checks below depend on.
IMPLEMENT_GLOBAL_SHADER(FTestCopyPS, "/RenderCoreTest/Private/Copy.usf", "CopyPS", SF_Pixel);

class FTestSolidPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FTestSolidPS);
	SHADER_USE_PARAMETER_STRUCT(FTestSolidPS, FGlobalShader);
};
// This shader returns a constant and touches no uniform buffer, so it is the counterpart to
// FTestCopyPS in the binding test.
IMPLEMENT_GLOBAL_SHADER(FTestSolidPS, "/RenderCoreTest/Private/Solid.usf", "SolidPS", SF_Pixel);

class FTestSyntaxErrorPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FTestSyntaxErrorPS);
	SHADER_USE_PARAMETER_STRUCT(FTestSyntaxErrorPS, FGlobalShader);
};
IMPLEMENT_GLOBAL_SHADER(FTestSyntaxErrorPS, "/RenderCoreTest/Private/SyntaxError.usf", "SyntaxErrorPS", SF_Pixel);

class FTestUnmappedPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FTestUnmappedPS);
	SHADER_USE_PARAMETER_STRUCT(FTestUnmappedPS, FGlobalShader);
};
// SetUp writes no source for this path, so the type fails for want of a file and not because of
// its code.
IMPLEMENT_GLOBAL_SHADER(FTestUnmappedPS, "/NotMapped/Private/Unmapped.usf", "UnmappedPS", SF_Pixel);

class FTestMissingEntryPS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FTestMissingEntryPS);
	SHADER_USE_PARAMETER_STRUCT(FTestMissingEntryPS, FGlobalShader);
};
// Reuses the source that compiles for FTestSolidPS, so the entry point name is the one thing that
// can fail.
IMPLEMENT_GLOBAL_SHADER(FTestMissingEntryPS, "/RenderCoreTest/Private/Solid.usf", "NoSuchEntryPS", SF_Pixel);

namespace PivoraTest
{
	namespace
	{
		// Writes the sources named by the shader types above before each test looks them up. The
		// base SetUp runs first.
		class FGlobalShaderTest : public FShaderTest
		{
		protected:
			void SetUp() override
			{
				FShaderTest::SetUp();
				WriteShader("Private/Copy.usf",
				            "#include \"/Engine/Public/Platform.ush\"\n"
				            "float4 CopyPS(float4 Position : SV_POSITION, float2 UV : TEXCOORD0) : SV_Target0\n"
				            "{ return TestCopyUB.Texture.Sample(TestCopyUB.Sampler, UV * TestCopyUB.UVScale); }\n");
				WriteShader("Private/Solid.usf", "#include \"/Engine/Public/Platform.ush\"\n"
				                                 "float4 SolidPS() : SV_Target0 { return float4(0, 1, 0, 1); }\n");
				WriteShader("Private/SyntaxError.usf", "float4 SyntaxErrorPS() : SV_Target0\n"
				                                       "{ return float4(0, 1, 0, 1) }\n");
			}

			FGlobalShaderMap* ShaderMap() const { return GetGlobalShaderMap(GMaxRHIFeatureLevel); }
		};

		/** Records what SetUniformBufferParameter asks of a command list. */
		struct FRecordingCommandList
		{
			// SetUniformBufferParameter accepts any command list type with this method, so plain
			// ints can take the place of a shader and a buffer. The shader is ignored; index and
			// buffer are stored in call order.
			void SetShaderUniformBuffer(const int& Shader, uint32 BaseIndex, const int& UniformBuffer)
			{
				Calls.emplace_back(BaseIndex, UniformBuffer);
			}
			std::vector<std::pair<uint32, int>> Calls;
		};
	} // namespace

	TEST_F(FGlobalShaderTest, ALookupFromAnotherThreadWaitsForTheShadersJob)
	{
		CompileGlobalShaderMap();

		FTestCopyPS* Shader = nullptr;
		// The lookup may start while the shader's job is still running and must wait for it
		// instead of returning null. Shader needs no lock, because join makes the thread's write
		// visible here.
		std::thread RenderingThread([&] { Shader = ShaderMap()->GetShader<FTestCopyPS>(); });
		RenderingThread.join();

		ASSERT_NE(Shader, nullptr) << Log.Dump();
		EXPECT_EQ(Shader->GetType(), &FTestCopyPS::StaticType);
		EXPECT_EQ(ValidateSpirv(Shader->GetCode().Words), "");
		// One binding each for the constants holding UVScale, the texture and the sampler.
		EXPECT_EQ(Shader->GetCode().Bindings.Num(), 3);
		// A map reference must find the same object as the direct lookup, not a second copy.
		EXPECT_EQ(TShaderMapRef<FTestCopyPS>(ShaderMap()).GetShader(), Shader);
	}

	TEST_F(FGlobalShaderTest, AShaderThatFailsToCompileFailsItsType)
	{
		// Three ways to fail: code that does not parse, a path without a source, and an entry
		// point that is not in the file.
		const FGlobalShaderType* const Failing[] = {&FTestSyntaxErrorPS::StaticType, &FTestUnmappedPS::StaticType,
		                                            &FTestMissingEntryPS::StaticType};
		for (const FGlobalShaderType* Type : Failing)
		{
			SCOPED_TRACE(ToUtf8(Type->GetName()));
			// The lookup gives null for a failed type, and the log must name that type so the
			// failure can be traced.
			EXPECT_EQ(ShaderMap()->GetShader(Type), nullptr);
			EXPECT_TRUE(Log.Contains(
			    ToUtf8(FString::Printf(TEXT("LogShaders: Failed to compile global shader %s"), Type->GetName()))))
			    << Log.Dump();
		}
		EXPECT_TRUE(Log.Contains("LogShaders: /RenderCoreTest/Private/SyntaxError.usf(2): ")) << Log.Dump();
		// A failed type does not take the others down with it.
		EXPECT_NE(ShaderMap()->GetShader<FTestSolidPS>(), nullptr);
	}

	TEST_F(FGlobalShaderTest, UniformBufferParametersBindOnlyWhereTheCodeUsesTheStructure)
	{
		const FShader* Copy = ShaderMap()->GetShader<FTestCopyPS>();
		const FShader* Solid = ShaderMap()->GetShader<FTestSolidPS>();
		ASSERT_TRUE(Copy && Solid) << Log.Dump();
		// Arbitrary but different values, so a mix-up of shader and buffer would show in the
		// recorded pair.
		const int PixelShader = 1;
		const int UniformBuffer = 7;

		FRecordingCommandList CopyCommands;
		// Copy uses the structure, so its parameter is bound and leads to one call with base index
		// 0 and buffer 7. The same request for Solid must record nothing, because its code has no
		// slot for the buffer.
		SetUniformBufferParameter(CopyCommands, PixelShader, Copy->GetUniformBufferParameter<FTestCopyParameters>(),
		                          UniformBuffer);
		FRecordingCommandList SolidCommands;
		SetUniformBufferParameter(SolidCommands, PixelShader, Solid->GetUniformBufferParameter<FTestCopyParameters>(),
		                          UniformBuffer);

		EXPECT_EQ(CopyCommands.Calls, (std::vector<std::pair<uint32, int>>{{0u, UniformBuffer}}));
		EXPECT_TRUE(SolidCommands.Calls.empty());
	}

	TEST_F(FGlobalShaderTest, TheMediaVertexShaderReadsPositionAndTextureCoordinateAsAttributesZeroAndOne)
	{
		CompileGlobalShaderMap();
		const FMediaShadersVS* Shader = ShaderMap()->GetShader<FMediaShadersVS>();

		ASSERT_NE(Shader, nullptr) << Log.Dump();
		EXPECT_EQ(ValidateSpirv(Shader->GetCode().Words), "");
		EXPECT_EQ(ToUtf8(Shader->GetCode().EntryPoint), "MainVertexShader");
		// The shader takes its input from vertex attributes alone, so it can be drawn without
		// binding a resource to it.
		EXPECT_TRUE(Shader->GetCode().Bindings.IsEmpty());
		// The locations must match the attribute numbers of the vertex declaration. The search is
		// on disassembled text, so renaming an input in the shader fails it even if the location
		// stays the same.
		const std::string Text = DisassembleSpirv(Shader->GetCode().Words);
		EXPECT_NE(Text.find("OpDecorate %InPosition Location 0"), std::string::npos) << Text;
		EXPECT_NE(Text.find("OpDecorate %InUV Location 1"), std::string::npos) << Text;
	}
} // namespace PivoraTest
