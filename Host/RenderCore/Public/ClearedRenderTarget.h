// The host's render targets of windows and nDisplay frames: a B8G8R8A8 texture that is drawn into and sampled,
// black until something draws into it.
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

/** A render target of Size cleared to black (game thread; the clear is the next render command). Null without an
 * RHI, for an empty size, or when the RHI cannot make it. */
RENDERCORE_API FTexture2DRHIRef CreateClearedRenderTarget(FIntPoint Size);
