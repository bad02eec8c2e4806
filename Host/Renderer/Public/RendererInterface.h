// Stands in for the engine's renderer module interface: the game thread hands a view family to the renderer, which
// draws it on the rendering thread.
//
// What the renderer draws, pass by pass (Host/Renderer/README.md): each view's rectangle cleared to black, the
// scene's shapes as static meshes with a depth buffer (reversed Z) -- opaque ones, then translucent ones from the
// farthest -- unlit or lit by one fixed directional light and ambient light, with the height fog; then the tone curve;
// then the shapes drawn after tonemapping, without fog. The show flags that change the drawing are:
//   Rendering          off: the views are left as they are (nothing is drawn or cleared);
//   StaticMeshes       off: no shape is drawn (only the clear colour);
//   Lighting           off: every shape is drawn unlit, in its flat colour;
//   DirectLighting, DirectionalLights: either off, lit shapes get the ambient light only;
//   Fog                on: the scene's height fog is blended over each pixel by its distance and height;
//   Translucency       off: translucent shapes are not drawn;
//   PostProcessing, Tonemapper, ToneCurve: all on, the tone curve runs over the scene;
//   Editor             on: the editor's visibility (shapes hidden in game are drawn), else the game's.
// Every other flag, Game included (the host has no editor-only primitives it would hide), is carried with the family
// and draws nothing different.
#pragma once

#include "CoreMinimal.h"
#include "SceneView.h"

class FCanvas;

/** The renderer (game thread unless stated). */
class RENDERER_API IRendererModule
{
public:
	virtual ~IRendererModule() = default;

	/**
	 * Renders the family on the rendering thread, behind the render commands enqueued so far, from the last copy of
	 * the scene's world sent to it (the engine loop sends one after each world tick), so the image is of this frame's
	 * world even while the game thread moves on; the family and its views are copied, so the caller may release them
	 * on return.
	 * The canvas is what the engine draws on after the scene; the host draws nothing on it and accepts null.
	 */
	virtual void BeginRenderingViewFamily(FCanvas* Canvas, FSceneViewFamily* ViewFamily) = 0;
};

/** The renderer module. */
RENDERER_API IRendererModule& GetRendererModule();
