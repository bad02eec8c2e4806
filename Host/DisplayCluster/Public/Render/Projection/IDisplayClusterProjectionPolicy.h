// Stands in for nDisplay's projection policy interface: per viewport, the view and projection on the game thread and
// warp and blend on the rendering thread.
#pragma once

#include "CoreMinimal.h"

class UWorld;
class FRHICommandListImmediate;
class FRHITexture2D;

/**
 * A projection policy serves one viewport. Virtual operations in slot order: destructor,
 * StartScene, EndScene, HandleAddViewport, HandleRemoveViewport, CalculateView,
 * GetProjectionMatrix, IsWarpBlendSupported, ApplyWarpBlend_RenderThread.
 */
class IDisplayClusterProjectionPolicy
{
public:
	virtual ~IDisplayClusterProjectionPolicy() = default;

	/** The world starts playing (game thread). */
	virtual void StartScene(UWorld* World) = 0;
	/** The world stops playing (game thread). */
	virtual void EndScene() = 0;
	/** The policy's viewport was created with this size and number of views (game thread). */
	virtual bool HandleAddViewport(const FIntPoint& ViewportSize, const uint32 ViewsAmount) = 0;
	/** The policy's viewport is going away (game thread). */
	virtual void HandleRemoveViewport() = 0;
	/** View location and rotation of one view, given the clip planes (game thread). */
	virtual bool CalculateView(const uint32 ViewIdx, FVector& InOutViewLocation, FRotator& InOutViewRotation,
	                           const FVector& ViewOffset, const float WorldToMeters, const float NCP,
	                           const float FCP) = 0;
	/** Projection matrix of one view (game thread). */
	virtual bool GetProjectionMatrix(const uint32 ViewIdx, FMatrix& OutPrjMatrix) = 0;
	/** Whether ApplyWarpBlend_RenderThread should be called. */
	virtual bool IsWarpBlendSupported() { return false; }
	/** Post-processes the rendered view in its region of the source texture (rendering thread). */
	virtual void ApplyWarpBlend_RenderThread(const uint32 ViewIdx, FRHICommandListImmediate& RHICmdList,
	                                         FRHITexture2D* SrcTexture, const FIntRect& ViewportRect)
	{
	}
};
