#include "SceneRendering.h"

#include "DynamicRHI.h"
#include "GlobalRHIResource.h"
#include "MediaShaders.h"
#include "PrimitiveMeshes.h"
#include "RHICommandList.h"
#include "RHIStaticStates.h"
#include "RenderingThread.h"
#include "SceneView.h"
#include "ShaderParameterUtils.h"
#include "SimpleBasePassShaders.h"
#include "UniformBuffer.h"
#include "UnrealClient.h"

#include <cstring>
#include <mutex>

namespace
{
	/** The fixed light of the simple lighting: from above, in front and to the left of a camera looking along +X. */
	const FVector LightDirection = FVector(-0.4f, -0.3f, 0.87f).GetSafeNormal();
	constexpr float DirectionalIntensity = 0.65f;
	constexpr float AmbientIntensity = 0.35f;

	/** The depth buffer of the last target size drawn (rendering thread; released by RHIExit). */
	class FDepthTarget final : public FGlobalRHIResource
	{
	public:
		FRHITexture2D* Get(FIntPoint Size)
		{
			std::lock_guard<std::mutex> Guard(Lock);
			if (!Depth.IsValid() || Depth->GetSizeXY() != Size)
			{
				FRHIResourceCreateInfo CreateInfo(FClearValueBinding::DepthFar);
				Depth = RHICreateTexture2D(
				    uint32(Size.X), uint32(Size.Y), uint8(PF_DepthStencil), 1, 1, TexCreate_DepthStencilTargetable,
				    RHIGetDefaultResourceState(TexCreate_DepthStencilTargetable, false), CreateInfo);
			}
			return Depth;
		}

		virtual void ReleaseRHI() override
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Depth.SafeRelease();
		}

