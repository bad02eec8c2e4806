// Helpers of the RHI tests: an RHI of a chosen name, test shaders compiled from HLSL, quads, and pixel reads through
// the library's reader.

#pragma once

#include "CoreMinimal.h"
#include "DynamicRHI.h"
#include "RHICommandList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PivoraTest
{
	/** Starts the RHI named by a switch ("-d3d11", "-d3d12", "-vulkan") and stops it at the end of the test. */
	class FScopedRHI
	{
	public:
		explicit FScopedRHI(const TCHAR* Switch);
		~FScopedRHI();
		FScopedRHI(const FScopedRHI&) = delete;
		FScopedRHI& operator=(const FScopedRHI&) = delete;

	private:
		FString PreviousCommandLine;
	};

	/** A shader stage compiled from HLSL with the bindings the test declares (the source places them with
	 * [[vk::binding(N)]]). */
	FShaderCodeWithBindings CompileHlsl(const std::string& Source, const char* EntryPoint, bool bPixelShader,
	                                    const TArray<FShaderCodeBinding>& Bindings);

	/** The HLSL of the test shaders. */
	const char* TestShaderSourceText();

	/** The test shaders: a vertex shader passing position (ATTRIBUTE0) and texture coordinate (ATTRIBUTE1) through,
	 * a pixel shader writing FrameUB.Color, one writing the pixel's coordinates (R = x / 255, G = y / 255, B = 0,
	 * A = 1) and one sampling CopyUB.Texture with CopyUB.Sampler. */
	struct FTestShaders
	{
		FTestShaders();

		FVertexShaderRHIRef VertexShader;
		FPixelShaderRHIRef ColorShader;
		FPixelShaderRHIRef CoordinateShader;
		FPixelShaderRHIRef CopyShader;
		FVertexDeclarationRHIRef Declaration;
	};

	/** Contents and layout of FrameUB (float4 Color). */
	struct FFrameParameters
	{
		float Color[4];
	};
	const FRHIUniformBufferLayout& FrameLayout();

	/** Contents and layout of CopyUB (float2 UVScale, Texture, Sampler). */
	struct FCopyParameters
	{
		float UVScale[2];
		FRHITexture* Texture;
		FRHISamplerState* Sampler;
	};
	const FRHIUniformBufferLayout& CopyLayout();

	/** A full-target quad (triangle strip) at depth Z showing the source rectangle [UMin, UMax] x [VMin, VMax]. */
	FVertexBufferRHIRef CreateQuad(float UMin, float UMax, float VMin, float VMax, float Z = 1.0f);

	/** Records a full-target draw of one pixel shader into Target; Parameters are bound to that shader. */
	void DrawQuad(FRHICommandListImmediate& RHICmdList, const FTestShaders& Shaders, FRHIPixelShader* PixelShader,
	              FRHITexture2D* Target, FRHIUniformBuffer* Parameters, FRHIVertexBuffer* Quad);

	/** The pixels of a native texture or resource read through IHostTextureReader, rows packed; empty on failure. */
	std::vector<uint8> ReadNativePixels(void* NativeResource, uint32 BytesPerPixel);
} // namespace PivoraTest
