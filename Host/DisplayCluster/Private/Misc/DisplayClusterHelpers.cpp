#include "Misc/DisplayClusterHelpers.h"

#include <cmath>

namespace
{
	/** Keeps the span from Low to High (near-plane extents at distance N) at least one degree wide, around the middle
	 * of its directions. */
	void EnsureMinimumSpan(float& Low, float& High, float N)
	{
		static const float HalfDegree = 0.008726646f;
		static const float MinTan = std::tan(2.0f * HalfDegree);
		if (High - Low >= N * MinTan)
		{
			return;
		}
		const float InvN = 1.0f / N;
		const float Centre = (std::atan(InvN * Low) + std::atan(InvN * High)) * 0.5f;
		Low = std::tan(Centre - HalfDegree) * N;
		High = std::tan(Centre + HalfDegree) * N;
	}

	/** Value clamped into [-Limit, Limit]; Limit itself from Limit on. */
	float ClampExtent(float Value, float Limit)
	{
		if (Value < -Limit)
		{
			return -Limit;
		}
		return Value >= Limit ? Limit : Value;
	}
} // namespace

FMatrix DisplayClusterHelpers::math::GetProjectionMatrixFromOffsets(float l, float r, float t, float b, float n,
                                                                    float f)
{
	if (std::isnan(l) || std::isnan(r) || std::isnan(t) || std::isnan(b) || std::isnan(n) || std::isnan(f) ||
	    n <= 0.0f || l > r || b > t)
	{
		return FMatrix::Identity;
	}
	// tan(89 degrees), as a float.
	const float Limit = 57.2900390625f * n;
	l = ClampExtent(l, Limit);
	r = ClampExtent(r, Limit);
	t = ClampExtent(t, Limit);
	b = ClampExtent(b, Limit);
	EnsureMinimumSpan(l, r, n);
	EnsureMinimumSpan(b, t, n);

	const float mx = 2.0f * n / (r - l);
	const float my = 2.0f * n / (t - b);
	const float ma = -(l + r) / (r - l);
	const float mb = -(t + b) / (t - b);
	const float mc = f != n ? f / (f - n) : 1.0f;
	const float md = f != n ? -(n * f) / (f - n) : -n;
	const FMatrix Projection(FPlane(mx, 0, 0, 0), FPlane(0, my, 0, 0), FPlane(ma, mb, mc, 1), FPlane(0, 0, md, 0));
	// Depth reversed: 1 at the near plane, 0 at the far plane.
	const FMatrix ReverseZ(FPlane(1, 0, 0, 0), FPlane(0, 1, 0, 0), FPlane(0, 0, -1, 0), FPlane(0, 0, 1, 1));
	return Projection * ReverseZ;
}
