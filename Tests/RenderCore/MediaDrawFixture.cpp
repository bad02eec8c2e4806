/*
 * Renders a quad over an entire target with the media vertex shader and a pixel shader whose
 * source the fixture itself writes to disk. SetUp puts both HLSL files in the test folder, so it
 * has to run before a draw asks the global shader map for them. The templated Draw picks the pixel
 * shader by type and passes the plain RHI shader to DrawWith, which builds the pipeline state,
 * binds the uniform buffer and issues the draw.
 */
#include "MediaDrawFixture.h"

#include "MediaShaders.h"
#include "RHIStaticStates.h"
#include "ShaderParameterUtils.h"

#include <cstring>

IMPLEMENT_GLOBAL_SHADER(FMediaDrawCoordinatePS, "/RenderCoreTest/Private/MediaDrawCoordinate.usf", "CoordinatePS",
                        SF_Pixel);
IMPLEMENT_GLOBAL_SHADER(FMediaDrawSamplePS, "/RenderCoreTest/Private/MediaDrawSample.usf", "SamplePS", SF_Pixel);

namespace PivoraTest
{
	namespace
	{
		// The corners are given in clip space with W = 1, in the order top left, top right, bottom
		// left, bottom right, which a triangle strip joins into two triangles. Clip space Y points
		// up while texture V points down, so (-1, 1) carries UV (0, 0) and the image lands
		// upright.
		FVertexBufferRHIRef CreateMediaQuad()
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
	} // namespace

	void FMediaDrawTest::SetUp()
	{
		FShaderTest::SetUp();
		// SV_POSITION is at pixel centres, so floor gives the whole pixel index. In column 7, x is
		// 7.5, floors to 7, and 7 / 255 is stored as byte 7 in an 8-bit normalised target. Such a
		// target clamps indices above 255.
		WriteShader("Private/MediaDrawCoordinate.usf",
		            "#include \"/Engine/Public/Platform.ush\"\n"
		            "float4 CoordinatePS(float4 Position : SV_POSITION) : SV_Target0\n"
		            "{ return float4(floor(Position.xy) / 255.0, 0, 1); }\n");
		WriteShader("Private/MediaDrawSample.usf",
		            "#include \"/Engine/Public/Platform.ush\"\n"
		            "float4 SamplePS(float4 Position : SV_POSITION, float2 UV : TEXCOORD0) : SV_Target0\n"
		            "{ return TestCopyUB.Texture.Sample(TestCopyUB.Sampler, UV * TestCopyUB.UVScale); }\n");
	}

	void FMediaDrawTest::DrawWith(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Target,
	                              FRHIPixelShader* PixelShader, const FShaderUniformBufferParameter& Parameter,
	                              const TUniformBufferRef<FTestCopyParameters>& Parameters)
	{
		TShaderMapRef<FMediaShadersVS> VertexShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		// The old contents of the target are not loaded, so the quad must cover every pixel for
		// the result to be defined.
		RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::DontLoad_Store), TEXT("Test"));
		FGraphicsPipelineStateInitializer PipelineState;
		PipelineState.BoundShaderState.VertexDeclarationRHI = GMediaVertexDeclaration.VertexDeclarationRHI;
		PipelineState.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
		PipelineState.BoundShaderState.PixelShaderRHI = PixelShader;
		PipelineState.BlendState = TStaticBlendState<>::GetRHI();
		PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
		PipelineState.DepthStencilState = TStaticDepthStencilState<false, CF_Always>::GetRHI();
		PipelineState.PrimitiveType = PT_TriangleStrip;
		SetGraphicsPipelineState(RHICmdList, PipelineState);
		// The parameter goes to the pixel shader that the pipeline state has just bound, so this
		// follows SetGraphicsPipelineState.
		SetUniformBufferParameter(RHICmdList, PixelShader, Parameter, Parameters);
		RHICmdList.SetStreamSource(0, CreateMediaQuad(), 0);
		const FIntPoint Size = Target->GetSizeXY();
		RHICmdList.SetViewport(0, 0, 0, float(Size.X), float(Size.Y), 1);
		// Two primitives of a strip use 2 + 2 = 4 vertices, the whole quad.
		RHICmdList.DrawPrimitive(0, 2, 1);
		RHICmdList.Transition(FRHITransitionInfo(Target, ERHIAccess::Unknown, ERHIAccess::SRVGraphics));
		RHICmdList.EndRenderPass();
	}
} // namespace PivoraTest
