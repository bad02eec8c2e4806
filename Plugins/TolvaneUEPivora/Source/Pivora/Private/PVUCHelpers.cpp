// Text conversion and the texture path at the library boundary.

#include "PVUCHelpers.h"

#include "PVResizeCopy.h"
#include "PivoraLink.h"
#include "PivoraLog.h"
#include "PivoraStatus.h"

#include "DynamicRHI.h"
#include "HardwareInfo.h"
#include "MediaShaders.h"
#include "RHICommandList.h"
#include "RHIStaticStates.h"
#include "ShaderParameterUtils.h"
#include "UniformBuffer.h"

#include <cstring>

IMPLEMENT_GLOBAL_SHADER_PARAMETER_STRUCT(PVResizeCopyUB, "PVResizeCopyUB");
IMPLEMENT_GLOBAL_SHADER(PVResizeCopy, "/TolvaneUEPivora/Private/copy.usf", "PVCopyPS", SF_Pixel);

namespace PVUCHelpers
{
	void ToLibraryText(const TCHAR* Text, int32 Length, ANSICHAR* Out)
	{
		int32 Written = 0;
		for (int32 Index = 0; Index < Length; ++Index)
		{
			const TCHAR Unit = Text[Index];
			const bool bHighSurrogate = Unit >= 0xD800 && Unit <= 0xDBFF;
			if (bHighSurrogate && Index + 1 < Length && Text[Index + 1] >= 0xDC00 && Text[Index + 1] <= 0xDFFF)
			{
				// Skips the low half, so that a surrogate pair gives one '?' and not two. A lone
				// surrogate also becomes a single '?'.
				++Index;
			}
			Out[Written++] = Unit < 0x80 ? static_cast<ANSICHAR>(Unit) : '?';
		}
		Out[Written] = 0;
	}

	TArray<ANSICHAR> ToLibraryText(const FString& Text)
	{
		TArray<ANSICHAR> Result;
		// Sized for the longest result. Surrogate pairs make the text shorter and leave unset
		// characters after the terminator, so the array's size is not the text's length.
		Result.SetNumUninitialized(Text.Len() + 1);
		ToLibraryText(*Text, Text.Len(), Result.GetData());
		return Result;
	}

	FString FromLibraryText(const ANSICHAR* Text)
	{
		FString Result;
		if (Text == nullptr)
		{
			return Result;
		}
		const int32 Length = static_cast<int32>(std::strlen(Text));
		Result.Reserve(Length);
		for (int32 Index = 0; Index < Length; ++Index)
		{
			// char may be signed, in which case bytes from 0x80 up would be negative and slip past
			// the comparison below.
			const uint8 Byte = static_cast<uint8>(Text[Index]);
			Result.AppendChar(Byte >= 0x80 ? TCHAR('?') : static_cast<TCHAR>(Byte));
		}
		return Result;
	}
} // namespace PVUCHelpers

namespace PVUCHelpers
{
	namespace
	{
		// A library format code's pixel formats: the Direct3D 12 resource's and the engine texture's.
		struct FStreamFormat
		{
			DXGI_FORMAT DxgiFormat;
			// Describes the same memory as DxgiFormat, because the engine texture wraps the
			// Direct3D 12 resource. The engine format used for the X8 row has the same 32-bit
			// layout.
			EPixelFormat PixelFormat;
		};

		// Indexed by the library's format code. Code 0 names no format; no target can be made for it.
		constexpr FStreamFormat StreamFormats[] = {
		    {DXGI_FORMAT_UNKNOWN, PF_Unknown},
		    {DXGI_FORMAT_B8G8R8A8_UNORM, PF_B8G8R8A8_UNORM},
		    {DXGI_FORMAT_B8G8R8X8_UNORM, PF_B8G8R8A8_UNORM},
		    {DXGI_FORMAT_R32G32B32A32_FLOAT, PF_A32B32G32R32F},
		};
		// Taken from the table, so a new row is accepted by CreateStreamTarget without a further
		// change.
		constexpr int32 NumStreamFormats = int32(sizeof(StreamFormats) / sizeof(StreamFormats[0]));

		// Render-targetable and shared.
		constexpr ETextureCreateFlags SharedTargetFlags = ETextureCreateFlags(0x1000001);

		const TCHAR* const SharedTargetName = TEXT("TUEPV_Target");

