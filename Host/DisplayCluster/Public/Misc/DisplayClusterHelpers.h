// Stands in for nDisplay's math helpers: the off-centre projection matrix that projection policies build from the
// extents of their frustum at the near plane.
#pragma once

#include "CoreMinimal.h"

namespace DisplayClusterHelpers
{
	namespace math
	{
		/**
		 * The engine's reversed-Z projection (row vectors) of the frustum whose near plane, at distance n, spans l to r
		 * horizontally and b to t vertically; f == n puts the far plane at infinity. Extents are clamped to 89 degrees
		 * from the view axis and widened to at least one degree around their middle. The identity for a NaN argument,
		 * n <= 0, l > r or b > t.
		 */
		DISPLAYCLUSTER_API FMatrix GetProjectionMatrixFromOffsets(float l, float r, float t, float b, float n, float f);
	} // namespace math
} // namespace DisplayClusterHelpers
