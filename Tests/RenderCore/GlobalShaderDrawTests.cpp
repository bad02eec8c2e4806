// Global shaders drawn through the RHI: the media vertex shader with its vertex declaration and a pixel shader whose
// uniform buffer is bound with SetUniformBufferParameter copy a texture exactly.

#include "MediaDrawFixture.h"
#include "RHIStaticStates.h"

#include "DynamicRHI.h"
#include "Misc/CommandLine.h"
#include "RHI.h"

#include <gtest/gtest.h>

namespace PivoraTest
{
	namespace
	{
		constexpr uint32 Width = 8;
		constexpr uint32 Height = 4;

		// Runs each test on the D3D11 RHI inside the media draw fixture. The RHI starts after the
		// base class is set up and ends before it is torn down, so the base never outlives its own
		// setup with an RHI still running.
		class FGlobalShaderDrawTest : public FMediaDrawTest
		{
		protected:
			void SetUp() override
			{
				FMediaDrawTest::SetUp();
				// Saved before Set replaces it, so TearDown can put it back for the tests that
				// follow.
				PreviousCommandLine = FCommandLine::Get();
				FCommandLine::Set(TEXT("-d3d11"));
				RHIInit(false);
			}

			void TearDown() override
			{
				RHIExit();
				FCommandLine::Set(*PreviousCommandLine);
				FMediaDrawTest::TearDown();
			}

			static FTexture2DRHIRef CreateTarget()
			{
				FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Green);
				return RHICreateTexture2D(Width, Height, uint8(PF_B8G8R8A8_UNORM), 1, 1, TexCreate_RenderTargetable,
				                          RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
			}

			FString PreviousCommandLine;
		};
	} // namespace

	TEST_F(FGlobalShaderDrawTest, TheMediaVertexShaderAndAGlobalPixelShaderCopyATextureExactly)
	{
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		FTexture2DRHIRef Source = CreateTarget();
		FTexture2DRHIRef Target = CreateTarget();
		// The coordinate shader gets an empty uniform buffer reference. Its output gives each
		// source pixel a different value, which makes the copy below a real check.
		Draw<FMediaDrawCoordinatePS>(RHICmdList, Source, TUniformBufferRef<FTestCopyParameters>());
		FTestCopyParameters Parameters;
		Parameters.UVScale = FVector2D(1, 1);
		Parameters.Texture = Source;
		// Point sampling takes single texels without blending; with source and target both 8 x 4
		// and a UVScale of 1, each pixel maps onto its own texel.
		Parameters.Sampler = TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI();
		Draw<FMediaDrawSamplePS>(RHICmdList, Target,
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
		// Compares length and contents, so one wrong byte fails the test.
		EXPECT_EQ(TargetPixels, SourcePixels) << Log.Dump();
	}
} // namespace PivoraTest
