/*
 * Builds the view-projection matrix: move by -ViewOrigin, rotate, then project.
 */
#include "Engine/SceneViewProjection.h"

FMatrix FSceneViewProjectionData::ComputeViewProjectionMatrix() const
{
	return FTranslationMatrix(-ViewOrigin) * ViewRotationMatrix * ProjectionMatrix;
}
