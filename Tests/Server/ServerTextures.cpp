/*
 * Fills render targets with known pixels through the host's RHI, and decodes PNG files into
 * tightly packed RGB bytes that a test can compare with them. A target is created with its clear
 * colour bound to it, and later clears go back to that colour. The drawing functions all record
 * into the one immediate command list, so their work runs in the order of the calls. A flush is
 * part of creating a target and of drawing coordinates on request; after the other calls a caller
 * that needs finished pixels has to flush.
 */
#include "ServerTextures.h"

#include "RHIStaticStates.h"
#include "RHITestSupport.h"

#include <png.h>

namespace ServerTextures
{
	namespace
	{
		FRHICommandListImmediate& CommandList()
		{
			return FRHICommandListExecutor::GetImmediateCommandList();
		}
	} // namespace

	FTexture2DRHIRef MakeClearedTarget(uint32 Width, uint32 Height, EPixelFormat Format, const FLinearColor& Color)
	{
		// The colour is bound to the texture here because Clear takes none: its render pass uses
		// the bound value.
		FRHIResourceCreateInfo CreateInfo{FClearValueBinding(Color)};
		FTexture2DRHIRef Target =
		    RHICreateTexture2D(Width, Height, uint8(Format), 1, 1, TexCreate_RenderTargetable,
		                       RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
		Clear(Target);
		CommandList().SubmitCommandsAndFlushGPU();
		return Target;
	}

	void DrawCoordinates(FRHITexture2D* Target, bool bFlush)
	{
		const PivoraTest::FTestShaders Shaders;
		FVertexBufferRHIRef Quad = PivoraTest::CreateQuad(0, 1, 0, 1);
		PivoraTest::DrawQuad(CommandList(), Shaders, Shaders.CoordinateShader, Target, nullptr, Quad);
		if (bFlush)
		{
			CommandList().SubmitCommandsAndFlushGPU();
		}
	}

	void Clear(FRHITexture2D* Target)
	{
		// The pass draws nothing. Its load action clears the target and its store action keeps the
		// result.
		CommandList().BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::Clear_Store), TEXT("Clear"));
		CommandList().EndRenderPass();
	}

	void DrawRows(FRHITexture2D* Target, uint32 FirstRow, uint32 EndRow, const uint8 Rgb[3])
	{
		const PivoraTest::FTestShaders Shaders;
		// Dividing by 255 makes a linear 8-bit target store the same byte again: 51 becomes 0.2,
		// which is written as 51.
		const PivoraTest::FFrameParameters Color{{Rgb[0] / 255.0f, Rgb[1] / 255.0f, Rgb[2] / 255.0f, 1.0f}};
		FRHICommandListImmediate& RHICmdList = CommandList();
		// Load keeps what the target already holds, so the rows outside the range survive.
		RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::Load_Store), TEXT("Rows"));
		FGraphicsPipelineStateInitializer PipelineState;
		PipelineState.BoundShaderState.VertexDeclarationRHI = Shaders.Declaration;
		PipelineState.BoundShaderState.VertexShaderRHI = Shaders.VertexShader;
		PipelineState.BoundShaderState.PixelShaderRHI = Shaders.ColorShader;
		PipelineState.BlendState = TStaticBlendState<>::GetRHI();
		PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
		PipelineState.DepthStencilState = TStaticDepthStencilState<false, CF_Always>::GetRHI();
		PipelineState.PrimitiveType = PT_TriangleStrip;
		SetGraphicsPipelineState(RHICmdList, PipelineState);
		// Set after the pipeline state, which binds the shader this buffer belongs to. The buffer
		// is marked for a single draw, so each call creates a new one.
		RHICmdList.SetShaderUniformBuffer(
		    Shaders.ColorShader, 0,
		    RHICreateUniformBuffer(&Color, PivoraTest::FrameLayout(), UniformBuffer_SingleDraw));
		RHICmdList.SetStreamSource(0, PivoraTest::CreateQuad(0, 1, 0, 1), 0);
		// The quad fills the viewport, so the viewport alone selects the rows: FirstRow 10 and
		// EndRow 20 cover rows 10 to 19.
		RHICmdList.SetViewport(0, float(FirstRow), 0, float(Target->GetSizeX()), float(EndRow), 1);
		// Two triangles as a strip, which uses the four corners of the quad.
		RHICmdList.DrawPrimitive(0, 2, 1);
		RHICmdList.EndRenderPass();
	}

	FDecodedPng ReadPng(const std::string& Path)
	{
		FDecodedPng Decoded;
		png_image Image{};
		Image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Image, Path.c_str()))
		{
			return Decoded;
		}
		// Chosen between the two read steps, so that libpng converts whatever the file holds to
		// three bytes per pixel. PNG_IMAGE_SIZE depends on it: a 4 by 2 image needs 24 bytes.
		Image.format = PNG_FORMAT_RGB;
		std::vector<uint8_t> Pixels(PNG_IMAGE_SIZE(Image));
		if (!png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr))
		{
			png_image_free(&Image);
			return Decoded;
		}
		// Filled in only after the whole image was read, so a failed read returns zero sizes and
		// no pixels, never a mix.
		Decoded.Width = Image.width;
		Decoded.Height = Image.height;
		Decoded.Rgb = std::move(Pixels);
		return Decoded;
	}
} // namespace ServerTextures
