// Stands in for the engine's static fixed-function states: each combination of template arguments is made on first use
// and shared (TStaticBlendState<>::GetRHI() and so on) until RHIExit, and made again after the next RHIInit.
#pragma once

#include "DynamicRHI.h"
#include "GlobalRHIResource.h"

/** Blending of every render target; the defaults write all channels without blending. */
template <EColorWriteMask RT0ColorWriteMask = CW_RGBA, EBlendOperation RT0ColorBlendOp = BO_Add,
          EBlendFactor RT0ColorSrcBlend = BF_One, EBlendFactor RT0ColorDestBlend = BF_Zero,
          EBlendOperation RT0AlphaBlendOp = BO_Add, EBlendFactor RT0AlphaSrcBlend = BF_One,
          EBlendFactor RT0AlphaDestBlend = BF_Zero>
class TStaticBlendState
{
public:
	static FRHIBlendState* GetRHI()
	{
		static TGlobalRHIRef<FBlendStateRHIRef> State(
		    []()
		    {
			    FBlendStateInitializerRHI Initializer;
			    Initializer.RenderTarget = {RT0ColorBlendOp,  RT0ColorSrcBlend,  RT0ColorDestBlend, RT0AlphaBlendOp,
			                                RT0AlphaSrcBlend, RT0AlphaDestBlend, RT0ColorWriteMask};
			    return RHICreateBlendState(Initializer);
		    });
		return State.GetRHI();
	}
};

/** Fill and culling; the defaults fill solid and cull nothing. */
template <ERasterizerFillMode FillMode = FM_Solid, ERasterizerCullMode CullMode = CM_None> class TStaticRasterizerState
{
public:
	static FRHIRasterizerState* GetRHI()
	{
		static TGlobalRHIRef<FRasterizerStateRHIRef> State(
		    []() {
			    return RHICreateRasterizerState({FillMode, CullMode});
		    });
		return State.GetRHI();
	}
};

/** Depth writing and testing; the defaults write depth and pass nearer or equal fragments (reversed Z). */
template <bool bEnableDepthWrite = true, ECompareFunction DepthTest = CF_DepthNearOrEqual>
class TStaticDepthStencilState
{
public:
	static FRHIDepthStencilState* GetRHI()
	{
		static TGlobalRHIRef<FDepthStencilStateRHIRef> State(
		    []() {
			    return RHICreateDepthStencilState({bEnableDepthWrite, DepthTest});
		    });
		return State.GetRHI();
	}
};

/** Sampling; the defaults take the nearest texel and clamp in every direction. */
template <ESamplerFilter Filter = SF_Point, ESamplerAddressMode AddressU = AM_Clamp,
          ESamplerAddressMode AddressV = AM_Clamp, ESamplerAddressMode AddressW = AM_Clamp>
class TStaticSamplerState
{
public:
	static FRHISamplerState* GetRHI()
	{
		static TGlobalRHIRef<FSamplerStateRHIRef> State(
		    []() {
			    return RHICreateSamplerState({Filter, AddressU, AddressV, AddressW});
		    });
		return State.GetRHI();
	}
};