		bool IsRHI(const TCHAR* Name)
		{
			return FHardwareInfo::GetHardwareInfo(NAME_RHI).Equals(Name, ESearchCase::IgnoreCase);
		}

		void SetErrorStatus(const TCHAR* Text)
		{
			FPivoraStatus::Get().SetOutputStatus(Text, FPivoraStatus::Red);
		}

		// Makes the fence, then the shared texture, then the engine texture around it. On failure
		// OutFence is null and OutRenderTarget is untouched; on success the caller holds the
		// fence's only reference made here.
		bool CreateD3D12Target(FTexture2DRHIRef& OutRenderTarget, ID3D12Fence*& OutFence, const FIntPoint& Resolution,
		                       const FStreamFormat& Row)
		{
			ID3D12Device* Device = static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
			check(Device != nullptr);
			// The fence starts at 0, below the 2 that a stream's first send signals.
			if (Device->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(&OutFence)) != S_OK)
			{
				OutFence = nullptr;
				UE_LOG(LogPivora, Error, TEXT("Failed to create DX12 fence."));
				SetErrorStatus(TEXT("Error: Failed create a DX12 fence."));
				return false;
			}

			// The resource's clear value and the engine texture's binding both come from this
			// colour; Direct3D 12 clears fastest when the colour used matches the one given at
			// creation.
			const FLinearColor Green = FClearValueBinding::Green.GetClearColor();
			D3D12_HEAP_PROPERTIES Heap = {};
			Heap.Type = D3D12_HEAP_TYPE_DEFAULT;
			Heap.CPUPageProperty = D3D12_CPU_PAGE_PROPERTY_UNKNOWN;
			Heap.MemoryPoolPreference = D3D12_MEMORY_POOL_UNKNOWN;
			Heap.CreationNodeMask = 1;
			Heap.VisibleNodeMask = 1;
			D3D12_RESOURCE_DESC Desc = {};
			Desc.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
			Desc.Alignment = 0;
			Desc.Width = UINT64(Resolution.X);
			Desc.Height = UINT(Resolution.Y);
			Desc.DepthOrArraySize = 1;
			Desc.MipLevels = 1;
			Desc.Format = Row.DxgiFormat;
			Desc.SampleDesc = {1, 0};
			Desc.Layout = D3D12_TEXTURE_LAYOUT_UNKNOWN;
			// The copy is drawn into this texture, hence render target; simultaneous access
			// permits use by more than one queue or device.
			Desc.Flags = D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET | D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS;
			D3D12_CLEAR_VALUE Clear = {};
			Clear.Format = Row.DxgiFormat;
			Clear.Color[0] = Green.R;
			Clear.Color[1] = Green.G;
			Clear.Color[2] = Green.B;
			Clear.Color[3] = Green.A;

			ID3D12Resource* Resource = nullptr;
			bool bMade = Device->CreateCommittedResource(&Heap, D3D12_HEAP_FLAG_SHARED, &Desc,
			                                             D3D12_RESOURCE_STATE_RENDER_TARGET, &Clear,
			                                             IID_PPV_ARGS(&Resource)) == S_OK &&
			             Resource != nullptr;
			// The && keeps SetName from being called on a null resource. A failed naming counts as
			// a failed creation.
			bMade = bMade && Resource->SetName(reinterpret_cast<LPCWSTR>(SharedTargetName)) == S_OK;
			FTexture2DRHIRef Wrapped;
			if (bMade)
			{
				// The engine texture holds a reference of its own.
				Wrapped = GDynamicRHI->RHICreateTexture2DFromResource(Row.PixelFormat, SharedTargetFlags,
				                                                      FClearValueBinding::Green, Resource);
			}
			// Drops the creation reference in either case: after a successful wrap the engine
			// texture keeps the resource alive, otherwise this frees it.
			if (Resource != nullptr)
			{
				Resource->Release();
			}
			// Failures to create, name or wrap the resource all end here, since Wrapped stays
			// empty in each case.
			if (!Wrapped.IsValid())
			{
				// The stream is not set up, so the library never gets this fence and the module, which releases
				// the fences of the pool's streams, never sees it.
				OutFence->Release();
				OutFence = nullptr;
				UE_LOG(LogPivora, Error, TEXT("Failed to create DX12 render target."));
				SetErrorStatus(TEXT("Error: Failed create a DX12 render target."));
				return false;
			}
			OutRenderTarget = Wrapped;
			return true;
		}