	private:
		std::mutex Lock;
		FTexture2DRHIRef Depth;
	};

	FRHITexture2D* GetDepthTarget(FIntPoint Size)
	{
		static FDepthTarget Depth;
		return Depth.Get(Size);
	}

	/** A quad over the whole viewport at the far plane, for the media vertex shader. */
	FRHIVertexBuffer* GetFarQuad()
	{
		static TGlobalRHIRef<FVertexBufferRHIRef> Quad(
		    []
		    {
			    const FMediaElementVertex Vertices[4] = {{FVector4(-1, 1, 0, 1), FVector2D(0, 0)},
			                                             {FVector4(1, 1, 0, 1), FVector2D(1, 0)},
			                                             {FVector4(-1, -1, 0, 1), FVector2D(0, 1)},
			                                             {FVector4(1, -1, 0, 1), FVector2D(1, 1)}};
			    FRHIResourceCreateInfo CreateInfo(TEXT("ViewClearQuad"));
			    FVertexBufferRHIRef Buffer =
			        RHICreateVertexBuffer(sizeof(Vertices), BUF_Static, ERHIAccess::VertexOrIndexBuffer, CreateInfo);
			    std::memcpy(RHILockVertexBuffer(Buffer, 0, sizeof(Vertices), RLM_WriteOnly), Vertices,
			                sizeof(Vertices));
			    RHIUnlockVertexBuffer(Buffer);
			    return Buffer;
		    });
		return Quad.GetRHI();
	}

	/** An sRGB-encoded colour as the shaders write it into the target: the bytes themselves, over 255. */
	FLinearColor EncodedColor(const FColor& Color)
	{
		return FLinearColor(float(Color.R) / 255.0f, float(Color.G) / 255.0f, float(Color.B) / 255.0f, 1.0f);
	}

	FSimpleViewParameters MakeViewParameters(const FViewFamilyRenderInfo& Family, const FViewRenderInfo& View,
	                                         const FSceneSnapshot* Snapshot)
	{
		FSimpleViewParameters Parameters;
		Parameters.WorldToClip = View.ViewProjectionMatrix.GetTransposed();
		Parameters.ViewOrigin = FVector4(View.ViewOrigin.X, View.ViewOrigin.Y, View.ViewOrigin.Z, 1.0f);
		Parameters.LightDirection = FVector4(LightDirection.X, LightDirection.Y, LightDirection.Z,
		                                     Family.bDirectionalLights ? DirectionalIntensity : 0.0f);
		Parameters.AmbientLight = FVector4(AmbientIntensity, 0, 0, 0);
		Parameters.FogInscattering = FLinearColor(0, 0, 0, 0);
		if (Family.bFog && Snapshot && Snapshot->Fog.IsSet())
		{
			const FFogSnapshot& Fog = Snapshot->Fog.GetValue();
			FLinearColor Inscattering = EncodedColor(Fog.InscatteringColor.ToFColor(true));
			Inscattering.A = FMath::Clamp(Fog.MaxOpacity, 0.0f, 1.0f);
			Parameters.FogInscattering = Inscattering;
			Parameters.FogParameters = FVector4(Fog.Density / 1000.0f, Fog.HeightFalloff / 1000.0f, Fog.Height,
			                                    FMath::Max(Fog.StartDistance, 0.0f));
		}
		return Parameters;
	}

	FSimplePrimitiveParameters MakePrimitiveParameters(const FViewFamilyRenderInfo& Family,
	                                                   const FPrimitiveSnapshot& Primitive)
	{
		FSimplePrimitiveParameters Parameters;
		const FMatrix LocalToWorld = FScaleMatrix(Primitive.Extent) * Primitive.LocalToWorld;
		// A flat shape's zero extent would make the normal matrix singular; normals only need its direction.
		const FVector NormalScale(Primitive.Extent.X != 0 ? Primitive.Extent.X : 1.0f,
		                          Primitive.Extent.Y != 0 ? Primitive.Extent.Y : 1.0f,
		                          Primitive.Extent.Z != 0 ? Primitive.Extent.Z : 1.0f);
		const FMatrix NormalToWorld = (FScaleMatrix(NormalScale) * Primitive.LocalToWorld).Inverse().GetTransposed();
		Parameters.LocalToWorld = LocalToWorld.GetTransposed();
		Parameters.NormalToWorld = NormalToWorld.GetTransposed();
		Parameters.Color = EncodedColor(Primitive.Color);
		Parameters.Unlit = (!Family.bLighting || Primitive.Lighting == EPrimitiveLighting::Unlit) ? 1.0f : 0.0f;
		return Parameters;
	}

	void SetViewRect(FRHICommandList& RHICmdList, const FIntRect& Rect)
	{
		RHICmdList.SetViewport(float(Rect.Min.X), float(Rect.Min.Y), 0.0f, float(Rect.Max.X), float(Rect.Max.Y), 1.0f);
		RHICmdList.SetScissorRect(true, uint32(Rect.Min.X), uint32(Rect.Min.Y), uint32(Rect.Max.X), uint32(Rect.Max.Y));
	}

	void ClearView(FRHICommandListImmediate& RHICmdList, const FIntRect& Rect)
	{
		FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
		TShaderMapRef<FMediaShadersVS> VertexShader(ShaderMap);
		TShaderMapRef<FViewClearPS> PixelShader(ShaderMap);
		FGraphicsPipelineStateInitializer PipelineState;
		PipelineState.BoundShaderState.VertexDeclarationRHI = GMediaVertexDeclaration.VertexDeclarationRHI;
		PipelineState.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
		PipelineState.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
		PipelineState.BlendState = TStaticBlendState<>::GetRHI();
		PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
		PipelineState.DepthStencilState = TStaticDepthStencilState<true, CF_Always>::GetRHI();
		PipelineState.PrimitiveType = PT_TriangleStrip;
		SetGraphicsPipelineState(RHICmdList, PipelineState);
		SetViewRect(RHICmdList, Rect);
		RHICmdList.SetStreamSource(0, GetFarQuad(), 0);
		RHICmdList.DrawPrimitive(0, 2, 1);
	}

	void DrawPrimitives(FRHICommandListImmediate& RHICmdList, const FViewFamilyRenderInfo& Family,
	                    const FViewRenderInfo& View, const FSceneSnapshot& Snapshot)
	{
		FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
		TShaderMapRef<FSimpleBasePassVS> VertexShader(ShaderMap);
		TShaderMapRef<FSimpleBasePassPS> PixelShader(ShaderMap);
		const FPrimitiveMeshBuffers& Meshes = FPrimitiveMeshBuffers::Get();
		FGraphicsPipelineStateInitializer PipelineState;
		PipelineState.BoundShaderState.VertexDeclarationRHI = Meshes.GetVertexDeclaration();
		PipelineState.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
		PipelineState.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
		PipelineState.BlendState = TStaticBlendState<>::GetRHI();
		PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
		PipelineState.DepthStencilState = TStaticDepthStencilState<true, CF_DepthNear>::GetRHI();
		PipelineState.PrimitiveType = PT_TriangleList;
		SetGraphicsPipelineState(RHICmdList, PipelineState);
		SetViewRect(RHICmdList, View.ViewRect);

		const TUniformBufferRef<FSimpleViewParameters> ViewBuffer =
		    TUniformBufferRef<FSimpleViewParameters>::CreateUniformBufferImmediate(
		        MakeViewParameters(Family, View, &Snapshot), UniformBuffer_SingleFrame);
		SetUniformBufferParameter(RHICmdList, VertexShader.GetVertexShader(),
		                          VertexShader->GetUniformBufferParameter<FSimpleViewParameters>(), ViewBuffer);
		SetUniformBufferParameter(RHICmdList, PixelShader.GetPixelShader(),
		                          PixelShader->GetUniformBufferParameter<FSimpleViewParameters>(), ViewBuffer);
		for (const FPrimitiveSnapshot& Primitive : Snapshot.Primitives)
		{
			if (!Primitive.IsShownInView(View.HiddenPrimitives, View.ShowOnlyPrimitives))
			{
				continue;
			}
			const TUniformBufferRef<FSimplePrimitiveParameters> PrimitiveBuffer =
			    TUniformBufferRef<FSimplePrimitiveParameters>::CreateUniformBufferImmediate(
			        MakePrimitiveParameters(Family, Primitive), UniformBuffer_SingleDraw);
			SetUniformBufferParameter(RHICmdList, VertexShader.GetVertexShader(),
			                          VertexShader->GetUniformBufferParameter<FSimplePrimitiveParameters>(),
			                          PrimitiveBuffer);
			SetUniformBufferParameter(RHICmdList, PixelShader.GetPixelShader(),
			                          PixelShader->GetUniformBufferParameter<FSimplePrimitiveParameters>(),
			                          PrimitiveBuffer);
			const FPrimitiveMeshBuffer& Mesh = Meshes.GetMesh(Primitive.Shape);
			RHICmdList.SetStreamSource(0, Mesh.VertexBuffer, 0);
			RHICmdList.DrawPrimitive(0, Mesh.NumTriangles, 1);
		}
	}
} // namespace

