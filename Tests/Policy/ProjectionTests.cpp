// The projection of a policy: the camera's field of view and aspect, the stream's clipping
// rectangle, the clip planes of the last view and the image shift of the newest queued record.

#include "PolicyTestSupport.h"

#include "FrameStream.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"

#include <cmath>

using namespace PivoraTest;

namespace
{
	// One lens, clipping and shift with the matrix expected for it. Rows is indexed like FMatrix,
	// [row][column], for row vectors: the shift of a plain translation sits in the last row.
	struct FProjectionCase
	{
		const char* Name;
		float FieldOfView;
		float Aspect;
		// Left, right, top, bottom.
		float Clipping[4];
		// Passed as both the near and the far plane.
		float Near;
		float ShiftX;
		float ShiftY;
		float Rows[4][4];
		float Tolerance;
	};

	// 1 / tan(half a degree): a span widened to one degree.
	const float OneDegree = 1.0f / std::tan(0.008726646f);
	// 1 / 57.2900390625: extents clamped to 89 degrees either side.
	const float Clamped = 1.0f / 57.2900390625f;

	// At 90 degrees the half width is tan 45 = 1, so x scales by 1; with aspect 16/9 the half
	// height is 9/16 and y scales by 16/9. The right half spans 0 to 1: scale 2 / (1 - 0) = 2,
	// offset -(0 + 1) / (1 - 0) = -1 in the third row. Depth comes out as near / z, so a point 50
	// away with near 10 gets 0.2. At 179.99 degrees the half angle of 89.995 is cut to 89.
	const FProjectionCase Cases[] = {
	    {"full rectangle, 90 degrees, 16/9, near = far = 10",
	     90.0f,
	     16.0f / 9.0f,
	     {0.0f, 1.0f, 0.0f, 1.0f},
	     10.0f,
	     0.0f,
	     0.0f,
	     {{1, 0, 0, 0}, {0, 16.0f / 9.0f, 0, 0}, {0, 0, 0, 1}, {0, 0, 10, 0}},
	     1e-5f},
	    {"right half: the left edge is the view axis",
	     90.0f,
	     1.0f,
	     {0.5f, 1.0f, 0.0f, 1.0f},
	     10.0f,
	     0.0f,
	     0.0f,
	     {{2, 0, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 1}, {0, 0, 10, 0}},
	     1e-5f},
	    {"left = right is widened to one degree around its direction",
	     90.0f,
	     1.0f,
	     {0.5f, 0.5f, 0.0f, 1.0f},
	     10.0f,
	     0.0f,
	     0.0f,
	     {{OneDegree, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}, {0, 0, 10, 0}},
	     1e-2f},
	    {"extents beyond 89 degrees are clamped",
	     179.99f,
	     1.0f,
	     {0.0f, 1.0f, 0.0f, 1.0f},
	     10.0f,
	     0.0f,
	     0.0f,
	     {{Clamped, 0, 0, 0}, {0, Clamped, 0, 0}, {0, 0, 0, 1}, {0, 0, 10, 0}},
	     1e-6f},
	    {"near 0: the identity",
	     90.0f,
	     1.0f,
	     {0.0f, 1.0f, 0.0f, 1.0f},
	     0.0f,
	     0.0f,
	     0.0f,
	     {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}},
	     0.0f},
	    {"near 0 with a shift: just the shift",
	     90.0f,
	     1.0f,
	     {0.0f, 1.0f, 0.0f, 1.0f},
	     0.0f,
	     0.1f,
	     -0.2f,
	     {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0.1f, -0.2f, 0, 1}},
	     1e-7f},
	};

	class FProjectionTest : public FPolicyTest
	{
	protected:
		// A policy with a plain camera of that lens, a stream with that clipping and, when a shift is
		// given, a queued record carrying it.
		TSharedPtr<FPivoraProjectionPolicy> MakePolicy(const FProjectionCase& Case)
		{
			const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_projection"));
			ACameraActor* Camera = SpawnCamera(false);
			Camera->GetCameraComponent()->SetFieldOfView(Case.FieldOfView);
			Camera->GetCameraComponent()->SetAspectRatio(Case.Aspect);
			Policy->CameraActor = Camera;
			// A stream of the test's own, so writing its clipping leaves the pool's shared streams
			// alone.
			Policy->Stream = MakeShared<FFrameStream>();
			for (int32 Side = 0; Side < 4; ++Side)
			{
				Policy->Stream->Clipping[Side] = Case.Clipping[Side];
			}
			FVector Location;
			FRotator Rotation;
			// Called for its clip planes, which the policy keeps for GetProjectionMatrix; the
			// location and rotation it returns are not used.
			Policy->CalculateView(0, Location, Rotation, FVector::ZeroVector, 100.0f, Case.Near, Case.Near);
			// Runs for a zero shift as well, so each policy made here starts with one queued
			// record.
			SetShift(*Policy, Case.ShiftX, Case.ShiftY);
			return Policy;
		}

		// Queues a record with that shift and no tracked camera, so nothing moves.
		static void SetShift(FPivoraProjectionPolicy& Policy, float ShiftX, float ShiftY)
		{
			// Camera id 0 marks a record without tracked camera. With another id the record's lens
			// would replace the field of view and aspect the case has set.
			PvCameraInfo Camera = MakeCamera(0);
			Camera.cx = ShiftX;
			Camera.cy = ShiftY;
			Policy.ApplyCameraData(MakeFrame(1.0), Camera);
		}
	};

	TEST_F(FProjectionTest, ProjectionFollowsLensClippingClipPlanesAndShift)
	{
		for (const FProjectionCase& Case : Cases)
		{
			// A new policy for each case keeps the queue and clip planes of the previous one out
			// of the result.
			const TSharedPtr<FPivoraProjectionPolicy> Policy = MakePolicy(Case);
			FMatrix Matrix;
			ASSERT_TRUE(Policy->GetProjectionMatrix(0, Matrix)) << Case.Name;
			for (int32 Row = 0; Row < 4; ++Row)
			{
				for (int32 Column = 0; Column < 4; ++Column)
				{
					// A tolerance of 0, as in the identity case, demands exact equality.
					EXPECT_NEAR(Matrix.M[Row][Column], Case.Rows[Row][Column], Case.Tolerance)
					    << Case.Name << " [" << Row << "][" << Column << "]";
				}
			}
		}
	}

	TEST_F(FProjectionTest, TheNewestRecordsShiftMovesEveryProjectedPoint)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = MakePolicy(Cases[0]);
		FMatrix Unshifted;
		ASSERT_TRUE(Policy->GetProjectionMatrix(0, Unshifted));
		// The queue now holds shifts of 0, 0.5 and 0.1 in x. Taking the oldest or adding them up
		// would give 0 or 0.6 instead of 0.1.
		SetShift(*Policy, 0.5f, 0.5f);
		SetShift(*Policy, 0.1f, -0.2f);
		FMatrix Shifted;
		ASSERT_TRUE(Policy->GetProjectionMatrix(0, Shifted));
		// The points lie in front of the camera, since w equals their depth and is divided by
		// below.
		for (const FVector& Point : {FVector(3, 4, 50), FVector(-20, 7, 200), FVector(0, 0, 10)})
		{
			const FVector4 A = Unshifted.TransformFVector4(FVector4(Point, 1.0f));
			const FVector4 B = Shifted.TransformFVector4(FVector4(Point, 1.0f));
			// The shift applies after the perspective divide, so it is the same at any depth: for
			// (3, 4, 50), x goes from 3 / 50 = 0.06 to 0.16.
			EXPECT_NEAR(B.X / B.W - A.X / A.W, 0.1f, 1e-5f);
			EXPECT_NEAR(B.Y / B.W - A.Y / A.W, -0.2f, 1e-5f);
			EXPECT_NEAR(B.Z / B.W, A.Z / A.W, 1e-6f);
		}
	}

	TEST_F(FProjectionTest, NoProjectionWithoutCameraCopyOrStream)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = MakePolicy(Cases[0]);
		FMatrix Matrix = FMatrix::Identity;
		// A marker no projection here would produce: this element is 0 with a near plane and 1
		// without.
		Matrix.M[3][3] = 7.0f;
		// Holds the stream while the policy lets go of it, so that it can be put back and the
		// second check fails for the missing camera alone.
		const TSharedPtr<FFrameStream> Stream = Policy->Stream;
		Policy->Stream.Reset();
		EXPECT_FALSE(Policy->GetProjectionMatrix(0, Matrix));
		Policy->Stream = Stream;
		Policy->CameraActor.Reset();
		EXPECT_FALSE(Policy->GetProjectionMatrix(0, Matrix));
		EXPECT_EQ(Matrix.M[3][3], 7.0f) << "the matrix is left untouched";

		// Starts from nonzero values, so the zeros expected below must have been written by the
		// call, which succeeds even without a camera.
		FVector Location(1, 2, 3);
		FRotator Rotation(4, 5, 6);
		EXPECT_TRUE(Policy->CalculateView(0, Location, Rotation, FVector::ZeroVector, 100.0f, 10.0f, 10.0f));
		EXPECT_EQ(Location, FVector::ZeroVector);
		EXPECT_EQ(Rotation, FRotator::ZeroRotator);
	}
} // namespace
