// The engine RHI on the host's GPU: the RHI names and native objects, render pass clears, draws through shaders with
// uniform buffers, and what the RHI refuses.

#include "HardwareInfo.h"
#include "RenderingThread.h"
#include "RHIStaticStates.h"
#include "RHITestSupport.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace PivoraTest;

namespace
{
	FRHICommandListImmediate& CommandList()
	{
		return FRHICommandListExecutor::GetImmediateCommandList();
	}

	// The clear colour belongs to the texture: a Clear_Store pass takes no colour of its own, so a
	// test picks it here. The result is an invalid reference when the RHI refuses the format or
	// size.
	FTexture2DRHIRef CreateTarget(uint32 Width, uint32 Height, EPixelFormat Format,
	                              const FClearValueBinding& Clear = FClearValueBinding::Green)
	{
		FRHIResourceCreateInfo CreateInfo(Clear);
		return RHICreateTexture2D(Width, Height, uint8(Format), 1, 1, TexCreate_RenderTargetable,
		                          RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
	}

	// A successful QueryInterface adds a reference, which is released at once, so asking leaves
	// the object's count as it was. A null object counts as not supporting the interface.
	bool Supports(IUnknown* Object, REFIID Interface)
	{
		void* Answer = nullptr;
		if (!Object || FAILED(Object->QueryInterface(Interface, &Answer)))
		{
			return false;
		}
		static_cast<IUnknown*>(Answer)->Release();
		return true;
	}
} // namespace

TEST(RHI, NameFromCommandLineDecidesTheNativeObjects)
{
	struct FCase
	{
		const TCHAR* Switch;
		const char* Name;
		// Null skips the interface checks below; the Vulkan case then just needs a device that is
		// not null.
		const IID* DeviceInterface;
		const IID* TextureInterface;
		bool bHasQueue;
	};
	// The empty switch stands for a command line that names no RHI and must give the same result
	// as -d3d11.
	const FCase Cases[] = {
	    {TEXT(""), "D3D11", &IID_ID3D11Device, &IID_ID3D11Texture2D, false},
	    {TEXT("-d3d11"), "D3D11", &IID_ID3D11Device, &IID_ID3D11Texture2D, false},
	    {TEXT("-d3d12"), "D3D12", &IID_ID3D12Device, &IID_ID3D12Resource, true},
	    {TEXT("-vulkan"), "Vulkan", nullptr, nullptr, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Declared before the texture, so each round releases its texture first and then shuts the
		// RHI down, leaving the next switch a fresh start.
		FScopedRHI RHI(Case.Switch);
		EXPECT_EQ(ToUtf8(FHardwareInfo::GetHardwareInfo(NAME_RHI)), Case.Name);
		EXPECT_EQ(ToUtf8(GDynamicRHI->GetName()), Case.Name);
		FTexture2DRHIRef Texture = CreateTarget(4, 4, PF_B8G8R8A8_UNORM);
		ASSERT_TRUE(Texture.IsValid());
		ASSERT_NE(GDynamicRHI->RHIGetNativeDevice(), nullptr);
		if (Case.DeviceInterface)
		{
			EXPECT_TRUE(Supports(static_cast<IUnknown*>(GDynamicRHI->RHIGetNativeDevice()), *Case.DeviceInterface));
			EXPECT_TRUE(Supports(static_cast<IUnknown*>(Texture->GetNativeResource()), *Case.TextureInterface));
			EXPECT_TRUE(Supports(static_cast<IUnknown*>(Texture->GetNativeResource()), IID_IHostTextureReader));
		}
		// Asked for under each RHI: a queue must come back for D3D12 and null for the others, so
		// the interface check runs for D3D12 alone.
		void* Queue = GDynamicRHI->RHIGetNativeGraphicsQueue();
		EXPECT_EQ(Queue != nullptr, Case.bHasQueue);
		if (Queue)
		{
			EXPECT_TRUE(Supports(static_cast<IUnknown*>(Queue), IID_ID3D12CommandQueue));
		}
	}
}

TEST(RHI, ClearReadsBackExactlyInEachStreamFormat)
{
	FScopedRHI RHI(TEXT("-d3d11"));
	const float GreenFloats[4] = {0.0f, 1.0f, 0.0f, 1.0f};
	// The expected float pixel as raw bytes, so that both formats go through the same byte
	// comparison.
	std::vector<uint8> GreenFloatBytes(16);
	std::memcpy(GreenFloatBytes.data(), GreenFloats, 16);
	struct FCase
	{
		EPixelFormat Format;
		DXGI_FORMAT NativeFormat;
		std::vector<uint8> Pixel;
	};
	// The 8-bit pixel is in memory order blue, green, red, alpha, so opaque green is 0, 255, 0,
	// 255. The size of Pixel also serves as the bytes per pixel of the format: 4 and 16.
	const FCase Cases[] = {
	    {PF_B8G8R8A8_UNORM, DXGI_FORMAT_B8G8R8A8_UNORM, {0, 255, 0, 255}},
	    {PF_A32B32G32R32F, DXGI_FORMAT_R32G32B32A32_FLOAT, GreenFloatBytes},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int32(Case.Format));
		FTexture2DRHIRef Target = CreateTarget(8, 4, Case.Format);
		ASSERT_TRUE(Target.IsValid());
		// The pass holds no draw; its load action alone fills the target with the texture's green.
		CommandList().BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::Clear_Store), TEXT("Clear"));
		CommandList().EndRenderPass();
		CommandList().SubmitCommandsAndFlushGPU();

