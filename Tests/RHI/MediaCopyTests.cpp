// The copy a stream makes of a rendered view: the media vertex shader and its vertex declaration with a global pixel
// shader sampling through a uniform buffer, exact to the byte in both stream formats and under both Direct3D RHIs.

#include "MediaDrawFixture.h"
#include "RHI.h"
#include "RHIStaticStates.h"
#include "RHITestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace PivoraTest
{
	namespace
	{
		// Draws a known picture into one texture, copies it into a second by sampling, and
		// compares the two byte for byte. This is repeated for both Direct3D RHIs and both pixel
		// formats. The source comes from a shader that writes coordinates as colours, so a single
		// pixel can be checked by hand before the copy is compared.
		constexpr uint32 Width = 8;
		constexpr uint32 Height = 4;

		using FMediaCopyTest = FMediaDrawTest;
	} // namespace

	TEST_F(FMediaCopyTest, CopyIsExactInBothStreamFormatsOnBothDirect3DRHIs)
	{
		for (const TCHAR* Switch : {TEXT("-d3d11"), TEXT("-d3d12")})
		{
			// Declared ahead of the textures and buffers, so that they are released before the RHI
			// goes away.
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
				Draw<FMediaDrawCoordinatePS>(RHICmdList, Source, TUniformBufferRef<FTestCopyParameters>());
				FTestCopyParameters Parameters;
				// Unit scale, equal sizes and point sampling make each target pixel take exactly
				// one source texel, with no blending to disturb the bytes.
				Parameters.UVScale = FVector2D(1, 1);
				Parameters.Texture = Source;
				Parameters.Sampler = TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI();
				Draw<FMediaDrawSamplePS>(RHICmdList, Target,
				                         TUniformBufferRef<FTestCopyParameters>::CreateUniformBufferImmediate(
				                             Parameters, UniformBuffer_SingleFrame));
				RHICmdList.SubmitCommandsAndFlushGPU();

				const uint32 PixelBytes = RHIGetPixelFormatBytes(Format);
				const std::vector<uint8> SourcePixels = ReadNativePixels(Source->GetNativeResource(), PixelBytes);
				const std::vector<uint8> TargetPixels = ReadNativePixels(Target->GetNativeResource(), PixelBytes);
				ASSERT_EQ(SourcePixels.size(), size_t(Width) * Height * PixelBytes) << Log.Dump();
				// Pixel (5, 3) holds red 5 / 255 and green 3 / 255.
				const uint8* Pixel = SourcePixels.data() + (3 * Width + 5) * PixelBytes;
				// The pixel has index 3 * 8 + 5 = 29, which is byte 116 at 4 bytes a pixel and 464
				// at 16. The 8-bit format stores blue first, so red 5 is the third byte; the float
				// format starts with red.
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
				// The pixel check above matters here: without it, two equally blank textures would
				// pass.
				EXPECT_EQ(TargetPixels, SourcePixels) << Log.Dump();
			}
		}
	}
} // namespace PivoraTest
