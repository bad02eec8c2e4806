// Stands in for the projection part of the engine's scene view: where a view is, how it is turned and projected, and
// its rectangle in the frame.
#pragma once

#include "CoreMinimal.h"
#include "Math/IntRect.h"

/** The view and projection of one scene view (row vectors: a world point times the view-projection matrix gives its
 * clip coordinates). */
struct ENGINE_API FSceneViewProjectionData
{
	/** The view's location in the world. */
	FVector ViewOrigin = FVector::ZeroVector;
	/** World directions to view space: the view's inverse rotation, then the engine's axis swap (X forward becomes Z
	 * depth, Y right becomes X, Z up becomes Y). */
	FMatrix ViewRotationMatrix;
	FMatrix ProjectionMatrix;
	/** The view's rectangle in the frame. */
	FIntRect ViewRect;
	/** The part of ViewRect drawn into when the camera letterboxes to its aspect ratio; ViewRect otherwise. */
	FIntRect ConstrainedViewRect;

	/** The matrix from world positions to clip coordinates. */
	FMatrix ComputeViewProjectionMatrix() const;
};
