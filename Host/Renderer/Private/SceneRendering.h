// The rendering thread's side of the renderer: a copy of a view family made on the game thread, and its drawing from
// the snapshot its scene holds when the drawing runs.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "RHIResources.h"
#include "SceneInterface.h"

class FRHICommandListImmediate;
class FSceneViewFamily;

/** What the renderer draws one view from. */
struct FViewRenderInfo
{
	FIntRect ViewRect;
	FVector ViewOrigin;
	FMatrix ViewProjectionMatrix;
	TSet<FPrimitiveComponentId> HiddenPrimitives;
	TOptional<TSet<FPrimitiveComponentId>> ShowOnlyPrimitives;
};

/** What the renderer draws one family from: no pointer into game-thread objects. */
struct FViewFamilyRenderInfo
{
	/** Copies the family (game thread); the target and scene are held for as long as the copy lives. */
	explicit FViewFamilyRenderInfo(const FSceneViewFamily& Family);

	FTexture2DRHIRef Target;
	TSharedPtr<FSceneInterface, ESPMode::ThreadSafe> Scene;
	/** The show flags that change what the renderer draws (see RendererInterface.h). */
	bool bRendering = true;
	bool bLighting = true;
	/** DirectLighting and DirectionalLights both on: lit shapes get the directional light. */
	bool bDirectLight = true;
	bool bFog = true;
	bool bStaticMeshes = true;
	bool bTranslucency = true;
	/** PostProcessing, Tonemapper and ToneCurve all on. */
	bool bToneCurve = true;
	/** The Editor flag: the editor's visibility instead of the game's. */
	bool bEditorView = false;
	TArray<FViewRenderInfo> Views;
};

/** Draws a family's views into its target (rendering thread). */
void RenderViewFamily_RenderThread(FRHICommandListImmediate& RHICmdList, const FViewFamilyRenderInfo& Family);
