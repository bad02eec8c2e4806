// Stands in for the engine's RHI resources: reference-counted textures, buffers, shaders, fixed-function states and
// vertex declarations, with the descriptions they are created from, the render pass description and the graphics
// pipeline state initializer. A resource is destroyed when its last reference goes; GPU work already recorded keeps
// what it uses alive by itself.
#pragma once

#include "CoreMinimal.h"
#include "PixelFormat.h"
#include "RHIDefinitions.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Templates/RefCounting.h"

#include <atomic>

/** The base of every RHI resource: a thread-safe reference count starting at 0. */
class RHI_API FRHIResource
{
public:
	FRHIResource() = default;
	virtual ~FRHIResource() = default;
	FRHIResource(const FRHIResource&) = delete;
	FRHIResource& operator=(const FRHIResource&) = delete;

	uint32 AddRef() const { return uint32(NumRefs.fetch_add(1, std::memory_order_relaxed) + 1); }
	uint32 Release() const
	{
		const int32 Remaining = NumRefs.fetch_sub(1, std::memory_order_acq_rel) - 1;
		if (Remaining == 0)
		{
			delete this;
		}
		return uint32(Remaining);
	}
	uint32 GetRefCount() const { return uint32(NumRefs.load(std::memory_order_relaxed)); }

private:
	mutable std::atomic<int32> NumRefs{0};
};

enum class EClearBinding
{
	ENoneBound,
	EColorBound,
	EDepthStencilBound,
};

/** The value a render pass's clear action writes into a texture. */
struct RHI_API FClearValueBinding
{
	FClearValueBinding() : ColorBinding(EClearBinding::EColorBound) { SetColor(FLinearColor(0, 0, 0, 0)); }
	explicit FClearValueBinding(EClearBinding NoBinding) : ColorBinding(NoBinding)
	{
		SetColor(FLinearColor(0, 0, 0, 0));
	}
	explicit FClearValueBinding(const FLinearColor& InClearColor) : ColorBinding(EClearBinding::EColorBound)
	{
		SetColor(InClearColor);
	}
	explicit FClearValueBinding(float DepthClearValue, uint32 StencilClearValue = 0)
	    : ColorBinding(EClearBinding::EDepthStencilBound)
	{
		Value.DSValue.Depth = DepthClearValue;
		Value.DSValue.Stencil = StencilClearValue;
	}

	FLinearColor GetClearColor() const
	{
		return FLinearColor(Value.Color[0], Value.Color[1], Value.Color[2], Value.Color[3]);
	}

	EClearBinding ColorBinding;
	union ClearValueType
	{
		float Color[4];
		struct DSValue
		{
			float Depth;
			uint32 Stencil;
		} DSValue;
	} Value;

	static const FClearValueBinding None;
	static const FClearValueBinding Black;
	static const FClearValueBinding BlackMaxAlpha;
	static const FClearValueBinding White;
	static const FClearValueBinding Transparent;
	static const FClearValueBinding Green;
	static const FClearValueBinding DepthOne;
	static const FClearValueBinding DepthZero;
	static const FClearValueBinding DepthFar;

private:
	void SetColor(const FLinearColor& Color)
	{
		Value.Color[0] = Color.R;
		Value.Color[1] = Color.G;
		Value.Color[2] = Color.B;
		Value.Color[3] = Color.A;
	}
};

/** What a resource is created with besides its size and format. */
struct FRHIResourceCreateInfo
{
	FRHIResourceCreateInfo() = default;
	explicit FRHIResourceCreateInfo(const FClearValueBinding& InClearValueBinding)
	    : ClearValueBinding(InClearValueBinding)
	{
	}
	explicit FRHIResourceCreateInfo(const TCHAR* InDebugName) : DebugName(InDebugName) {}

	FClearValueBinding ClearValueBinding = FClearValueBinding::Transparent;
	const TCHAR* DebugName = nullptr;
};

class FRHITexture2D;

