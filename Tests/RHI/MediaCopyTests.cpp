// The copy a stream makes of a rendered view: the media vertex shader and its vertex declaration with a global pixel
// shader sampling through a uniform buffer, exact to the byte in both stream formats and under both Direct3D RHIs.

#include "GlobalShader.h"
#include "MediaShaders.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RHIStaticStates.h"
#include "RHITestSupport.h"
#include "ShaderParameterUtils.h"
#include "ShaderTestFixture.h"
#include "UniformBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

class FMediaCopyCoordinatePS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FMediaCopyCoordinatePS);
	SHADER_USE_PARAMETER_STRUCT(FMediaCopyCoordinatePS, FGlobalShader);
};
IMPLEMENT_GLOBAL_SHADER(FMediaCopyCoordinatePS, "/RenderCoreTest/Private/MediaCopyCoordinate.usf", "CoordinatePS",
                        SF_Pixel);

class FMediaCopySamplePS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FMediaCopySamplePS);
	SHADER_USE_PARAMETER_STRUCT(FMediaCopySamplePS, FGlobalShader);
};
IMPLEMENT_GLOBAL_SHADER(FMediaCopySamplePS, "/RenderCoreTest/Private/MediaCopySample.usf", "SamplePS", SF_Pixel);

namespace PivoraTest
{
	namespace
	{
		constexpr uint32 Width = 8;
		constexpr uint32 Height = 4;

		class FMediaCopyTest : public FShaderTest
		{
		protected:
			void SetUp() override
			{
				FShaderTest::SetUp();
				// Each pixel holds its own coordinates: red x / 255, green y / 255.
				WriteShader("Private/MediaCopyCoordinate.usf",
				            "#include \"/Engine/Public/Platform.ush\"\n"
				            "float4 CoordinatePS(float4 Position : SV_POSITION) : SV_Target0\n"
				            "{ return float4(floor(Position.xy) / 255.0, 0, 1); }\n");
				WriteShader("Private/MediaCopySample.usf",
				            "#include \"/Engine/Public/Platform.ush\"\n"
				            "float4 SamplePS(float4 Position : SV_POSITION, float2 UV : TEXCOORD0) : SV_Target0\n"
				            "{ return TestCopyUB.Texture.Sample(TestCopyUB.Sampler, UV * TestCopyUB.UVScale); }\n");
			}

			static FVertexBufferRHIRef CreateMediaQuad()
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

			template <typename PixelShaderType>
			static void Draw(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Target,
			                 const TUniformBufferRef<FTestCopyParameters>& Parameters)
			{
				FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
				TShaderMapRef<FMediaShadersVS> VertexShader(ShaderMap);
				TShaderMapRef<PixelShaderType> PixelShader(ShaderMap);
				RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::DontLoad_Store),
				                           TEXT("MediaCapture"));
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
				RHICmdList.SetStreamSource(0, CreateMediaQuad(), 0);
				RHICmdList.SetViewport(0, 0, 0, float(Width), float(Height), 1);
				RHICmdList.DrawPrimitive(0, 2, 1);
				RHICmdList.Transition(FRHITransitionInfo(Target, ERHIAccess::Unknown, ERHIAccess::SRVGraphics));
				RHICmdList.EndRenderPass();
			}
		};
	} // namespace

	TEST_F(FMediaCopyTest, CopyIsExactInBothStreamFormatsOnBothDirect3DRHIs)
	{
		for (const TCHAR* Switch : {TEXT("-d3d11"), TEXT("-d3d12")})
		{
			FScopedRHI RHI(Switch);
			for (EPixelFormat Format : {PF_B8G8R8A8_UNORM, PF_A32B32G32R32F})
			{
				SCOPED_TRACE(testing::Message() << ToUtf8(Switch) << ", format " << int32(Format));
				FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Green);
				auto CreateTarget = [&]()
				{
					return RHICreateTexture2D(Width, Height, uint8(Format), 1, 1, TexCreate_RenderTargetable,
					                          RHIGetDefaultResourceState(TexCreate_RenderTargetable, false),
					                          CreateInfo);
				};
				FTexture2DRHIRef Source = CreateTarget();
				FTexture2DRHIRef Target = CreateTarget();
				FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
				Draw<FMediaCopyCoordinatePS>(RHICmdList, Source, TUniformBufferRef<FTestCopyParameters>());
				FTestCopyParameters Parameters;
				Parameters.UVScale = FVector2D(1, 1);
				Parameters.Texture = Source;
				Parameters.Sampler = TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI();
				Draw<FMediaCopySamplePS>(RHICmdList, Target,
				                         TUniformBufferRef<FTestCopyParameters>::CreateUniformBufferImmediate(
				                             Parameters, UniformBuffer_SingleFrame));
				RHICmdList.SubmitCommandsAndFlushGPU();

				const uint32 PixelBytes = RHIGetPixelFormatBytes(Format);
				const std::vector<uint8> SourcePixels = ReadNativePixels(Source->GetNativeResource(), PixelBytes);
				const std::vector<uint8> TargetPixels = ReadNativePixels(Target->GetNativeResource(), PixelBytes);
				ASSERT_EQ(SourcePixels.size(), size_t(Width) * Height * PixelBytes) << Log.Dump();
				// Pixel (5, 3) holds red 5 / 255 and green 3 / 255.
				const uint8* Pixel = SourcePixels.data() + (3 * Width + 5) * PixelBytes;
				if (Format == PF_B8G8R8A8_UNORM)
				{
					EXPECT_EQ(std::vector<uint8>(Pixel, Pixel + 4), (std::vector<uint8>{0, 3, 5, 255}));
				}
				else
				{
					float Color[4];
					std::memcpy(Color, Pixel, sizeof(Color));
					EXPECT_FLOAT_EQ(Color[0], 5.0f / 255.0f);
					EXPECT_FLOAT_EQ(Color[1], 3.0f / 255.0f);
				}
				EXPECT_EQ(TargetPixels, SourcePixels) << Log.Dump();
			}
		}
	}
} // namespace PivoraTest
