// nDisplay's off-centre projection matrix: the engine's reversed-Z frustum of near-plane extents, with its clamping,
// its minimum span and its refusals.

#include "CoreMinimal.h"
#include "Misc/DisplayClusterHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using DisplayClusterHelpers::math::GetProjectionMatrixFromOffsets;

namespace
{
	// Matrices are for row vectors: M[3][2] is the constant part of the depth and M[2][3] = 1
	// copies the view depth into W. Rows is a reference to a 4x4 array, so a table with too many
	// rows or columns does not compile.
	void ExpectRows(const FMatrix& Matrix, const float (&Rows)[4][4], float Tolerance = 1e-5f)
	{
		for (int32 Row = 0; Row < 4; ++Row)
		{
			for (int32 Column = 0; Column < 4; ++Column)
			{
				EXPECT_NEAR(Matrix.M[Row][Column], Rows[Row][Column], Tolerance) << "[" << Row << "][" << Column << "]";
			}
		}
	}

	TEST(ProjectionFromOffsets, TheSymmetricFrustumOfAFieldOfViewWithTheFarPlaneAtInfinity)
	{
		// 90 degrees across at 16:9, near = far = 10.
		const float Near = 10.0f;
		// The factor is pi / 360, which halves an angle in degrees and turns it into radians: 90
		// gives pi / 4, so Half is 1 and Vertical 0.5625.
		const float Half = std::tan(90.0f * 0.008726646f);
		const float Vertical = Half / (16.0f / 9.0f);
		const FMatrix Matrix =
		    GetProjectionMatrixFromOffsets(-Near * Half, Near * Half, Near * Vertical, -Near * Vertical, Near, Near);
		// The extents are -10 to 10 and -5.625 to 5.625 at near plane 10, so the scales are 20 /
		// 20 = 1 and 20 / 11.25 = 16 / 9. Equal near and far distances mean a far plane at
		// infinity: depth is 10 / z, which is 1 at the near plane and falls towards 0.
		ExpectRows(Matrix, {{1, 0, 0, 0}, {0, 16.0f / 9.0f, 0, 0}, {0, 0, 0, 1}, {0, 0, 10, 0}});
		// The same matrix as the engine's own reversed-Z perspective.
		EXPECT_TRUE(
		    Matrix.Equals(FReversedZPerspectiveMatrix(PI / 4.0f, PI / 4.0f, 1.0f, 16.0f / 9.0f, Near, Near), 1e-5f));
	}

	TEST(ProjectionFromOffsets, AFiniteFarPlaneMapsNearToDepthOneAndFarToZero)
	{
		const float Near = 10.0f;
		const float Far = 1000.0f;
		const FMatrix Matrix = GetProjectionMatrixFromOffsets(-10.0f, 10.0f, 10.0f, -10.0f, Near, Far);
		for (const float Depth : {Near, Far})
		{
			const FVector4 Clip = Matrix.TransformFVector4(FVector4(0.0f, 0.0f, Depth, 1.0f));
			// Depth is (a * z + b) / z after the division by W. To give 1 at 10 and 0 at 1000, a
			// must be about -0.0101 and b about 10.101.
			EXPECT_NEAR(Clip.Z / Clip.W, Depth == Near ? 1.0f : 0.0f, 1e-5f) << "depth " << Depth;
		}
	}

	TEST(ProjectionFromOffsets, ASmallerRectangleSelectsItsPartOfTheFrustum)
	{
		// The right half of a 90 degree frustum: the left edge is the view axis.
		const FMatrix Matrix = GetProjectionMatrixFromOffsets(0.0f, 10.0f, 10.0f, -10.0f, 10.0f, 10.0f);
		// The width is 10, so the X scale is 20 / 10 = 2 and the shift is -(0 + 10) / 10 = -1. At
		// depth 10, X = 0 gives -10 / 10 = -1 and X = 10 gives (20 - 10) / 10 = 1, the two edges
		// of the view.
		ExpectRows(Matrix, {{2, 0, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 1}, {0, 0, 10, 0}});
		for (const float X : {0.0f, 10.0f})
		{
			const FVector4 Clip = Matrix.TransformFVector4(FVector4(X, 0.0f, 10.0f, 1.0f));
			EXPECT_NEAR(Clip.X / Clip.W, X == 0.0f ? -1.0f : 1.0f, 1e-5f);
		}
	}

	TEST(ProjectionFromOffsets, AnEmptySpanIsWidenedToOneDegreeAroundItsDirection)
	{
		const float Near = 10.0f;
		// Left and right are both 5, and a width of 0 would divide by zero. The direction
		// atan(0.5), about 26.57 degrees, is opened by half a degree to each side, to about 4.891
		// and 5.110, which gives an X scale near 91.7.
		const FMatrix Matrix = GetProjectionMatrixFromOffsets(5.0f, 5.0f, 2.0f, -2.0f, Near, Near);
		const float Centre = std::atan(0.5f);
		const float Left = std::tan(Centre - 0.008726646f) * Near;
		const float Right = std::tan(Centre + 0.008726646f) * Near;
		// The narrow span makes the values large and the difference of the edges imprecise, hence
		// a wider tolerance than in the other tests.
		EXPECT_NEAR(Matrix.M[0][0], 2.0f * Near / (Right - Left), 1e-2f);
		EXPECT_NEAR(Matrix.M[2][0], -(Left + Right) / (Right - Left), 1e-2f);
		EXPECT_TRUE(std::isfinite(Matrix.M[0][0]));
	}

	TEST(ProjectionFromOffsets, ExtentsBeyondEightyNineDegreesAreClamped)
	{
		// The tangent of 89 degrees is about 57.29, and with the near plane at 1 an extent equals
		// its tangent. This value has an exact float form, so the comparison below can ask for
		// equality without tolerance.
		const float Limit = 57.2900390625f;
		const FMatrix Clamped = GetProjectionMatrixFromOffsets(-1.0e6f, 1.0e6f, 1.0e6f, -1.0e6f, 1.0f, 1.0f);
		const FMatrix AtLimit = GetProjectionMatrixFromOffsets(-Limit, Limit, Limit, -Limit, 1.0f, 1.0f);
		EXPECT_TRUE(Clamped.Equals(AtLimit, 0.0f));
		EXPECT_NEAR(Clamped.M[0][0], 1.0f / Limit, 1e-7f);
	}

	TEST(ProjectionFromOffsets, ImpossibleFrustumsGiveTheIdentity)
	{
		const float NaN = std::numeric_limits<float>::quiet_NaN();
		struct FCase
		{
			const char* Name;
			// The fields stand in the order of the function's parameters: left, right, top,
			// bottom, near, far.
			float L, R, T, B, N, F;
		};
		// Left beyond right is refused, unlike left equal to right, which the test above expects
		// to be widened.
		const FCase Cases[] = {
		    {"NaN extent", NaN, 1, 1, -1, 10, 10},       {"NaN far", -1, 1, 1, -1, 10, NaN},
		    {"near plane 0", -1, 1, 1, -1, 0, 0},        {"negative near plane", -1, 1, 1, -1, -1, 10},
		    {"left beyond right", 1, -1, 1, -1, 10, 10}, {"bottom above top", -1, 1, -1, 1, 10, 10}};
		for (const FCase& Case : Cases)
		{
			// The comparison is exact, and since NaN equals nothing, a NaN that reached any
			// element would fail it.
			EXPECT_EQ(GetProjectionMatrixFromOffsets(Case.L, Case.R, Case.T, Case.B, Case.N, Case.F), FMatrix::Identity)
			    << Case.Name;
		}
	}
} // namespace