/** A texture on the GPU. */
class RHI_API FRHITexture : public FRHIResource
{
public:
	FRHITexture(uint32 InNumMips, uint32 InNumSamples, EPixelFormat InFormat, ETextureCreateFlags InFlags,
	            const FClearValueBinding& InClearValue)
	    : NumMips(InNumMips), NumSamples(InNumSamples), Format(InFormat), Flags(InFlags), ClearValue(InClearValue)
	{
	}

	virtual FRHITexture2D* GetTexture2D() { return nullptr; }
	/** The native object behind the texture: an ID3D11Texture2D with Direct3D 11, an ID3D12Resource with Direct3D 12,
	 * the VkImage with Vulkan. */
	virtual void* GetNativeResource() const = 0;

	uint32 GetNumMips() const { return NumMips; }
	uint32 GetNumSamples() const { return NumSamples; }
	EPixelFormat GetFormat() const { return Format; }
	ETextureCreateFlags GetFlags() const { return Flags; }
	const FClearValueBinding& GetClearBinding() const { return ClearValue; }
	FLinearColor GetClearColor() const { return ClearValue.GetClearColor(); }

private:
	uint32 NumMips;
	uint32 NumSamples;
	EPixelFormat Format;
	ETextureCreateFlags Flags;
	FClearValueBinding ClearValue;
};

class RHI_API FRHITexture2D : public FRHITexture
{
public:
	FRHITexture2D(uint32 InSizeX, uint32 InSizeY, uint32 InNumMips, uint32 InNumSamples, EPixelFormat InFormat,
	              ETextureCreateFlags InFlags, const FClearValueBinding& InClearValue)
	    : FRHITexture(InNumMips, InNumSamples, InFormat, InFlags, InClearValue), SizeX(InSizeX), SizeY(InSizeY)
	{
	}

	virtual FRHITexture2D* GetTexture2D() override { return this; }
	uint32 GetSizeX() const { return SizeX; }
	uint32 GetSizeY() const { return SizeY; }
	FIntPoint GetSizeXY() const { return FIntPoint(int32(SizeX), int32(SizeY)); }

private:
	uint32 SizeX;
	uint32 SizeY;
};

/** A buffer of vertices, written by the CPU through lock and unlock. */
class RHI_API FRHIVertexBuffer : public FRHIResource
{
public:
	FRHIVertexBuffer(uint32 InSize, uint32 InUsage) : Size(InSize), Usage(InUsage) {}
	uint32 GetSize() const { return Size; }
	uint32 GetUsage() const { return Usage; }

private:
	uint32 Size;
	uint32 Usage;
};

/** One resource member of a uniform buffer structure. */
struct FRHIUniformBufferResource
{
	/** Byte offset of the member in the structure's contents, where the resource pointer is stored. */
	uint16 MemberOffset = 0;
	EUniformBufferBaseType MemberType = UBMT_INVALID;
	/** The member's name, by which shaders bind it. */
	FString MemberName;
};

/** The layout of a uniform buffer structure: its constants come first (ConstantBufferSize bytes, as the shader's
 * cbuffer lays them out), its resource members are pointers at their offsets. */
struct FRHIUniformBufferLayout
{
	FRHIUniformBufferLayout() = default;
	explicit FRHIUniformBufferLayout(const TCHAR* InName) : Name(InName) {}

	/** The structure's shader name. */
	FString Name;
	uint32 ConstantBufferSize = 0;
	TArray<FRHIUniformBufferResource> Resources;
};

/** The contents of one uniform buffer structure, for the draws of a frame (or one draw). */
class RHI_API FRHIUniformBuffer : public FRHIResource
{
public:
	explicit FRHIUniformBuffer(const FRHIUniformBufferLayout& InLayout) : Layout(InLayout) {}
	const FRHIUniformBufferLayout& GetLayout() const { return Layout; }

private:
	FRHIUniformBufferLayout Layout;
};

class RHI_API FRHIShader : public FRHIResource
{
};

class RHI_API FRHIGraphicsShader : public FRHIShader
{
};

class RHI_API FRHIVertexShader : public FRHIGraphicsShader
{
};

class RHI_API FRHIPixelShader : public FRHIGraphicsShader
{
};