		// Draws one quad over the whole target with the PVResizeCopy shader, so the chosen
		// rectangle of the source is stretched or shrunk to the target's size.
		void DrawCopy(FRHICommandListImmediate& RHICmdList, FRHITexture2D* RenderTarget, FRHITexture2D* Source,
		              const FIntPoint& SourceSize, float UMin, float UMax, float VMin, float VMax)
		{
			// The old contents need not be loaded, because the quad covers every pixel.
			RHICmdList.BeginRenderPass(FRHIRenderPassInfo(RenderTarget, ERenderTargetActions::DontLoad_Store),
			                           TEXT("MediaCapture"));

			FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
			TShaderMapRef<FMediaShadersVS> VertexShader(ShaderMap);
			TShaderMapRef<PVResizeCopy> PixelShader(ShaderMap);
			FGraphicsPipelineStateInitializer PipelineState;
			PipelineState.BoundShaderState.VertexDeclarationRHI = GMediaVertexDeclaration.VertexDeclarationRHI;
			PipelineState.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
			PipelineState.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
			PipelineState.BlendState = TStaticBlendState<>::GetRHI();
			PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
			PipelineState.DepthStencilState = TStaticDepthStencilState<false, CF_Always>::GetRHI();
			PipelineState.PrimitiveType = PT_TriangleStrip;
			SetGraphicsPipelineState(RHICmdList, PipelineState);

			const FIntPoint TargetSize = RenderTarget->GetSizeXY();

			PVResizeCopyUB Parameters;
			// Maps coordinates given for the meaningful part to the whole texture. With 1920 of
			// 2048 columns in use the scale is 0.9375, so a U of 0.5 samples at 0.46875, which is
			// column 960.
			Parameters.UVScale = FVector2D(float(SourceSize.X) / float(Source->GetSizeX()),
			                               float(SourceSize.Y) / float(Source->GetSizeY()));
			Parameters.Texture = Source;
			Parameters.Sampler = TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI();
			SetUniformBufferParameter(
			    RHICmdList, PixelShader.GetPixelShader(), PixelShader->GetUniformBufferParameter<PVResizeCopyUB>(),
			    TUniformBufferRef<PVResizeCopyUB>::CreateUniformBufferImmediate(Parameters, UniformBuffer_SingleFrame));

			FVertexBufferRHIRef Quad;
			CreateCopyQuad(Quad, UMin, UMax, VMin, VMax);
			RHICmdList.SetStreamSource(0, Quad, 0);
			// The viewport is the target's size, not the source's; this is what does the resizing.
			RHICmdList.SetViewport(0, 0, 0, float(TargetSize.X), float(TargetSize.Y), 1);
			// Two triangles from the strip's four vertices, one instance.
			RHICmdList.DrawPrimitive(0, 2, 1);
			RHICmdList.Transition(FRHITransitionInfo(RenderTarget, ERHIAccess::Unknown, ERHIAccess::SRVGraphics));
			RHICmdList.EndRenderPass();
		}
	} // namespace

	bool CreateStreamTarget(FTexture2DRHIRef& OutRenderTarget, ID3D12Fence*& OutFence, const FIntPoint& Resolution,
	                        int32 Format)
	{
		// Guards the table index. Code 0 lies inside the table but has no usable format, so it is
		// refused along with negative codes.
		if (Format <= 0 || Format >= NumStreamFormats)
		{
			UE_LOG(LogPivora, Error, TEXT("Stream pixel format %d is not supported"), Format);
			return false;
		}
		const FStreamFormat& Row = StreamFormats[Format];

		if (IsRHI(TEXT("D3D12")))
		{
			return CreateD3D12Target(OutRenderTarget, OutFence, Resolution, Row);
		}
		if (IsRHI(TEXT("D3D11")))
		{
			FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Green);
			// Direct3D 11 uses no fence, so OutFence is left as the caller passed it.
			OutRenderTarget = FRHICommandListExecutor::GetImmediateCommandList().CreateTexture2D(
			    uint32(Resolution.X), uint32(Resolution.Y), uint8(Row.PixelFormat), 1, 1, TexCreate_RenderTargetable,
			    RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
			if (!OutRenderTarget.IsValid())
			{
				UE_LOG(LogPivora, Error, TEXT("Failed to create DX11 render target."));
				SetErrorStatus(TEXT("Error: Failed to create a DX11 render target."));
				return false;
			}
			return true;
		}
		UE_LOG(LogPivora, Error, TEXT("RHI backend not supported for uncompressed Pivora."));
		return false;
	}

	// Draws the copy, submits it and only then passes the native texture to the library. With
	// Direct3D 12 the fence orders the two sides on the GPU: the engine signals that the image is
	// ready, and its queue later waits until the library is done with it.
	void SendFrameTexture(uint64 Handle, FRHITexture2D* RenderTarget, ID3D12Fence* Fence, uint32 FenceValue,
	                      FRHICommandListImmediate& RHICmdList, const PvCameraResponse& Response, FRHITexture2D* Source,
	                      const FIntPoint& SourceSize, float UMin, float UMax, float VMin, float VMax)
	{
		DrawCopy(RHICmdList, RenderTarget, Source, SourceSize, UMin, UMax, VMin, VMax);
		// The copy has to be on the graphics queue before the Signal below; otherwise the fence
		// could report an image that is not drawn yet.
		RHICmdList.SubmitCommandsAndFlushGPU();

		void* const Native = RenderTarget->GetNativeResource();
		PivoraLink& Link = PivoraLink::instance();
		if (IsRHI(TEXT("D3D11")))
		{
			// Zeroed, so the fence fields are empty for Direct3D 11.
			PvFrameTexture Texture = {};
			Texture.texture = Native;
			Link.sendFrame(Handle, int32(PvFrameType::D3D11), &Texture, &Response);
		}
		else if (IsRHI(TEXT("D3D12")))
		{
			ID3D12CommandQueue* Queue = static_cast<ID3D12CommandQueue*>(GDynamicRHI->RHIGetNativeGraphicsQueue());
			check(Queue != nullptr);
			// The fence value is 32 bits at the library boundary and 64 on the queue.
			const UINT64 Ready = UINT64(int64(int32(FenceValue))) + 1;
			// Queued behind the copy's commands, so the fence reaches Ready only when the GPU has
			// finished the image.
			Queue->Signal(Fence, Ready);
			PvFrameTexture Texture = {};
			Texture.texture = Native;
			Texture.fence = Fence;
			Texture.fenceValue = uint32(Ready);
			if (Link.sendFrame(Handle, int32(PvFrameType::D3D12), &Texture, &Response) == PvError::Success)
			{
				// Only for a frame the library took: after a refusal nothing may signal Ready + 1,
				// and the queue would stall. The wait holds up the GPU queue, not this thread.
				Queue->Wait(Fence, Ready + 1);
			}
		}
		else
		{
			UE_LOG(LogPivora, Error, TEXT("Pivora tried to send frame with unsupported RHI backend."));
		}
	}

	// Makes a new vertex buffer on each call, since the UV rectangle can differ from one draw to
	// the next.
	void CreateCopyQuad(FVertexBufferRHIRef& OutQuad, float UMin, float UMax, float VMin, float VMax)
	{
		// Top left, top right, bottom left, bottom right: the order a triangle strip needs to form
		// a rectangle. Clip space has y pointing up while V runs down, so y = 1 goes with VMin;
		// swapping them would flip the image.
		const FMediaElementVertex Vertices[4] = {{FVector4(-1, 1, 1, 1), FVector2D(UMin, VMin)},
		                                         {FVector4(1, 1, 1, 1), FVector2D(UMax, VMin)},
		                                         {FVector4(-1, -1, 1, 1), FVector2D(UMin, VMax)},
		                                         {FVector4(1, -1, 1, 1), FVector2D(UMax, VMax)}};
		FRHIResourceCreateInfo CreateInfo;
		// A volatile buffer is meant for a single frame's use, which suits a quad drawn once.
		OutQuad = RHICreateVertexBuffer(sizeof(Vertices), BUF_Volatile,
		                                RHIGetDefaultResourceState(EBufferUsageFlags(BUF_Volatile), false), CreateInfo);
		void* const Data = RHILockVertexBuffer(OutQuad, 0, sizeof(Vertices), RLM_WriteOnly);
		std::memcpy(Data, Vertices, sizeof(Vertices));
		RHIUnlockVertexBuffer(OutQuad);
	}
} // namespace PVUCHelpers
