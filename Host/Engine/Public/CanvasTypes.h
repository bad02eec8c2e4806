// Stands in for the engine's canvas: the 2D drawing over a render target that follows the scene. The host draws no 2D
// items (on-screen text reaches tests through the viewport's widgets), so a canvas only names its target and world.
#pragma once

#include "CoreMinimal.h"

class FRenderTarget;
class UWorld;

/** The 2D layer of a frame over a render target (game thread). */
class ENGINE_API FCanvas
{
public:
	FCanvas(FRenderTarget* InRenderTarget, UWorld* InWorld) : RenderTarget(InRenderTarget), World(InWorld) {}

	FRenderTarget* GetRenderTarget() const { return RenderTarget; }
	UWorld* GetWorld() const { return World; }

private:
	FRenderTarget* RenderTarget;
	UWorld* World;
};
