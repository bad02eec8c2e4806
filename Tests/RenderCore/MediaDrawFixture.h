// Full-target draws of the media vertex shader with a global pixel shader of the tests: one writes each pixel's
// coordinates (red x / 255, green y / 255), one samples FTestCopyParameters' texture, so a copy can be checked to the
// byte.

#pragma once

#include "GlobalShader.h"
#include "RHICommandList.h"
#include "ShaderTestFixture.h"
#include "UniformBuffer.h"

class FMediaDrawCoordinatePS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FMediaDrawCoordinatePS);
	SHADER_USE_PARAMETER_STRUCT(FMediaDrawCoordinatePS, FGlobalShader);
};

class FMediaDrawSamplePS : public FGlobalShader
{
	DECLARE_GLOBAL_SHADER(FMediaDrawSamplePS);
	SHADER_USE_PARAMETER_STRUCT(FMediaDrawSamplePS, FGlobalShader);
};

namespace PivoraTest
{
	class FMediaDrawTest : public FShaderTest
	{
	protected:
		/** Writes the two pixel shaders' files. */
		void SetUp() override;

		/** Draws the whole target with the media vertex shader and the pixel shader, binding Parameters (when the
		 * shader uses them), and leaves the target readable by shaders. */
		template <typename PixelShaderType>
		static void Draw(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Target,
		                 const TUniformBufferRef<FTestCopyParameters>& Parameters);

	private:
		static void DrawWith(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Target, FRHIPixelShader* PixelShader,
		                     const FShaderUniformBufferParameter& Parameter,
		                     const TUniformBufferRef<FTestCopyParameters>& Parameters);
	};

	template <typename PixelShaderType>
	void FMediaDrawTest::Draw(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Target,
	                          const TUniformBufferRef<FTestCopyParameters>& Parameters)
	{
		TShaderMapRef<PixelShaderType> PixelShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		DrawWith(RHICmdList, Target, PixelShader.GetPixelShader(),
		         PixelShader->template GetUniformBufferParameter<FTestCopyParameters>(), Parameters);
	}
} // namespace PivoraTest