		D3D11_TEXTURE2D_DESC Desc;
		static_cast<ID3D11Texture2D*>(Target->GetNativeResource())->GetDesc(&Desc);
		EXPECT_EQ(Desc.Format, Case.NativeFormat);
		EXPECT_EQ(Desc.Width, 8u);
		const std::vector<uint8> Pixels = ReadNativePixels(Target->GetNativeResource(), uint32(Case.Pixel.size()));
		// Checked before the loop because a failed read returns no bytes, and the loop would then
		// pass without comparing anything. The sizes are 128 bytes for the 8-bit format and 512
		// for the float one.
		ASSERT_EQ(Pixels.size(), 8 * 4 * Case.Pixel.size());
		for (size_t Offset = 0; Offset < Pixels.size(); Offset += Case.Pixel.size())
		{
			ASSERT_TRUE(std::equal(Case.Pixel.begin(), Case.Pixel.end(), Pixels.begin() + Offset)) << Offset;
		}
	}
}

TEST(RHI, CopyQuadIsExactWithPointSampling)
{
	FScopedRHI RHI(TEXT("-d3d11"));
	FTestShaders Shaders;
	constexpr uint32 Width = 32;
	constexpr uint32 Height = 16;
	struct FCase
	{
		EPixelFormat Format;
		float UMin;
		uint32 TargetWidth;
	};
	// The whole source onto a target of its size, and the right half onto a target of half its width.
	const FCase Cases[] = {
	    {PF_B8G8R8A8_UNORM, 0.0f, Width},
	    {PF_B8G8R8A8_UNORM, 0.5f, Width / 2},
	    {PF_A32B32G32R32F, 0.0f, Width},
	    {PF_A32B32G32R32F, 0.5f, Width / 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "format " << int32(Case.Format) << ", uMin " << Case.UMin);
		const uint32 PixelBytes = RHIGetPixelFormatBytes(Case.Format);
		FTexture2DRHIRef Source = CreateTarget(Width, Height, Case.Format);
		FTexture2DRHIRef Target = CreateTarget(Case.TargetWidth, Height, Case.Format);
		FVertexBufferRHIRef FullQuad = CreateQuad(0, 1, 0, 1);
		// Gives each source pixel a value of its own, so a copy that is shifted, flipped or scaled
		// cannot match by chance.
		DrawQuad(CommandList(), Shaders, Shaders.CoordinateShader, Source, nullptr, FullQuad);

		// Follows the field order of FCopyParameters. It holds raw pointers, so Source has to stay
		// alive while the uniform buffer is created from it.
		FCopyParameters Parameters{
		    {1.0f, 1.0f}, Source, TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI()};
		FUniformBufferRHIRef CopyBuffer = RHICreateUniformBuffer(&Parameters, CopyLayout(), UniformBuffer_SingleFrame);
		// With UMin 0.5 and a target 16 wide, the centre of column 0 has U = 0.5 + 0.5 * 0.5 / 16
		// = 0.515625. Times the source width of 32 that is 16.5, the centre of source column 16.
		// Each target pixel thus samples a texel centre, and the copy can be compared byte for
		// byte.
		FVertexBufferRHIRef Quad = CreateQuad(Case.UMin, 1, 0, 1);
		DrawQuad(CommandList(), Shaders, Shaders.CopyShader, Target, CopyBuffer, Quad);
		// The frame's references go before the GPU has run it; the recorded work keeps what it uses.
		Quad.SafeRelease();
		CopyBuffer.SafeRelease();
		CommandList().SubmitCommandsAndFlushGPU();

		TArray<uint8> SourcePixels;
		TArray<uint8> TargetPixels;
		ASSERT_TRUE(RHIReadTexture2DPixels(Source, SourcePixels));
		ASSERT_TRUE(RHIReadTexture2DPixels(Target, TargetPixels));
		// The source holds each pixel's own coordinates, row 0 at the top.
		if (Case.Format == PF_B8G8R8A8_UNORM)
		{
			// Byte (3 * 32 + 5) * 4 = 404 starts pixel (5, 3). Its x is in red and its y in green,
			// which in blue-first order reads 0, 3, 5, 255.
			const uint8* Pixel = SourcePixels.GetData() + (3 * Width + 5) * 4;
			EXPECT_EQ(std::vector<uint8>(Pixel, Pixel + 4), (std::vector<uint8>{0, 3, 5, 255}));
		}
		// The source column that target column 0 shows: 0 for the whole source, 0.5 * 32 = 16 for
		// the right half.
		const uint32 FirstColumn = uint32(Case.UMin * Width);
		for (uint32 Row = 0; Row < Height; ++Row)
		{
			const uint8* Expected = SourcePixels.GetData() + (Row * Width + FirstColumn) * PixelBytes;
			const uint8* Actual = TargetPixels.GetData() + Row * Case.TargetWidth * PixelBytes;
			// Both arrays are packed but differ in row length, so each row is compared from its
			// own start and for the target's width. In the 8-bit half-width case that is 64 bytes.
			ASSERT_EQ(std::memcmp(Expected, Actual, Case.TargetWidth * PixelBytes), 0) << "row " << Row;
		}
	}
}

