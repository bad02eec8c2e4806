/*
 * Brings an RHI up and down around a scope, compiles one HLSL source into the test shaders, and
 * draws and reads back small targets. CompileHlsl turns an entry point into SPIR-V words with the
 * caller's bindings, FTestShaders hands the results to the RHI, and DrawQuad joins them with a
 * quad from CreateQuad and a uniform buffer laid out by FrameLayout or CopyLayout. The HLSL
 * binding numbers, the bindings given to CompileHlsl and the layouts are written separately and
 * must agree. Shaders and quads are made while an FScopedRHI is alive. DrawQuad just records, so
 * callers submit and flush before reading pixels.
 */
#include "RHITestSupport.h"

#include "Direct3D.h"
#include "Misc/CommandLine.h"
#include "RHI.h"
#include "RHIStaticStates.h"

#include <shaderc/shaderc.hpp>

#include <cstring>

namespace PivoraTest
{
	namespace
	{
		// FrameUB and CopyUB share binding 0, which works because no entry point uses both. In
		// CoordinatePS the position is the pixel centre, so x = 5.5 floors to 5 and 5 / 255 is
		// stored as byte 5 in an 8-bit target.
		const char* const TestShaderSource = R"(
struct FInterpolants
{
	float4 Position : SV_Position;
	float2 UV : TEXCOORD0;
};

FInterpolants MainVS([[vk::location(0)]] float4 Position : ATTRIBUTE0, [[vk::location(1)]] float2 UV : ATTRIBUTE1)
{
	FInterpolants Out;
	Out.Position = Position;
	Out.UV = UV;
	return Out;
}

[[vk::binding(0)]] cbuffer FrameUB
{
	float4 Color;
};

float4 ColorPS(FInterpolants In) : SV_Target0
{
	return Color;
}

float4 CoordinatePS(FInterpolants In) : SV_Target0
{
	return float4(floor(In.Position.x) / 255.0, floor(In.Position.y) / 255.0, 0.0, 1.0);
}

[[vk::binding(0)]] cbuffer CopyUB
{
	float2 UVScale;
};
[[vk::binding(1)]] Texture2D CopyTexture;
[[vk::binding(2)]] SamplerState CopySampler;

float4 CopyPS(FInterpolants In) : SV_Target0
{
	return CopyTexture.Sample(CopySampler, In.UV * UVScale);
}
)";

