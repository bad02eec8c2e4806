// Global shaders drawn through the RHI: the media vertex shader with its vertex declaration and a pixel shader whose
// uniform buffer is bound with SetUniformBufferParameter copy a texture exactly.

#include "GlobalShader.h"
#include "MediaShaders.h"
#include "RHICommandList.h"
#include "RHIStaticStates.h"
#include "ShaderParameterUtils.h"
#include "ShaderTestFixture.h"
#include "UniformBuffer.h"

#include "DynamicRHI.h"
#include "Misc/CommandLine.h"
#include "RHI.h"

#include <gtest/gtest.h>

#include <cstring>

class FTestCoordinatePS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FTestCoordinatePS);
	SHADER_USE_PARAMETER_STRUCT(FTestCoordinatePS, FGlobalShader);
};
IMPLEMENT_GLOBAL_SHADER(FTestCoordinatePS, "/RenderCoreTest/Private/Coordinate.usf", "CoordinatePS", SF_Pixel);

class FTestSamplePS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FTestSamplePS);
	SHADER_USE_PARAMETER_STRUCT(FTestSamplePS, FGlobalShader);
};
IMPLEMENT_GLOBAL_SHADER(FTestSamplePS, "/RenderCoreTest/Private/Sample.usf", "SamplePS", SF_Pixel);

namespace PivoraTest
{
	namespace
	{
		constexpr uint32 Width = 8;
		constexpr uint32 Height = 4;

		class FGlobalShaderDrawTest : public FShaderTest
		{
		protected:
			void SetUp() override
			{
				FShaderTest::SetUp();
				// Each pixel holds its own coordinates: red x / 255, green y / 255.
				WriteShader("Private/Coordinate.usf",
				            "#include \"/Engine/Public/Platform.ush\"\n"
				            "float4 CoordinatePS(float4 Position : SV_POSITION) : SV_Target0\n"
				            "{ return float4(floor(Position.xy) / 255.0, 0, 1); }\n");
				WriteShader("Private/Sample.usf",
				            "#include \"/Engine/Public/Platform.ush\"\n"
				            "float4 SamplePS(float4 Position : SV_POSITION, float2 UV : TEXCOORD0) : SV_Target0\n"
				            "{ return TestCopyUB.Texture.Sample(TestCopyUB.Sampler, UV * TestCopyUB.UVScale); }\n");
				PreviousCommandLine = FCommandLine::Get();
				FCommandLine::Set(TEXT("-d3d11"));
				RHIInit(false);
			}

			void TearDown() override
			{
				RHIExit();
				FCommandLine::Set(*PreviousCommandLine);
				FShaderTest::TearDown();
			}

			static FTexture2DRHIRef CreateTarget()
			{
				FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Green);
				return RHICreateTexture2D(Width, Height, uint8(PF_B8G8R8A8_UNORM), 1, 1, TexCreate_RenderTargetable,
				                          RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
			}

			static FVertexBufferRHIRef CreateQuad()
			{
				const FMediaElementVertex Vertices[4] = {{FVector4(-1, 1, 1, 1), FVector2D(0, 0)},
				                                         {FVector4(1, 1, 1, 1), FVector2D(1, 0)},
				                                         {FVector4(-1, -1, 1, 1), FVector2D(0, 1)},
				                                         {FVector4(1, -1, 1, 1), FVector2D(1, 1)}};
				FRHIResourceCreateInfo CreateInfo;
				FVertexBufferRHIRef Quad =
				    RHICreateVertexBuffer(sizeof(Vertices), BUF_Volatile, ERHIAccess::VertexOrIndexBuffer, CreateInfo);
				std::memcpy(RHILockVertexBuffer(Quad, 0, sizeof(Vertices), RLM_WriteOnly), Vertices, sizeof(Vertices));
				RHIUnlockVertexBuffer(Quad);
				return Quad;
			}

			/** A full-target draw of the media vertex shader and a global pixel shader. */
			template <typename PixelShaderType>
			static void Draw(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Target,
			                 const TUniformBufferRef<FTestCopyParameters>& Parameters)
			{
				FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
				TShaderMapRef<FMediaShadersVS> VertexShader(ShaderMap);
				TShaderMapRef<PixelShaderType> PixelShader(ShaderMap);
				RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::DontLoad_Store),
				                           TEXT("Test"));
				FGraphicsPipelineStateInitializer PipelineState;
				PipelineState.BoundShaderState.VertexDeclarationRHI = GMediaVertexDeclaration.VertexDeclarationRHI;
				PipelineState.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
				PipelineState.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
				PipelineState.BlendState = TStaticBlendState<>::GetRHI();
				PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
				PipelineState.DepthStencilState = TStaticDepthStencilState<false, CF_Always>::GetRHI();
				PipelineState.PrimitiveType = PT_TriangleStrip;
				SetGraphicsPipelineState(RHICmdList, PipelineState);
				SetUniformBufferParameter(RHICmdList, PixelShader.GetPixelShader(),
				                          PixelShader->template GetUniformBufferParameter<FTestCopyParameters>(),
				                          Parameters);
				FVertexBufferRHIRef Quad = CreateQuad();
				RHICmdList.SetStreamSource(0, Quad, 0);
				RHICmdList.SetViewport(0, 0, 0, float(Width), float(Height), 1);
				RHICmdList.DrawPrimitive(0, 2, 1);
				RHICmdList.Transition(FRHITransitionInfo(Target, ERHIAccess::Unknown, ERHIAccess::SRVGraphics));
				RHICmdList.EndRenderPass();
			}

			FString PreviousCommandLine;
		};
	} // namespace

	TEST_F(FGlobalShaderDrawTest, TheMediaVertexShaderAndAGlobalPixelShaderCopyATextureExactly)
	{
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		FTexture2DRHIRef Source = CreateTarget();
		FTexture2DRHIRef Target = CreateTarget();
		Draw<FTestCoordinatePS>(RHICmdList, Source, TUniformBufferRef<FTestCopyParameters>());
		FTestCopyParameters Parameters;
		Parameters.UVScale = FVector2D(1, 1);
		Parameters.Texture = Source;
		Parameters.Sampler = TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI();
		Draw<FTestSamplePS>(RHICmdList, Target,
		                    TUniformBufferRef<FTestCopyParameters>::CreateUniformBufferImmediate(
		                        Parameters, UniformBuffer_SingleFrame));
		RHICmdList.SubmitCommandsAndFlushGPU();

		TArray<uint8> SourcePixels;
		TArray<uint8> TargetPixels;
		ASSERT_TRUE(RHIReadTexture2DPixels(Source, SourcePixels));
		ASSERT_TRUE(RHIReadTexture2DPixels(Target, TargetPixels));
		// Pixel (5, 3) in B8G8R8A8: blue 0, green 3, red 5.
		const uint8* Pixel = SourcePixels.GetData() + (3 * Width + 5) * 4;
		EXPECT_EQ(std::vector<uint8>(Pixel, Pixel + 4), (std::vector<uint8>{0, 3, 5, 255})) << Log.Dump();
		EXPECT_EQ(TargetPixels, SourcePixels) << Log.Dump();
	}
} // namespace PivoraTest