TEST(RHI, DrawWithoutItsUniformBufferIsSkipped)
{
	FScopedRHI RHI(TEXT("-d3d11"));
	FTestShaders Shaders;
	FLogCapture Log;
	FTexture2DRHIRef Target = CreateTarget(4, 4, PF_B8G8R8A8_UNORM, FClearValueBinding::Black);
	CommandList().BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::Clear_Store), TEXT("Clear"));
	CommandList().EndRenderPass();
	// ColorShader declares FrameUB at binding 0 and null parameters leave it unbound. The draw
	// must then be dropped with a log line and the target keep its black.
	DrawQuad(CommandList(), Shaders, Shaders.ColorShader, Target, nullptr, CreateQuad(0, 1, 0, 1));
	CommandList().SubmitCommandsAndFlushGPU();

	EXPECT_TRUE(Log.Contains("LogRHI: Draw skipped: nothing is bound to 'FrameUB' (binding 0)")) << Log.Dump();
	TArray<uint8> Pixels;
	ASSERT_TRUE(RHIReadTexture2DPixels(Target, Pixels));
	// Blue 0 and alpha 255 belong to the opaque black of the clear.
	EXPECT_EQ(Pixels[0], 0);
	EXPECT_EQ(Pixels[3], 255);
}

TEST(RHI, VertexBufferLocksStayInsideTheBuffer)
{
	FScopedRHI RHI(TEXT("-d3d11"));
	FRHIResourceCreateInfo CreateInfo;
	FVertexBufferRHIRef Buffer = RHICreateVertexBuffer(128, BUF_Volatile, ERHIAccess::VertexOrIndexBuffer, CreateInfo);
	// 64 + 65 = 129, one byte past the end.
	EXPECT_EQ(RHILockVertexBuffer(Buffer, 64, 65, RLM_WriteOnly), nullptr);
	// In 32 bits this offset plus 2 wraps round to 1, so a bounds check on the plain sum would let
	// it through.
	EXPECT_EQ(RHILockVertexBuffer(Buffer, 0xffffffffu, 2, RLM_WriteOnly), nullptr);
	// 64 + 64 = 128 ends exactly at the end of the buffer and is allowed. The lock must succeed
	// for the next check to mean anything.
	ASSERT_NE(RHILockVertexBuffer(Buffer, 64, 64, RLM_WriteOnly), nullptr);
	EXPECT_EQ(RHILockVertexBuffer(Buffer, 0, 4, RLM_WriteOnly), nullptr) << "a locked buffer cannot be locked again";
	RHIUnlockVertexBuffer(Buffer);
	// After the unlock the whole buffer can be locked, which also shows that the refused locks
	// left nothing behind.
	EXPECT_NE(RHILockVertexBuffer(Buffer, 0, 128, RLM_WriteOnly), nullptr);
	RHIUnlockVertexBuffer(Buffer);
}

