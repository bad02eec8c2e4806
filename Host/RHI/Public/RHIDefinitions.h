// Stands in for the engine's RHI enumerations: texture and buffer creation flags, resource access states, render pass
// actions, fixed-function state values and vertex element types, with the engine's values.
#pragma once

#include "CoreMinimal.h"
#include "Misc/EnumClassFlags.h"

// Supplies the plain constants that the rest of the RHI passes around to describe textures,
// buffers, passes and pipeline state. Flag types give each option its own bit so that callers can
// OR them, while the other enums are mostly small ordinals. Render pass actions are built in
// layers: a load and a store action pack into one colour action, two of those pack into one
// depth-stencil byte, and the inline getters undo the packing. The numeric values therefore
// matter, and reordering the load or store actions changes every packed value.
enum
{
	MaxSimultaneousRenderTargets = 8,
	MaxVertexElementCount = 16,
};

enum class ETextureCreateFlags : uint64
{
	None = 0,
	RenderTargetable = 1ull << 0,
	ResolveTargetable = 1ull << 1,
	DepthStencilTargetable = 1ull << 2,
	ShaderResource = 1ull << 3,
	SRGB = 1ull << 4,
	Shared = 1ull << 24,
};
// A scoped enum has no bitwise operators of its own; this macro supplies them, so flags combine
// without casts.
ENUM_CLASS_FLAGS(ETextureCreateFlags)

inline constexpr ETextureCreateFlags TexCreate_None = ETextureCreateFlags::None;
// The TexCreate_ constants give the scoped flags unscoped names of the same type, so both
// spellings mix freely in one expression.
inline constexpr ETextureCreateFlags TexCreate_RenderTargetable = ETextureCreateFlags::RenderTargetable;
inline constexpr ETextureCreateFlags TexCreate_ResolveTargetable = ETextureCreateFlags::ResolveTargetable;
inline constexpr ETextureCreateFlags TexCreate_DepthStencilTargetable = ETextureCreateFlags::DepthStencilTargetable;
inline constexpr ETextureCreateFlags TexCreate_ShaderResource = ETextureCreateFlags::ShaderResource;
inline constexpr ETextureCreateFlags TexCreate_SRGB = ETextureCreateFlags::SRGB;
inline constexpr ETextureCreateFlags TexCreate_Shared = ETextureCreateFlags::Shared;

// Unscoped, so ORing two flags yields an integer; that suits the uint32 InUsage of
// RHICreateVertexBuffer, but an EBufferUsageFlags parameter needs a cast back.
enum EBufferUsageFlags : uint32
{
	BUF_None = 0,
	BUF_Static = 1 << 0,
	BUF_Dynamic = 1 << 1,
	BUF_Volatile = 1 << 2,
	BUF_UnorderedAccess = 1 << 3,
	BUF_ShaderResource = 1 << 5,
};

/** How a resource is accessed; transitions name the access before and after. */
enum class ERHIAccess : uint32
{
	Unknown = 0,
	CPURead = 1 << 0,
	Present = 1 << 1,
	IndirectArgs = 1 << 2,
	VertexOrIndexBuffer = 1 << 3,
	SRVCompute = 1 << 4,
	SRVGraphics = 1 << 5,
	CopySrc = 1 << 6,
	ResolveSrc = 1 << 7,
	DSVRead = 1 << 8,
	UAVCompute = 1 << 9,
	UAVGraphics = 1 << 10,
	RTV = 1 << 11,
	CopyDest = 1 << 12,
	ResolveDst = 1 << 13,
	DSVWrite = 1 << 14,
	// Covers both shader read bits (0x10 | 0x20 = 0x30), so a nonzero AND with it means a read by
	// either kind of shader.
	SRVMask = SRVCompute | SRVGraphics,
};
ENUM_CLASS_FLAGS(ERHIAccess)

enum EResourceLockMode
{
	RLM_ReadOnly,
	RLM_WriteOnly,
	RLM_Num
};

enum EUniformBufferUsage
{
	UniformBuffer_SingleDraw = 0,
	UniformBuffer_SingleFrame,
	UniformBuffer_MultiFrame,
};

/** What a member of a uniform buffer structure holds. */
enum EUniformBufferBaseType : uint8
{
	UBMT_INVALID,
	UBMT_BOOL,
	UBMT_INT32,
	UBMT_UINT32,
	UBMT_FLOAT32,
	UBMT_TEXTURE,
	UBMT_SRV,
	UBMT_UAV,
	UBMT_SAMPLER,
};

enum EPrimitiveType
{
	PT_TriangleList,
	PT_TriangleStrip,
	PT_LineList,
	PT_QuadList,
	PT_PointList,
	PT_Num
};

enum EVertexElementType
{
	VET_None,
	VET_Float1,
	VET_Float2,
	VET_Float3,
	VET_Float4,
	VET_PackedNormal,
	VET_UByte4,
	VET_UByte4N,
	VET_Color,
	VET_MAX
};

enum class ERenderTargetLoadAction : uint8
{
	ENoAction,
	ELoad,
	EClear,
};

// Values must stay below 4, because ERenderTargetActions leaves just two bits for the store
// action.
enum class ERenderTargetStoreAction : uint8
{
	ENoAction,
	EStore,
	EMultisampleResolve,
};