/** One vertex attribute: where it lies in which stream, and the vertex shader input (ATTRIBUTEn) it feeds. */
struct FVertexElement
{
	FVertexElement() = default;
	FVertexElement(uint8 InStreamIndex, uint8 InOffset, EVertexElementType InType, uint8 InAttributeIndex,
	               uint16 InStride, bool bInUseInstanceIndex = false)
	    : StreamIndex(InStreamIndex), Offset(InOffset), Type(InType), AttributeIndex(InAttributeIndex),
	      Stride(InStride), bUseInstanceIndex(bInUseInstanceIndex)
	{
	}

	uint8 StreamIndex = 0;
	uint8 Offset = 0;
	EVertexElementType Type = VET_None;
	uint8 AttributeIndex = 0;
	uint16 Stride = 0;
	bool bUseInstanceIndex = false;
};

typedef TArray<FVertexElement> FVertexDeclarationElementList;

class RHI_API FRHIVertexDeclaration : public FRHIResource
{
public:
	explicit FRHIVertexDeclaration(const FVertexDeclarationElementList& InElements) : Elements(InElements) {}
	const FVertexDeclarationElementList& GetElements() const { return Elements; }

private:
	FVertexDeclarationElementList Elements;
};

struct FBlendStateInitializerRHI
{
	struct FRenderTarget
	{
		EBlendOperation ColorBlendOp = BO_Add;
		EBlendFactor ColorSrcBlend = BF_One;
		EBlendFactor ColorDestBlend = BF_Zero;
		EBlendOperation AlphaBlendOp = BO_Add;
		EBlendFactor AlphaSrcBlend = BF_One;
		EBlendFactor AlphaDestBlend = BF_Zero;
		EColorWriteMask ColorWriteMask = CW_RGBA;
	};
	/** The same blending for every render target. */
	FRenderTarget RenderTarget;
};

struct FRasterizerStateInitializerRHI
{
	ERasterizerFillMode FillMode = FM_Solid;
	ERasterizerCullMode CullMode = CM_None;
};

struct FDepthStencilStateInitializerRHI
{
	bool bEnableDepthWrite = true;
	ECompareFunction DepthTest = CF_LessEqual;
};

struct FSamplerStateInitializerRHI
{
	ESamplerFilter Filter = SF_Point;
	ESamplerAddressMode AddressU = AM_Wrap;
	ESamplerAddressMode AddressV = AM_Wrap;
	ESamplerAddressMode AddressW = AM_Wrap;
};

class RHI_API FRHIBlendState : public FRHIResource
{
public:
	explicit FRHIBlendState(const FBlendStateInitializerRHI& InInitializer) : Initializer(InInitializer) {}
	const FBlendStateInitializerRHI Initializer;
};

class RHI_API FRHIRasterizerState : public FRHIResource
{
public:
	explicit FRHIRasterizerState(const FRasterizerStateInitializerRHI& InInitializer) : Initializer(InInitializer) {}
	const FRasterizerStateInitializerRHI Initializer;
};

class RHI_API FRHIDepthStencilState : public FRHIResource
{
public:
	explicit FRHIDepthStencilState(const FDepthStencilStateInitializerRHI& InInitializer) : Initializer(InInitializer)
	{
	}
	const FDepthStencilStateInitializerRHI Initializer;
};

class RHI_API FRHISamplerState : public FRHIResource
{
public:
	explicit FRHISamplerState(const FSamplerStateInitializerRHI& InInitializer) : Initializer(InInitializer) {}
	const FSamplerStateInitializerRHI Initializer;
};