		FShaderCodeBinding Binding(uint32 Number, EShaderCodeBindingType Type, const TCHAR* UniformBuffer,
		                           const TCHAR* Member)
		{
			FShaderCodeBinding Result;
			Result.Binding = Number;
			Result.Type = Type;
			Result.UniformBufferName = UniformBuffer;
			Result.MemberName = Member;
			return Result;
		}
	} // namespace

	const char* TestShaderSourceText()
	{
		return TestShaderSource;
	}

	// The old command line is copied into an FString before Set replaces it. Set comes before
	// RHIInit because the switch decides which RHI starts.
	FScopedRHI::FScopedRHI(const TCHAR* Switch) : PreviousCommandLine(FCommandLine::Get())
	{
		FCommandLine::Set(Switch);
		RHIInit(false);
	}

	FScopedRHI::~FScopedRHI()
	{
		// Undone in reverse order, so the switch is still on the command line while the RHI shuts
		// down.
		RHIExit();
		FCommandLine::Set(*PreviousCommandLine);
	}

	FShaderCodeWithBindings CompileHlsl(const std::string& Source, const char* EntryPoint, bool bPixelShader,
	                                    const TArray<FShaderCodeBinding>& Bindings)
	{
		shaderc::Compiler Compiler;
		shaderc::CompileOptions Options;
		// Despite its name, CompileGlslToSpv takes HLSL once the source language says so; without
		// this option the text would be parsed as GLSL.
		Options.SetSourceLanguage(shaderc_source_language_hlsl);
		Options.SetTargetEnvironment(shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_3);
		const shaderc::SpvCompilationResult Result =
		    Compiler.CompileGlslToSpv(Source, bPixelShader ? shaderc_fragment_shader : shaderc_vertex_shader,
		                              "RHITestShaders.hlsl", EntryPoint, Options);
		// A failed compile marks the test as failed with the compiler's message but does not stop
		// it; the code is still returned.
		EXPECT_EQ(Result.GetCompilationStatus(), shaderc_compilation_status_success) << Result.GetErrorMessage();
		FShaderCodeWithBindings Code;
		// The iterators point at 32-bit words, so their difference is a word count and not a byte
		// count.
		Code.Words.Append(Result.cbegin(), int32(Result.cend() - Result.cbegin()));
		Code.EntryPoint = FString(EntryPoint);
		Code.Bindings = Bindings;
		return Code;
	}

	FTestShaders::FTestShaders()
	{
		VertexShader = RHICreateVertexShader(CompileHlsl(TestShaderSource, "MainVS", false, {}));
		ColorShader = RHICreatePixelShader(
		    CompileHlsl(TestShaderSource, "ColorPS", true,
		                {Binding(0, EShaderCodeBindingType::UniformBuffer, TEXT("FrameUB"), TEXT(""))}));
		CoordinateShader = RHICreatePixelShader(CompileHlsl(TestShaderSource, "CoordinatePS", true, {}));
		// The member names are those of the resources in CopyLayout, not the HLSL globals
		// CopyTexture and CopySampler. The number is what ties each entry to its place in the
		// source.
		CopyShader = RHICreatePixelShader(
		    CompileHlsl(TestShaderSource, "CopyPS", true,
		                {Binding(0, EShaderCodeBindingType::UniformBuffer, TEXT("CopyUB"), TEXT("")),
		                 Binding(1, EShaderCodeBindingType::Texture, TEXT("CopyUB"), TEXT("Texture")),
		                 Binding(2, EShaderCodeBindingType::Sampler, TEXT("CopyUB"), TEXT("Sampler"))}));
		FVertexDeclarationElementList Elements;
		// Position is the float4 at byte 0 and the texture coordinate the float2 at byte 16. The
		// stride of 32 is the eight floats CreateQuad writes per vertex, of which the last two are
		// padding.
		Elements.Add(FVertexElement(0, 0, VET_Float4, 0, 32));
		Elements.Add(FVertexElement(0, 16, VET_Float2, 1, 32));
		Declaration = RHICreateVertexDeclaration(Elements);
	}

	const FRHIUniformBufferLayout& FrameLayout()
	{
		static const FRHIUniformBufferLayout Layout = []()
		{
			FRHIUniformBufferLayout Result(TEXT("FrameUB"));
			Result.ConstantBufferSize = sizeof(FFrameParameters);
			return Result;
		}();
		return Layout;
	}

	const FRHIUniformBufferLayout& CopyLayout()
	{
		static const FRHIUniformBufferLayout Layout = []()
		{
			FRHIUniformBufferLayout Result(TEXT("CopyUB"));
			// Counts UVScale alone, two floats of 4 bytes. The texture and sampler pointers behind
			// it are listed as resources by their offset in FCopyParameters and are not part of
			// the constants.
			Result.ConstantBufferSize = 8;
			Result.Resources.Add({uint16(offsetof(FCopyParameters, Texture)), UBMT_TEXTURE, TEXT("Texture")});
			Result.Resources.Add({uint16(offsetof(FCopyParameters, Sampler)), UBMT_SAMPLER, TEXT("Sampler")});
			return Result;
		}();
		return Layout;
	}

	FVertexBufferRHIRef CreateQuad(float UMin, float UMax, float VMin, float VMax, float Z)
	{
		FRHIResourceCreateInfo CreateInfo;
		FVertexBufferRHIRef Quad =
		    RHICreateVertexBuffer(128, BUF_Volatile, ERHIAccess::VertexOrIndexBuffer, CreateInfo);
		// Four vertices of eight floats fill the 128 bytes. VMin goes with y = 1, the top, so V
		// grows downwards as texture rows do. W is 1, so Z reaches the depth test unchanged.
		const float Vertices[4][8] = {{-1, 1, Z, 1, UMin, VMin, 0, 0},
		                              {1, 1, Z, 1, UMax, VMin, 0, 0},
		                              {-1, -1, Z, 1, UMin, VMax, 0, 0},
		                              {1, -1, Z, 1, UMax, VMax, 0, 0}};
		void* Data = RHILockVertexBuffer(Quad, 0, 128, RLM_WriteOnly);
		std::memcpy(Data, Vertices, sizeof(Vertices));
		RHIUnlockVertexBuffer(Quad);
		return Quad;
	}

	void DrawQuad(FRHICommandListImmediate& RHICmdList, const FTestShaders& Shaders, FRHIPixelShader* PixelShader,
	              FRHITexture2D* Target, FRHIUniformBuffer* Parameters, FRHIVertexBuffer* Quad)
	{
		RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::DontLoad_Store), TEXT("Test"));
		FGraphicsPipelineStateInitializer PipelineState;
		PipelineState.BoundShaderState.VertexDeclarationRHI = Shaders.Declaration;
		PipelineState.BoundShaderState.VertexShaderRHI = Shaders.VertexShader;
		PipelineState.BoundShaderState.PixelShaderRHI = PixelShader;
		PipelineState.BlendState = TStaticBlendState<>::GetRHI();
		PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
		// No depth writes and a test that passes everything, since this pass has no depth target.
		PipelineState.DepthStencilState = TStaticDepthStencilState<false, CF_Always>::GetRHI();
		PipelineState.PrimitiveType = PT_TriangleStrip;
		SetGraphicsPipelineState(RHICmdList, PipelineState);
		// Null leaves the slot unbound: right for CoordinateShader, which reads no buffer, and the
		// way to provoke a skipped draw with ColorShader.
		if (Parameters)
		{
			RHICmdList.SetShaderUniformBuffer(PixelShader, 0, Parameters);
		}
		RHICmdList.SetStreamSource(0, Quad, 0);
		RHICmdList.SetViewport(0, 0, 0, float(Target->GetSizeX()), float(Target->GetSizeY()), 1);
		RHICmdList.DrawPrimitive(0, 2, 1);
		// Leaves the target readable by pixel shaders, so a later DrawQuad can sample it.
		RHICmdList.Transition(FRHITransitionInfo(Target, ERHIAccess::Unknown, ERHIAccess::SRVGraphics));
		RHICmdList.EndRenderPass();
	}

	std::vector<uint8> ReadNativePixels(void* NativeResource, uint32 BytesPerPixel)
	{
		IHostTextureReader* Reader = nullptr;
		if (!NativeResource || FAILED(static_cast<IUnknown*>(NativeResource)->QueryInterface(IID_PPV_ARGS(&Reader))))
		{
			return {};
		}
		std::vector<uint8> Pixels;
		HOST_TEXTURE_READ Read;
		if (SUCCEEDED(Reader->BeginRead(&Read)))
		{
			// RowPitch may be larger than the pixels of a row, so rows are copied one by one. With
			// 8 pixels of 4 bytes, row 2 lands at byte 64 whatever the source pitch is.
			const uint32 RowBytes = Read.Width * BytesPerPixel;
			Pixels.resize(size_t(RowBytes) * Read.Height);
			for (uint32 Row = 0; Row < Read.Height; ++Row)
			{
				std::memcpy(Pixels.data() + size_t(Row) * RowBytes,
				            static_cast<const uint8*>(Read.pPixels) + size_t(Row) * Read.RowPitch, RowBytes);
			}
			Reader->EndRead();
		}
		// Balances the reference from QueryInterface, also when BeginRead failed and Pixels stayed
		// empty.
		Reader->Release();
		return Pixels;
	}
} // namespace PivoraTest
