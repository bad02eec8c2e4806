// Stands in for the engine's render target (FRenderTarget of UnrealClient.h): something a view family draws into,
// with the RHI texture that holds its pixels.
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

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