typedef TRefCountPtr<FRHITexture> FTextureRHIRef;
typedef TRefCountPtr<FRHITexture2D> FTexture2DRHIRef;
typedef TRefCountPtr<FRHIVertexBuffer> FVertexBufferRHIRef;
typedef TRefCountPtr<FRHIUniformBuffer> FUniformBufferRHIRef;
typedef TRefCountPtr<FRHIVertexShader> FVertexShaderRHIRef;
typedef TRefCountPtr<FRHIPixelShader> FPixelShaderRHIRef;
typedef TRefCountPtr<FRHIVertexDeclaration> FVertexDeclarationRHIRef;
typedef TRefCountPtr<FRHIBlendState> FBlendStateRHIRef;
typedef TRefCountPtr<FRHIRasterizerState> FRasterizerStateRHIRef;
typedef TRefCountPtr<FRHIDepthStencilState> FDepthStencilStateRHIRef;
typedef TRefCountPtr<FRHISamplerState> FSamplerStateRHIRef;

/** The targets of a render pass and what happens to their contents at its start and end. */
struct FRHIRenderPassInfo
{
	struct FColorEntry
	{
		FRHITexture* RenderTarget = nullptr;
		FRHITexture* ResolveTarget = nullptr;
		/** -1 for every slice. */
		int32 ArraySlice = -1;
		uint8 MipIndex = 0;
		ERenderTargetActions Action = ERenderTargetActions::DontLoad_DontStore;
	};
	struct FDepthStencilEntry
	{
		FRHITexture* DepthStencilTarget = nullptr;
		FRHITexture* ResolveTarget = nullptr;
		EDepthStencilTargetActions Action = EDepthStencilTargetActions::DontLoad_DontStore;
	};

	FRHIRenderPassInfo() = default;
	/** One colour target. */
	explicit FRHIRenderPassInfo(FRHITexture* ColorRT, ERenderTargetActions ColorAction,
	                            FRHITexture* ResolveRT = nullptr, uint32 InMipIndex = 0, int32 InArraySlice = -1)
	{
		ColorRenderTargets[0].RenderTarget = ColorRT;
		ColorRenderTargets[0].ResolveTarget = ResolveRT;
		ColorRenderTargets[0].ArraySlice = InArraySlice;
		ColorRenderTargets[0].MipIndex = uint8(InMipIndex);
		ColorRenderTargets[0].Action = ColorAction;
	}
	/** One colour target and a depth target. */
	FRHIRenderPassInfo(FRHITexture* ColorRT, ERenderTargetActions ColorAction, FRHITexture* DepthRT,
	                   EDepthStencilTargetActions DepthActions)
	    : FRHIRenderPassInfo(ColorRT, ColorAction)
	{
		DepthStencilRenderTarget.DepthStencilTarget = DepthRT;
		DepthStencilRenderTarget.Action = DepthActions;
	}

	FColorEntry ColorRenderTargets[MaxSimultaneousRenderTargets];
	FDepthStencilEntry DepthStencilRenderTarget;
};

struct FBoundShaderStateInput
{
	FRHIVertexDeclaration* VertexDeclarationRHI = nullptr;
	FRHIVertexShader* VertexShaderRHI = nullptr;
	FRHIPixelShader* PixelShaderRHI = nullptr;
};

/** Everything a draw's pipeline is made from. The render target formats are filled from the current render pass by
 * FRHICommandList::ApplyCachedRenderTargets. */
class FGraphicsPipelineStateInitializer
{
public:
	FBoundShaderStateInput BoundShaderState;
	FRHIBlendState* BlendState = nullptr;
	FRHIRasterizerState* RasterizerState = nullptr;
	FRHIDepthStencilState* DepthStencilState = nullptr;
	EPrimitiveType PrimitiveType = PT_TriangleList;
	uint32 RenderTargetsEnabled = 0;
	EPixelFormat RenderTargetFormats[MaxSimultaneousRenderTargets] = {};
	EPixelFormat DepthStencilTargetFormat = PF_Unknown;
};

/** A change of how a resource is accessed. */
struct FRHITransitionInfo
{
	FRHITransitionInfo(FRHITexture* InTexture, ERHIAccess InAccessBefore, ERHIAccess InAccessAfter)
	    : Texture(InTexture), AccessBefore(InAccessBefore), AccessAfter(InAccessAfter)
	{
	}

	FRHITexture* Texture = nullptr;
	ERHIAccess AccessBefore = ERHIAccess::Unknown;
	ERHIAccess AccessAfter = ERHIAccess::Unknown;
};