FViewFamilyRenderInfo::FViewFamilyRenderInfo(const FSceneViewFamily& Family)
    : Target(Family.RenderTarget ? Family.RenderTarget->GetRenderTargetTexture() : FTexture2DRHIRef()),
      Scene(Family.Scene ? Family.Scene->AsShared() : TSharedPtr<FSceneInterface, ESPMode::ThreadSafe>()),
      bRendering(Family.EngineShowFlags.Rendering != 0), bLighting(Family.EngineShowFlags.Lighting != 0),
      bDirectionalLights(Family.EngineShowFlags.DirectionalLights != 0), bFog(Family.EngineShowFlags.Fog != 0)
{
	const FIntRect TargetRect(FIntPoint(0, 0), Target.IsValid() ? Target->GetSizeXY() : FIntPoint(0, 0));
	for (const FSceneView* View : Family.Views)
	{
		FViewRenderInfo& Info = Views.AddDefaulted_GetRef();
		// A view draws only inside the target.
		Info.ViewRect = FIntRect(FIntPoint(FMath::Max(View->UnscaledViewRect.Min.X, TargetRect.Min.X),
		                                   FMath::Max(View->UnscaledViewRect.Min.Y, TargetRect.Min.Y)),
		                         FIntPoint(FMath::Min(View->UnscaledViewRect.Max.X, TargetRect.Max.X),
		                                   FMath::Min(View->UnscaledViewRect.Max.Y, TargetRect.Max.Y)));
		Info.ViewOrigin = View->ViewMatrices.GetViewOrigin();
		Info.ViewProjectionMatrix = View->ViewMatrices.GetViewProjectionMatrix();
		Info.HiddenPrimitives = View->HiddenPrimitives;
		Info.ShowOnlyPrimitives = View->ShowOnlyPrimitives;
	}
}

void RenderViewFamily_RenderThread(FRHICommandListImmediate& RHICmdList, const FViewFamilyRenderInfo& Family)
{
	check(IsInRenderingThread());
	if (!Family.Target.IsValid() || !Family.bRendering)
	{
		return;
	}
	TSharedPtr<const FSceneSnapshot, ESPMode::ThreadSafe> Snapshot;
	if (Family.Scene.IsValid())
	{
		Snapshot = Family.Scene->GetRenderSnapshot();
	}
	RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Family.Target, ERenderTargetActions::Load_Store,
	                                              GetDepthTarget(Family.Target->GetSizeXY()),
	                                              EDepthStencilTargetActions::ClearDepthStencil_StoreDepthStencil),
	                           TEXT("SceneRendering"));
	for (const FViewRenderInfo& View : Family.Views)
	{
		if (View.ViewRect.Width() <= 0 || View.ViewRect.Height() <= 0)
		{
			continue;
		}
		ClearView(RHICmdList, View.ViewRect);
		if (Snapshot.IsValid())
		{
			DrawPrimitives(RHICmdList, Family, View, *Snapshot);
		}
	}
	RHICmdList.EndRenderPass();
	RHICmdList.SubmitCommandsHint();
}