TEST(RHI, TexturesOfFormatsTheHostDoesNotRenderAreRefused)
{
	FScopedRHI RHI(TEXT("-d3d11"));
	FLogCapture Log;
	for (EPixelFormat Format : {PF_Unknown, PF_DXT1, PF_G8})
	{
		EXPECT_FALSE(CreateTarget(4, 4, Format).IsValid()) << int32(Format);
	}
	// The format is one the other tests render to, so the refusal comes from the zero width.
	EXPECT_FALSE(CreateTarget(0, 4, PF_B8G8R8A8_UNORM).IsValid());
	EXPECT_TRUE(Log.Contains("RHICreateTexture2D: unsupported pixel format 5")) << Log.Dump();
}

TEST(RHIDeathTest, AMachineWithoutAVulkanDeviceStopsWithAClearMessage)
{
	// In this style the test program is started anew for the death test, so the child does not
	// inherit the state of threads running in the parent.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The block runs in the child process, so the changed environment does not reach later tests.
	// Both variables name driver files for the Vulkan loader; pointing them at a missing file
	// leaves it without a driver. The last argument is a regular expression matched against the
	// child's error output, hence the escaped brackets.
	EXPECT_DEATH(
	    {
		    setenv("VK_ICD_FILENAMES", "/nonexistent/icd.json", 1);
		    setenv("VK_DRIVER_FILES", "/nonexistent/icd.json", 1);
		    FScopedRHI RHI(TEXT("-d3d12"));
		    GDynamicRHI->RHIGetNativeDevice();
	    },
	    "No usable Vulkan 1.3 device: .*install the CPU device \\(package mesa-vulkan-drivers\\)");
}

TEST(RHI, RenderCommandsDrawOnTheRenderingThread)
{
	FScopedRHI RHI(TEXT("-d3d12"));
	FTexture2DRHIRef Target = CreateTarget(8, 8, PF_B8G8R8A8_UNORM, FClearValueBinding::White);
	// Started before the command is enqueued, so that the command runs on that thread, as the
	// check inside it demands.
	StartRenderingThread();
	// The lambda captures Target by value and so holds its own reference until the command has
	// run.
	ENQUEUE_RENDER_COMMAND(ClearTarget)
	(
	    [Target](FRHICommandListImmediate& RHICmdList)
	    {
		    EXPECT_TRUE(IsInActualRenderingThread());
		    RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::Clear_Store), TEXT("Clear"));
		    RHICmdList.EndRenderPass();
		    RHICmdList.SubmitCommandsAndFlushGPU();
	    });
	// Waits until the command has run. The command flushes the GPU itself, so the pixels are
	// finished when this thread reads them. The rendering thread is stopped while the RHI still
	// exists.
	FlushRenderingCommands();
	StopRenderingThread();
	const std::vector<uint8> Pixels = ReadNativePixels(Target->GetNativeResource(), 4);
	// Checked before indexing, because a failed read gives an empty vector.
	ASSERT_EQ(Pixels.size(), 8u * 8u * 4u);
	EXPECT_EQ(Pixels[0], 255);
	EXPECT_EQ(Pixels[Pixels.size() - 1], 255);
}

