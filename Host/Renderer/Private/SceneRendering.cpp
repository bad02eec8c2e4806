/*
 * Draws a view family on the rendering thread from a copy of its settings. The
 * FViewFamilyRenderInfo constructor gathers the flags, clipped rectangles and matrices, and
 * RenderViewFamily_RenderThread later draws from them in up to two render passes. The first clears
 * each visible view and draws the scene primitives, either straight into the target or into an
 * intermediate scene colour texture. The second applies the tone curve, if enabled, and draws the
 * after-tonemapping primitives over the result. Both passes share one depth buffer, and the cached
 * textures are remade when the target's size or, for colour, format changes.
 */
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
	// This and the ambient part add up to 1.0.
	constexpr float DirectionalIntensity = 0.65f;
	constexpr float AmbientIntensity = 0.35f;
	/** How far the tone curve pushes colours away from mid grey (see FToneCurveParameters). */
	constexpr float ToneCurveContrast = 0.6f;

	/** The depth buffer of the last target size drawn (rendering thread; released by RHIExit). */
	class FDepthTarget final : public FGlobalRHIResource
	{
	public:
		FRHITexture2D* Get(FIntPoint Size)
		{
			std::lock_guard<std::mutex> Guard(Lock);
			// One texture is cached, so drawing targets of different sizes in turn recreates it at
			// every change. The member keeps ownership: the returned pointer is meant for the
			// family being drawn and must not be held across a later Get with another size or a
			// ReleaseRHI.
			if (!Depth.IsValid() || Depth->GetSizeXY() != Size)
			{
				// The clear value is fixed at creation. It has to be the far depth, since the
				// first render pass clears to it and the depth tests accept what is nearer.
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

	/** The scene colour texture the views are drawn into before post-processing, of the last target size and format
	 * post-processed (rendering thread; released by RHIExit). */
	class FSceneColorTarget final : public FGlobalRHIResource
	{
	public:
		FRHITexture2D* Get(FIntPoint Size, EPixelFormat Format)
		{
			std::lock_guard<std::mutex> Guard(Lock);
			// The format is compared as well, because two targets of equal size can still differ
			// in it.
			if (!Color.IsValid() || Color->GetSizeXY() != Size || Color->GetFormat() != Format)
			{
				FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
				// Needs both uses: the first pass renders into the texture and the tone curve then
				// reads it in a shader.
				const ETextureCreateFlags Flags = TexCreate_RenderTargetable | TexCreate_ShaderResource;
				Color = RHICreateTexture2D(uint32(Size.X), uint32(Size.Y), uint8(Format), 1, 1, Flags,
				                           RHIGetDefaultResourceState(Flags, false), CreateInfo);
			}
			return Color;
		}

		virtual void ReleaseRHI() override
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Color.SafeRelease();
		}

	private:
		std::mutex Lock;
		FTexture2DRHIRef Color;
	};

	FRHITexture2D* GetSceneColorTarget(FIntPoint Size, EPixelFormat Format)
	{
		static FSceneColorTarget SceneColor;
		return SceneColor.Get(Size, Format);
	}

	/** A quad over the whole viewport at the far plane, for the media vertex shader. */
	FRHIVertexBuffer* GetFarQuad()
	{
		static TGlobalRHIRef<FVertexBufferRHIRef> Quad(
		    []
		    {
			    // Corners run top left, top right, bottom left, bottom right, the order a triangle
			    // strip needs: vertices 0 1 2 and 1 2 3 cover the viewport. Depth 0 is the far
			    // plane because depth is reversed, with near at 1.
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
		// No conversion to linear takes place: a byte of 51 becomes 0.2. The colour's own alpha is
		// dropped in favour of 1, and callers that need an opacity or a fog limit overwrite it
		// afterwards.
		return FLinearColor(float(Color.R) / 255.0f, float(Color.G) / 255.0f, float(Color.B) / 255.0f, 1.0f);
	}

	/** The stages a view's primitives are drawn in. */
	enum class EDrawStage
	{
		/** Into the scene colour, fogged: opaque primitives, then translucent ones. */
		Scene,
		/** Over the post-processed image, without fog: the after-tonemapping primitives. */
		AfterTonemapping
	};

	FSimpleViewParameters MakeViewParameters(const FViewFamilyRenderInfo& Family, const FViewRenderInfo& View,
	                                         const FSceneSnapshot& Snapshot, EDrawStage Stage)
	{
		FSimpleViewParameters Parameters;
		// Transposed for upload, as are both matrices in MakePrimitiveParameters. The shaders must
		// read all of them in the same convention, so a change to one has to be made to the
		// others.
		Parameters.WorldToClip = View.ViewProjectionMatrix.GetTransposed();
		Parameters.ViewOrigin = FVector4(View.ViewOrigin.X, View.ViewOrigin.Y, View.ViewOrigin.Z, 1.0f);
		// The fourth component carries the light's strength: 0.65, or 0 when direct light is
		// switched off, which leaves the ambient part alone.
		Parameters.LightDirection = FVector4(LightDirection.X, LightDirection.Y, LightDirection.Z,
		                                     Family.bDirectLight ? DirectionalIntensity : 0.0f);
		Parameters.AmbientLight = FVector4(AmbientIntensity, 0, 0, 0);
		// Alpha holds the fog's greatest opacity, so zero means no fog whenever the branch below
		// is skipped: in the after-tonemapping stage, with the fog flag off, or in a scene without
		// fog.
		Parameters.FogInscattering = FLinearColor(0, 0, 0, 0);
		if (Stage == EDrawStage::Scene && Family.bFog && Snapshot.Fog.IsSet())
		{
			const FFogSnapshot& Fog = Snapshot.Fog.GetValue();
			// The linear fog colour is first encoded to sRGB bytes, so that it is in the same
			// encoded space as the primitive colours it is mixed with.
			FLinearColor Inscattering = EncodedColor(Fog.InscatteringColor.ToFColor(true));
			Inscattering.A = FMath::Clamp(Fog.MaxOpacity, 0.0f, 1.0f);
			Parameters.FogInscattering = Inscattering;
			// Density and falloff are scaled down by 1000, so a density of 20 is passed as 0.02.
			// Height stays unscaled, and a negative start distance counts as 0.
			Parameters.FogParameters = FVector4(Fog.Density / 1000.0f, Fog.HeightFalloff / 1000.0f, Fog.Height,
			                                    FMath::Max(Fog.StartDistance, 0.0f));
		}
		return Parameters;
	}

	FSimplePrimitiveParameters MakePrimitiveParameters(const FViewFamilyRenderInfo& Family,
	                                                   const FPrimitiveSnapshot& Primitive)
	{
		FSimplePrimitiveParameters Parameters;
		// With row vectors the left matrix applies first, so the unit mesh is stretched to its
		// extent in local space and then placed in the world. With an extent of (50, 20, 10), the
		// box corner (1, 1, 1) becomes (50, 20, 10) before LocalToWorld acts on it.
		const FMatrix LocalToWorld = FScaleMatrix(Primitive.Extent) * Primitive.LocalToWorld;
		// A flat shape's zero extent would make the normal matrix singular; normals only need its direction.
		const FVector NormalScale(Primitive.Extent.X != 0 ? Primitive.Extent.X : 1.0f,
		                          Primitive.Extent.Y != 0 ? Primitive.Extent.Y : 1.0f,
		                          Primitive.Extent.Z != 0 ? Primitive.Extent.Z : 1.0f);
		// The inverse transpose keeps normals perpendicular to surfaces under uneven scaling,
		// where the plain matrix would tilt them. It also changes their length: an extent of 2
		// along X halves a normal's X component if LocalToWorld does not scale.
		const FMatrix NormalToWorld = (FScaleMatrix(NormalScale) * Primitive.LocalToWorld).Inverse().GetTransposed();
		Parameters.LocalToWorld = LocalToWorld.GetTransposed();
		Parameters.NormalToWorld = NormalToWorld.GetTransposed();
		Parameters.Color = EncodedColor(Primitive.Color);
		// Overwrites the alpha of 1 that EncodedColor set. This is the alpha the translucent blend
		// state weighs by; an opaque primitive's Opacity is ignored.
		Parameters.Color.A = Primitive.bTranslucent ? Primitive.Opacity : 1.0f;
		// Turning lighting off for the family makes every primitive unlit, whatever its own
		// setting.
		Parameters.Unlit = (!Family.bLighting || Primitive.Lighting == EPrimitiveLighting::Unlit) ? 1.0f : 0.0f;
		// Behind a translucent closed shape's front lies its own back, which would be blended twice; a plane has none.
		Parameters.BackFaces = (Primitive.bTranslucent && Primitive.Shape != EPrimitiveShape::Plane) ? 0.0f : 1.0f;
		return Parameters;
	}

	void SetViewRect(FRHICommandList& RHICmdList, const FIntRect& Rect)
	{
		// The viewport maps the view onto its rectangle and the scissor cuts off anything beyond
		// it. The unsigned casts rely on the constructor having clipped the rectangle to the
		// target, so that Min is not negative, and on HasVisibleRect having rejected empty ones.
		RHICmdList.SetViewport(float(Rect.Min.X), float(Rect.Min.Y), 0.0f, float(Rect.Max.X), float(Rect.Max.Y), 1.0f);
		RHICmdList.SetScissorRect(true, uint32(Rect.Min.X), uint32(Rect.Min.Y), uint32(Rect.Max.X), uint32(Rect.Max.Y));
	}

	/** Draws the quad over the view's rectangle with the media vertex shader and PixelShader, without depth. */
	template <typename TPixelShader>
	void DrawViewQuad(FRHICommandListImmediate& RHICmdList, const FIntRect& Rect, const TPixelShader& PixelShader,
	                  bool bClearDepth)
	{
		TShaderMapRef<FMediaShadersVS> VertexShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		FGraphicsPipelineStateInitializer PipelineState;
		PipelineState.BoundShaderState.VertexDeclarationRHI = GMediaVertexDeclaration.VertexDeclarationRHI;
		PipelineState.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
		PipelineState.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
		PipelineState.BlendState = TStaticBlendState<>::GetRHI();
		PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
		// Both variants ignore the depth already there. With bClearDepth the quad also writes its
		// far depth over the rectangle; without it the scene's depth stays intact for the
		// after-tonemapping primitives to be tested against.
		PipelineState.DepthStencilState = bClearDepth ? TStaticDepthStencilState<true, CF_Always>::GetRHI()
		                                              : TStaticDepthStencilState<false, CF_Always>::GetRHI();
		PipelineState.PrimitiveType = PT_TriangleStrip;
		SetGraphicsPipelineState(RHICmdList, PipelineState);
		SetViewRect(RHICmdList, Rect);
		// The draw call is left to the caller. Uniform buffers must be bound between this function
		// and the draw, because setting the pipeline forgets earlier bindings.
		RHICmdList.SetStreamSource(0, GetFarQuad(), 0);
	}

	// Clears by drawing, so the effect is confined to the view's rectangle and the rest of the
	// target keeps its contents. Depth is reset too, although the pass has already cleared it:
	// where views overlap, an earlier view's depth would otherwise hide parts of a later one.
	void ClearView(FRHICommandListImmediate& RHICmdList, const FIntRect& Rect)
	{
		TShaderMapRef<FViewClearPS> PixelShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		DrawViewQuad(RHICmdList, Rect, PixelShader, true);
		// Two strip triangles use exactly the four vertices of the far quad.
		RHICmdList.DrawPrimitive(0, 2, 1);
	}

	// Must run inside a render pass that does not target SceneColor, after that texture has been
	// moved to the shader-readable state. The quad replaces the pixels of the view, so whatever
	// belongs on top has to be drawn later.
	void DrawToneCurve(FRHICommandListImmediate& RHICmdList, const FIntRect& Rect, FRHITexture2D* SceneColor)
	{
		TShaderMapRef<FToneCurvePS> PixelShader(GetGlobalShaderMap(GMaxRHIFeatureLevel));
		DrawViewQuad(RHICmdList, Rect, PixelShader, false);
		FToneCurveParameters Parameters;
		Parameters.Contrast = ToneCurveContrast;
		Parameters.SceneColor = SceneColor;
		SetUniformBufferParameter(RHICmdList, PixelShader.GetPixelShader(),
		                          PixelShader->GetUniformBufferParameter<FToneCurveParameters>(),
		                          TUniformBufferRef<FToneCurveParameters>::CreateUniformBufferImmediate(
		                              Parameters, UniformBuffer_SingleDraw));
		RHICmdList.DrawPrimitive(0, 2, 1);
	}

	/** Whether the family draws the primitive in that stage of the view (show flags, lists and visibility). */
	bool IsDrawn(const FViewFamilyRenderInfo& Family, const FViewRenderInfo& View, const FPrimitiveSnapshot& Primitive,
	             EDrawStage Stage)
	{
		// Every host primitive is a shape, which the host draws as a static mesh.
		return Family.bStaticMeshes && Primitive.bAfterTonemapping == (Stage == EDrawStage::AfterTonemapping) &&
		       (!Primitive.bTranslucent || Family.bTranslucency) &&
		       Primitive.IsShownInView(View.HiddenPrimitives, View.ShowOnlyPrimitives, Family.bEditorView);
	}

	/** The primitives of a stage in drawing order: the opaque ones in scene order, then the translucent ones from the
	 * farthest to the nearest (by the distance of their origin from the view's). */
	TArray<const FPrimitiveSnapshot*> CollectStage(const FViewFamilyRenderInfo& Family, const FViewRenderInfo& View,
	                                               const FSceneSnapshot& Snapshot, EDrawStage Stage)
	{
		// The lists hold pointers into the snapshot's array, so the result may be used only while
		// the snapshot is alive and unchanged.
		TArray<const FPrimitiveSnapshot*> Opaque;
		TArray<const FPrimitiveSnapshot*> Translucent;
		for (const FPrimitiveSnapshot& Primitive : Snapshot.Primitives)
		{
			if (IsDrawn(Family, View, Primitive, Stage))
			{
				(Primitive.bTranslucent ? Translucent : Opaque).Add(&Primitive);
			}
		}
		const FVector Origin = View.ViewOrigin;
		// TArray sorting hands the predicate the pointed-to objects, hence the reference
		// parameters. Squared distances order the same as real ones: at 300 and 100 units, 90000 >
		// 10000 puts the farther one first. Being stable, the sort leaves primitives at equal
		// distance in scene order, so their blending does not flicker between frames.
		Translucent.StableSort(
		    [Origin](const FPrimitiveSnapshot& A, const FPrimitiveSnapshot& B)
		    {
			    return FVector::DistSquared(A.LocalToWorld.GetOrigin(), Origin) >
			           FVector::DistSquared(B.LocalToWorld.GetOrigin(), Origin);
		    });
		// Translucent primitives must follow all opaque ones: they blend with the colour already
		// drawn and rely on the opaque depth to be hidden.
		Opaque.Append(Translucent);
		return Opaque;
	}

	void DrawPrimitives(FRHICommandListImmediate& RHICmdList, const FViewFamilyRenderInfo& Family,
	                    const FViewRenderInfo& View, const FSceneSnapshot& Snapshot, EDrawStage Stage)
	{
		const TArray<const FPrimitiveSnapshot*> Primitives = CollectStage(Family, View, Snapshot, Stage);
		if (Primitives.Num() == 0)
		{
			// Leaves before any pipeline, mesh or uniform buffer is requested.
			return;
		}
		FGlobalShaderMap* ShaderMap = GetGlobalShaderMap(GMaxRHIFeatureLevel);
		TShaderMapRef<FSimpleBasePassVS> VertexShader(ShaderMap);
		TShaderMapRef<FSimpleBasePassPS> PixelShader(ShaderMap);
		const FPrimitiveMeshBuffers& Meshes = FPrimitiveMeshBuffers::Get();
		const TUniformBufferRef<FSimpleViewParameters> ViewBuffer =
		    TUniformBufferRef<FSimpleViewParameters>::CreateUniformBufferImmediate(
		        MakeViewParameters(Family, View, Snapshot, Stage), UniformBuffer_SingleFrame);
		// Unset until the first primitive, which forces a pipeline then. As CollectStage puts all
		// opaque primitives before the translucent ones, the pipeline is set at most twice per
		// call.
		TOptional<bool> bPipelineTranslucent;
		for (const FPrimitiveSnapshot* Primitive : Primitives)
		{
			if (!bPipelineTranslucent.IsSet() || bPipelineTranslucent.GetValue() != Primitive->bTranslucent)
			{
				// Translucent primitives blend by their opacity and are depth tested without writing depth.
				FGraphicsPipelineStateInitializer PipelineState;
				PipelineState.BoundShaderState.VertexDeclarationRHI = Meshes.GetVertexDeclaration();
				PipelineState.BoundShaderState.VertexShaderRHI = VertexShader.GetVertexShader();
				PipelineState.BoundShaderState.PixelShaderRHI = PixelShader.GetPixelShader();
				// Translucent colour is source * alpha + target * (1 - alpha), so an opacity of
				// 0.25 takes a quarter of the primitive and three quarters of what lies behind.
				// The alpha factors zero and one leave the target's alpha as it was. Opaque
				// primitives overwrite.
				PipelineState.BlendState =
				    Primitive->bTranslucent ? TStaticBlendState<CW_RGBA, BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha,
				                                                BO_Add, BF_Zero, BF_One>::GetRHI()
				                            : TStaticBlendState<>::GetRHI();
				PipelineState.RasterizerState = TStaticRasterizerState<>::GetRHI();
				// Not writing depth lets a translucent primitive blend over another without
				// cutting it off, which is why the back-to-front order matters.
				PipelineState.DepthStencilState = Primitive->bTranslucent
				                                      ? TStaticDepthStencilState<false, CF_DepthNear>::GetRHI()
				                                      : TStaticDepthStencilState<true, CF_DepthNear>::GetRHI();
				PipelineState.PrimitiveType = PT_TriangleList;
				SetGraphicsPipelineState(RHICmdList, PipelineState);
				// Set along with each pipeline, so the view's rectangle is in force for every draw
				// that follows.
				SetViewRect(RHICmdList, View.ViewRect);
				// A new pipeline forgets the bound uniform buffers.
				SetUniformBufferParameter(RHICmdList, VertexShader.GetVertexShader(),
				                          VertexShader->GetUniformBufferParameter<FSimpleViewParameters>(), ViewBuffer);
				SetUniformBufferParameter(RHICmdList, PixelShader.GetPixelShader(),
				                          PixelShader->GetUniformBufferParameter<FSimpleViewParameters>(), ViewBuffer);
				bPipelineTranslucent = Primitive->bTranslucent;
			}
			const TUniformBufferRef<FSimplePrimitiveParameters> PrimitiveBuffer =
			    TUniformBufferRef<FSimplePrimitiveParameters>::CreateUniformBufferImmediate(
			        MakePrimitiveParameters(Family, *Primitive), UniformBuffer_SingleDraw);
			// Bound for every primitive, unlike the view's buffer, which stays bound until the
			// pipeline changes. A shader that does not use the structure is skipped by the helper.
			SetUniformBufferParameter(RHICmdList, VertexShader.GetVertexShader(),
			                          VertexShader->GetUniformBufferParameter<FSimplePrimitiveParameters>(),
			                          PrimitiveBuffer);
			SetUniformBufferParameter(RHICmdList, PixelShader.GetPixelShader(),
			                          PixelShader->GetUniformBufferParameter<FSimplePrimitiveParameters>(),
			                          PrimitiveBuffer);
			const FPrimitiveMeshBuffer& Mesh = Meshes.GetMesh(Primitive->Shape);
			RHICmdList.SetStreamSource(0, Mesh.VertexBuffer, 0);
			RHICmdList.DrawPrimitive(0, Mesh.NumTriangles, 1);
		}
	}

	// Clipping can leave Max below Min, so the test is for positive sizes rather than non-zero
	// ones. A view from X 900 to 1000 on a target 800 wide is clipped to Min 900 and Max 800, a
	// width of -100.
	bool HasVisibleRect(const FViewRenderInfo& View)
	{
		return View.ViewRect.Width() > 0 && View.ViewRect.Height() > 0;
	}
} // namespace

// Copies what drawing needs out of the family while the game thread still holds it, so the render
// command does not read the family or its views later. The target and the scene are held by
// counted references, which keep them alive until the command has run. A missing target or scene
// leaves an empty reference that the rendering function checks for.
FViewFamilyRenderInfo::FViewFamilyRenderInfo(const FSceneViewFamily& Family)
    : Target(Family.RenderTarget ? Family.RenderTarget->GetRenderTargetTexture() : FTexture2DRHIRef()),
      Scene(Family.Scene ? Family.Scene->AsShared() : TSharedPtr<FSceneInterface, ESPMode::ThreadSafe>())
{
	const FEngineShowFlags& Flags = Family.EngineShowFlags;
	bRendering = Flags.Rendering != 0;
	bLighting = Flags.Lighting != 0;
	// Both flags are needed, since the only direct light here is a directional one.
	bDirectLight = Flags.DirectLighting != 0 && Flags.DirectionalLights != 0;
	bFog = Flags.Fog != 0;
	bStaticMeshes = Flags.StaticMeshes != 0;
	bTranslucency = Flags.Translucency != 0;
	// Any one of the three flags switches the curve off, and with it the intermediate scene colour
	// texture.
	bToneCurve = Flags.PostProcessing != 0 && Flags.Tonemapper != 0 && Flags.ToneCurve != 0;
	bEditorView = Flags.Editor != 0;
	// Without a target the rectangle is empty, so every view is clipped to nothing.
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
		// Leaves the target as it was, without even clearing it.
		return;
	}
	TSharedPtr<const FSceneSnapshot, ESPMode::ThreadSafe> Snapshot;
	if (Family.Scene.IsValid())
	{
		// Fetched once and held to the end, so all views and both passes draw the same state of
		// the scene. The pointers collected by CollectStage depend on it staying alive.
		Snapshot = Family.Scene->GetRenderSnapshot();
	}
	const FIntPoint Size = Family.Target->GetSizeXY();
	FRHITexture2D* Depth = GetDepthTarget(Size);
	// With the tone curve the scene is drawn into a scene colour texture that the post-processing reads; without
	// it, straight into the target.
	FRHITexture2D* SceneColor =
	    Family.bToneCurve ? GetSceneColorTarget(Size, Family.Target->GetFormat()) : Family.Target.GetReference();

	// Colour is loaded rather than cleared, to keep the pixels outside the views when drawing
	// straight into the target. Depth is cleared as a whole and stored, because the second pass
	// loads it again.
	RHICmdList.BeginRenderPass(FRHIRenderPassInfo(SceneColor, ERenderTargetActions::Load_Store, Depth,
	                                              EDepthStencilTargetActions::ClearDepthStencil_StoreDepthStencil),
	                           TEXT("SceneRendering"));
	for (const FViewRenderInfo& View : Family.Views)
	{
		if (HasVisibleRect(View))
		{
			ClearView(RHICmdList, View.ViewRect);
			// Without a snapshot the views are still cleared, so they show the background instead
			// of old contents.
			if (Snapshot.IsValid())
			{
				DrawPrimitives(RHICmdList, Family, View, *Snapshot, EDrawStage::Scene);
			}
		}
	}
	RHICmdList.EndRenderPass();

	// Looks at the flag alone, not at visibility or show flags, so the second pass may be opened
	// and draw nothing. The exact selection is made by CollectStage for each view.
	const bool bAfterTonemapping =
	    Snapshot.IsValid() && Snapshot->Primitives.ContainsByPredicate([](const FPrimitiveSnapshot& Primitive)
	                                                                   { return Primitive.bAfterTonemapping; });
	if (!Family.bToneCurve && !bAfterTonemapping)
	{
		RHICmdList.SubmitCommandsHint();
		return;
	}
	if (Family.bToneCurve)
	{
		// The texture was just rendered to and must become readable before the tone curve samples
		// it. This has to happen between the two passes, not inside one.
		RHICmdList.Transition(FRHITransitionInfo(SceneColor, ERHIAccess::RTV, ERHIAccess::SRVGraphics));
	}
	// Loading the depth lets the scene's opaque primitives still hide after-tonemapping ones.
	// Without the tone curve the loaded colour is the scene itself, drawn into the target by the
	// first pass.
	RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Family.Target, ERenderTargetActions::Load_Store, Depth,
	                                              EDepthStencilTargetActions::LoadDepthStencil_StoreDepthStencil),
	                           TEXT("PostProcessing"));
	for (const FViewRenderInfo& View : Family.Views)
	{
		if (HasVisibleRect(View))
		{
			if (Family.bToneCurve)
			{
				// Comes before the primitives, since the quad would otherwise paint over them.
				DrawToneCurve(RHICmdList, View.ViewRect, SceneColor);
			}
			if (Snapshot.IsValid())
			{
				DrawPrimitives(RHICmdList, Family, View, *Snapshot, EDrawStage::AfterTonemapping);
			}
		}
	}
	RHICmdList.EndRenderPass();
	if (Family.bToneCurve)
	{
		// The texture is cached and reused, and the next family renders into it again, so it goes
		// back to the render target state that the first transition expects.
		RHICmdList.Transition(FRHITransitionInfo(SceneColor, ERHIAccess::SRVGraphics, ERHIAccess::RTV));
	}
	RHICmdList.SubmitCommandsHint();
}
