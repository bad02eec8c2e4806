// Stands in for the engine's renderer module interface: the game thread hands a view family to the renderer, which
// draws it on the rendering thread.
//
// What the renderer draws: for each view, into its rectangle of the family's target, the scene's primitives that the
// view shows (hidden and show-only lists) as boxes, planes, spheres and cylinders with a depth buffer (reversed Z),
// unlit or lit by one fixed directional light and ambient light, on a black background. The show flags that change
// the drawing are:
//   Rendering          off: the views are left as they are (nothing is drawn or cleared);
//   Lighting           off: every primitive is drawn unlit, in its flat colour;
//   DirectionalLights  off: lit primitives get the ambient light only;
//   Fog                on: the scene's height fog is blended over each pixel by its distance and height.
// Every other flag is carried with the family and draws nothing different.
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