TEST(RHI, ReversedDepthKeepsTheNearerQuad)
{
	FScopedRHI RHI(TEXT("-d3d11"));
	FTestShaders Shaders;
	FTexture2DRHIRef Target = CreateTarget(4, 4, PF_B8G8R8A8_UNORM, FClearValueBinding::Black);
	// With reversed Z the far plane is depth 0, so the first quad at 0.75 passes against the
	// cleared buffer.
	FRHIResourceCreateInfo DepthInfo(FClearValueBinding::DepthFar);
	FTexture2DRHIRef Depth =
	    RHICreateTexture2D(4, 4, uint8(PF_DepthStencil), 1, 1, TexCreate_DepthStencilTargetable,
	                       RHIGetDefaultResourceState(TexCreate_DepthStencilTargetable, false), DepthInfo);
	ASSERT_TRUE(Depth.IsValid());

	FRHICommandListImmediate& RHICmdList = CommandList();
	RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Target, ERenderTargetActions::Clear_Store, Depth,
	                                              EDepthStencilTargetActions::ClearDepthStencil_StoreDepthStencil),
	                           TEXT("Depth"));
	FGraphicsPipelineStateInitializer PipelineState;
	PipelineState.BoundShaderState.VertexDeclarationRHI = Shaders.Declaration;
	PipelineState.BoundShaderState.VertexShaderRHI = Shaders.VertexShader;
	PipelineState.BoundShaderState.PixelShaderRHI = Shaders.ColorShader;
	PipelineState.BlendState = TStaticBlendState<>::GetRHI();
	PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
	// Depth writes are on, and the test passes when the new depth is nearer or equal, which under
	// reversed Z means greater or equal. 0.75 passes against 0 and is stored; 0.25 then fails
	// against 0.75.
	PipelineState.DepthStencilState = TStaticDepthStencilState<true, CF_DepthNearOrEqual>::GetRHI();
	PipelineState.PrimitiveType = PT_TriangleStrip;
	// Near (depth 0.75, green) first, then far (depth 0.25, red): with reversed Z the far quad fails the test.
	const std::pair<float, FFrameParameters> Quads[] = {{0.75f, {{0, 1, 0, 1}}}, {0.25f, {{1, 0, 0, 1}}}};
	for (const auto& [Z, Color] : Quads)
	{
		SetGraphicsPipelineState(RHICmdList, PipelineState);
		// The uniform buffer and the quad are temporaries whose references end with their
		// statements, before the commands are submitted.
		RHICmdList.SetShaderUniformBuffer(Shaders.ColorShader, 0,
		                                  RHICreateUniformBuffer(&Color, FrameLayout(), UniformBuffer_SingleDraw));
		RHICmdList.SetStreamSource(0, CreateQuad(0, 1, 0, 1, Z), 0);
		RHICmdList.DrawPrimitive(0, 2, 1);
	}
	RHICmdList.EndRenderPass();
	RHICmdList.SubmitCommandsAndFlushGPU();

	TArray<uint8> Pixels;
	ASSERT_TRUE(RHIReadTexture2DPixels(Target, Pixels));
	// Blue, green, red, alpha: the green of the first quad. Red here would mean that the later
	// quad had won by draw order.
	EXPECT_EQ(std::vector<uint8>(Pixels.GetData(), Pixels.GetData() + 4), (std::vector<uint8>{0, 255, 0, 255}));
	TArray<uint8> DepthBytes;
	ASSERT_TRUE(RHIReadTexture2DPixels(Depth, DepthBytes));
	// The first four bytes of the depth data are the float depth of the first pixel. It must still
	// be 0.75, so the rejected quad changed neither colour nor depth.
	float NearestDepth = 0;
	std::memcpy(&NearestDepth, DepthBytes.GetData(), sizeof(float));
	EXPECT_FLOAT_EQ(NearestDepth, 0.75f);
}
