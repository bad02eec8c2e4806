// Stands in for the engine's render targets and viewports (UnrealClient.h): something a view family draws into, with
// the RHI texture that holds its pixels, and the game window's viewport, which its client draws once a frame.
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

class FCanvas;
class FViewport;

/** A surface a view family renders to. */
class RENDERER_API FRenderTarget
{
public:
	virtual ~FRenderTarget() = default;

	/** The texture the views are drawn into; null when there is none yet. */
	virtual const FTexture2DRHIRef& GetRenderTargetTexture() const = 0;
	/** The size of the surface in pixels. */
	virtual FIntPoint GetSizeXY() const = 0;
};

/** A render target that is an RHI texture. */
class RENDERER_API FTextureRenderTarget final : public FRenderTarget
{
public:
	explicit FTextureRenderTarget(FTexture2DRHIRef InTexture) : Texture(MoveTemp(InTexture)) {}

	virtual const FTexture2DRHIRef& GetRenderTargetTexture() const override { return Texture; }
	virtual FIntPoint GetSizeXY() const override { return Texture.IsValid() ? Texture->GetSizeXY() : FIntPoint(0, 0); }

private:
	FTexture2DRHIRef Texture;
};

/** What draws a viewport (game thread). */
class ENGINE_API FViewportClient
{
public:
	virtual ~FViewportClient() = default;

	/** Draws the viewport's frame; the canvas is the one on the viewport. */
	virtual void Draw(FViewport* Viewport, FCanvas* SceneCanvas) {}
};

/**
 * The game window's drawing surface (game thread). Headless, the window is its B8G8R8A8 texture, made through the RHI
 * at the first Draw (none without an RHI) and cleared to black then; what the client draws stays in it.
 */
class ENGINE_API FViewport : public FRenderTarget
{
public:
	FViewport(FViewportClient* InViewportClient, FIntPoint InSize);
	virtual ~FViewport() override;
	FViewport(const FViewport&) = delete;
	FViewport& operator=(const FViewport&) = delete;

	FViewportClient* GetClient() const { return ViewportClient; }

	virtual const FTexture2DRHIRef& GetRenderTargetTexture() const override { return Texture; }
	virtual FIntPoint GetSizeXY() const override { return Size; }

	/** One frame of the viewport: its client draws it on a canvas over it. */
	void Draw();

private:
	FViewportClient* ViewportClient;
	FIntPoint Size;
	FTexture2DRHIRef Texture;
};