/** A load action in the high bits and a store action in the low bits, as the engine encodes them. */
enum class ERenderTargetActions : uint8
{
	// A shift count despite its name: the load action sits above bit 1. Clear_Store is (2 << 2) |
	// 1 = 9.
	LoadOpMask = 2,
	DontLoad_DontStore = (uint8(ERenderTargetLoadAction::ENoAction) << 2) | uint8(ERenderTargetStoreAction::ENoAction),
	DontLoad_Store = (uint8(ERenderTargetLoadAction::ENoAction) << 2) | uint8(ERenderTargetStoreAction::EStore),
	Clear_Store = (uint8(ERenderTargetLoadAction::EClear) << 2) | uint8(ERenderTargetStoreAction::EStore),
	Load_Store = (uint8(ERenderTargetLoadAction::ELoad) << 2) | uint8(ERenderTargetStoreAction::EStore),
	Clear_DontStore = (uint8(ERenderTargetLoadAction::EClear) << 2) | uint8(ERenderTargetStoreAction::ENoAction),
	Load_DontStore = (uint8(ERenderTargetLoadAction::ELoad) << 2) | uint8(ERenderTargetStoreAction::ENoAction),
};

inline ERenderTargetLoadAction GetLoadAction(ERenderTargetActions Action)
{
	// For Clear_Store, 9 >> 2 = 2, which is EClear.
	return ERenderTargetLoadAction(uint8(Action) >> uint8(ERenderTargetActions::LoadOpMask));
}

inline ERenderTargetStoreAction GetStoreAction(ERenderTargetActions Action)
{
	// Builds the mask (1 << 2) - 1 = 3 from the shift count; for Clear_Store, 9 & 3 = 1, which is
	// EStore.
	return ERenderTargetStoreAction(uint8(Action) & ((1 << uint8(ERenderTargetActions::LoadOpMask)) - 1));
}

/** Depth actions (high bits) and stencil actions (low bits); the host keeps no stencil. */
enum class EDepthStencilTargetActions : uint8
{
	DontLoad_DontStore = 0,
	DontLoad_StoreDepthStencil =
	    (uint8(ERenderTargetActions::DontLoad_Store) << 4) | uint8(ERenderTargetActions::DontLoad_Store),
	// Each half is a whole ERenderTargetActions value in four bits: 9 twice gives 0x99.
	ClearDepthStencil_StoreDepthStencil =
	    (uint8(ERenderTargetActions::Clear_Store) << 4) | uint8(ERenderTargetActions::Clear_Store),
	LoadDepthStencil_StoreDepthStencil =
	    (uint8(ERenderTargetActions::Load_Store) << 4) | uint8(ERenderTargetActions::Load_Store),
	ClearDepthStencil_DontStoreDepthStencil =
	    (uint8(ERenderTargetActions::Clear_DontStore) << 4) | uint8(ERenderTargetActions::Clear_DontStore),
};

inline ERenderTargetActions GetDepthActions(EDepthStencilTargetActions Action)
{
	// The byte is unsigned, so the shift brings in zeros: 0x99 becomes 9, Clear_Store.
	return ERenderTargetActions(uint8(Action) >> 4);
}

enum ERasterizerFillMode
{
	FM_Point,
	FM_Wireframe,
	FM_Solid,
};

enum ERasterizerCullMode
{
	CM_None,
	CM_CW,
	CM_CCW,
};

enum ECompareFunction
{
	CF_Less,
	CF_LessEqual,
	CF_Greater,
	CF_GreaterEqual,
	CF_Equal,
	CF_NotEqual,
	CF_Never,
	CF_Always,
	// Depth comparisons for the engine's reversed Z (near is 1, far is 0).
	CF_DepthNearOrEqual = CF_GreaterEqual,
	// With reversed Z a fragment at 0.8 is in front of one at 0.3, so nearer means greater. These
	// names alias earlier values, so a switch cannot list both CF_DepthNear and CF_Greater.
	CF_DepthNear = CF_Greater,
	CF_DepthFartherOrEqual = CF_LessEqual,
	CF_DepthFarther = CF_Less,
};

enum EBlendOperation
{
	BO_Add,
	BO_Subtract,
	BO_Min,
	BO_Max,
	BO_ReverseSubtract,
};

enum EBlendFactor
{
	BF_Zero,
	BF_One,
	BF_SourceColor,
	BF_InverseSourceColor,
	BF_SourceAlpha,
	BF_InverseSourceAlpha,
	BF_DestAlpha,
	BF_InverseDestAlpha,
	BF_DestColor,
	BF_InverseDestColor,
};

enum EColorWriteMask
{
	CW_RED = 0x01,
	CW_GREEN = 0x02,
	CW_BLUE = 0x04,
	CW_ALPHA = 0x08,
	CW_NONE = 0,
	CW_RGB = CW_RED | CW_GREEN | CW_BLUE,
	CW_RGBA = CW_RED | CW_GREEN | CW_BLUE | CW_ALPHA,
};

enum ESamplerFilter
{
	SF_Point,
	SF_Bilinear,
	SF_Trilinear,
	SF_AnisotropicPoint,
	SF_AnisotropicLinear,
};

enum ESamplerAddressMode
{
	AM_Wrap,
	AM_Clamp,
	AM_Mirror,
	AM_Border,
};

namespace ERHIFeatureLevel
{
	// The removed levels keep their slots so that ES3_1 stays 1 and SM5 stays 3.
	enum Type
	{
		ES2_REMOVED,
		ES3_1,
		SM4_REMOVED,
		SM5,
		Num
	};
} // namespace ERHIFeatureLevel

enum EShaderPlatform : uint8
{
	SP_PCD3D_SM5 = 0,
	SP_VULKAN_SM5 = 20,
};

enum class EApplyRendertargetOption : int32
{
	DoNothing = 0,
	ForceApply = 1 << 0,
	CheckApply = 1 << 1,
};

/** The stage a shader runs at. */
enum EShaderFrequency : uint8
{
	SF_Vertex = 0,
	SF_Pixel = 3,
	SF_Compute = 5,
	// An upper bound for arrays indexed by stage, not the number of stages named here; the values
	// have gaps.
	SF_NumFrequencies = 10,
};
