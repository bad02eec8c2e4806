/*
 * Implements 4x4 matrix arithmetic and the constructors for rotation, translation, scale, view and
 * projection matrices. Vectors are treated as rows multiplied from the left, so rows 0 to 2 hold
 * the transformed axes, row 3 holds the translation, and A * B applies A before B. Determinant and
 * Inverse share one cofactor routine. FRotator angles are in degrees, while the field-of-view
 * arguments are in radians.
 */
#include "Math/Matrix.h"

#include <cmath>

const FMatrix FMatrix::Identity;

// The argument is just a tag that selects the zero-filling constructor. The operators use it to
// start a result whose cells they then overwrite.
FMatrix::FMatrix(EForceInit)
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			M[Row][Col] = 0.f;
		}
	}
}

FMatrix::FMatrix(const FPlane& InX, const FPlane& InY, const FPlane& InZ, const FPlane& InW)
{
	const FPlane* Rows[4] = {&InX, &InY, &InZ, &InW};
	for (int32 Row = 0; Row < 4; ++Row)
	{
		M[Row][0] = Rows[Row]->X;
		M[Row][1] = Rows[Row]->Y;
		M[Row][2] = Rows[Row]->Z;
		M[Row][3] = Rows[Row]->W;
	}
}

// Axes get W = 0 and the origin gets W = 1, which makes the last column (0, 0, 0, 1) as an affine
// transform needs.
FMatrix::FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW)
    : FMatrix(FPlane(InX, 0.f), FPlane(InY, 0.f), FPlane(InZ, 0.f), FPlane(InW, 1.f))
{
}

// The sum goes into a separate Result because the inputs are still being read; either operand may
// be this same matrix. Order matters: the left matrix acts first on a row vector.
FMatrix FMatrix::operator*(const FMatrix& Other) const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			float Sum = 0.f;
			for (int32 K = 0; K < 4; ++K)
			{
				Sum += M[Row][K] * Other.M[K][Col];
			}
			Result.M[Row][Col] = Sum;
		}
	}
	return Result;
}

FMatrix FMatrix::operator+(const FMatrix& Other) const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][Col] + Other.M[Row][Col];
		}
	}
	return Result;
}

FMatrix FMatrix::operator*(float Other) const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Row][Col] * Other;
		}
	}
	return Result;
}

// Exact comparison, so matrices that differ by rounding are unequal; use Equals for computed
// values.
bool FMatrix::operator==(const FMatrix& Other) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			if (M[Row][Col] != Other.M[Row][Col])
			{
				return false;
			}
		}
	}
	return true;
}

bool FMatrix::Equals(const FMatrix& Other, float Tolerance) const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			if (FMath::Abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
			{
				return false;
			}
		}
	}
	return true;
}

// P.W scales row 3: a position with W = 1 picks up the translation, and a direction with W = 0
// ignores it. No divide by the resulting W takes place.
FVector4 FMatrix::TransformFVector4(const FVector4& P) const
{
	FVector4 Result;
	for (int32 Col = 0; Col < 4; ++Col)
	{
		Result[Col] = P.X * M[0][Col] + P.Y * M[1][Col] + P.Z * M[2][Col] + P.W * M[3][Col];
	}
	return Result;
}

// Computes a full inverse on every call, so keep the result of Inverse() when converting many
// points. For a singular matrix Inverse falls back to Identity and V comes back unchanged.
FVector FMatrix::InverseTransformPosition(const FVector& V) const
{
	const FVector4 Result = Inverse().TransformPosition(V);
	return FVector(Result.X, Result.Y, Result.Z);
}

FMatrix FMatrix::GetTransposed() const
{
	FMatrix Result(ForceInit);
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			Result.M[Row][Col] = M[Col][Row];
		}
	}
	return Result;
}

namespace
{
	/** Cofactor-based inverse; answers false for a singular matrix. */
	bool InvertMatrix(const float (&In)[4][4], float (&Out)[4][4], float& OutDeterminant)
	{
		// Views the matrix as 16 consecutive floats, with m[Row * 4 + Col] as the element; m[6] is
		// In[1][2].
		const float* m = &In[0][0];
		float inv[16];
		// inv receives the cofactors already transposed: inv[4], in row 1 column 0, is the
		// cofactor of m[1], in row 0 column 1. Each sign and index follows from that layout, so
		// the terms cannot be changed one at a time.
		inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
		         m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
		inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
		         m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
		inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
		         m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
		inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
		          m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
		inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
		         m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
		inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
		         m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
		inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
		         m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
		inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
		          m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
		inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
		         m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
		inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
		         m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
		inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
		          m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
		inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
		          m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
		inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
		         m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
		inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
		         m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
		inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
		          m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
		inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
		          m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
		// Expands along the first row, reusing the cofactors in the first column of inv. For a
		// diagonal of 2, 3, 4, 1 the determinant is 2 * 12 = 24, and the first inverse element is
		// 12 / 24 = 0.5.
		OutDeterminant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
		// Rejects zero, infinite and NaN determinants before the division. Out is left unwritten
		// in that case, but OutDeterminant is already set, which Determinant relies on. Tiny
		// nonzero values still pass.
		if (OutDeterminant == 0.f || !std::isfinite(OutDeterminant))
		{
			return false;
		}
		const float InvDet = 1.f / OutDeterminant;
		for (int32 Index = 0; Index < 16; ++Index)
		{
			(&Out[0][0])[Index] = inv[Index] * InvDet;
		}
		return true;
	}
} // namespace

float FMatrix::Determinant() const
{
	float Inverted[4][4];
	float Det = 0.f;
	// The success flag can be ignored because Det is filled either way and Inverted is not read.
	InvertMatrix(M, Inverted, Det);
	return Det;
}

FMatrix FMatrix::Inverse() const
{
	FMatrix Result;
	float Det = 0.f;
	// A matrix that cannot be inverted gives Identity, so a caller that must detect this has to
	// check the determinant itself.
	if (!InvertMatrix(M, Result.M, Det))
	{
		return Identity;
	}
	return Result;
}

// Measures the lengths of the first three rows. Tolerance is compared with the squared length, and
// rows at or below it report 0. Lengths are not negative, so a mirrored axis loses its sign here.
FVector FMatrix::GetScaleVector(float Tolerance) const
{
	FVector Scale(1.f, 1.f, 1.f);
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		const float SquareSum = M[Axis][0] * M[Axis][0] + M[Axis][1] * M[Axis][1] + M[Axis][2] * M[Axis][2];
		Scale[Axis] = SquareSum > Tolerance ? FMath::Sqrt(SquareSum) : 0.f;
	}
	return Scale;
}

FRotator FMatrix::Rotator() const
{
	const FVector XAxis = GetScaledAxis(0);
	const FVector YAxis = GetScaledAxis(1);
	const FVector ZAxis = GetScaledAxis(2);
	// Pitch and yaw come from the direction of the X axis alone. Atan2 uses ratios, so the length
	// of that axis cancels out.
	FRotator Rotator(FMath::Atan2(XAxis.Z, FMath::Sqrt(FMath::Square(XAxis.X) + FMath::Square(XAxis.Y))) * 180.f / PI,
	                 FMath::Atan2(XAxis.Y, XAxis.X) * 180.f / PI, 0.f);
	// Builds the Y axis the rotation would have with zero roll, so Roll must still be 0 at this
	// point. Measuring the real Y and Z axes against it gives the cosine and sine of the roll.
	const FVector SYAxis = FRotationMatrix(Rotator).GetScaledAxis(1);
	Rotator.Roll = FMath::Atan2(FVector::DotProduct(ZAxis, SYAxis), FVector::DotProduct(YAxis, SYAxis)) * 180.f / PI;
	return Rotator;
}

// Expects a pure rotation with unit-length axes; remove any scale first. The branches avoid
// dividing by a quaternion component close to zero.
FQuat FMatrix::ToQuat() const
{
	FQuat Result;
	const float Trace = M[0][0] + M[1][1] + M[2][2];
	if (Trace > 0.f)
	{
		// For a unit rotation Trace + 1 equals 4 * W * W, so InvS is 1 / (2W). Identity has trace
		// 3, which gives InvS = 0.5, W = 1 and zero for the rest.
		const float InvS = FMath::InvSqrt(Trace + 1.f);
		Result.W = 0.5f * (1.f / InvS);
		const float S = 0.5f * InvS;
		Result.X = (M[1][2] - M[2][1]) * S;
		Result.Y = (M[2][0] - M[0][2]) * S;
		Result.Z = (M[0][1] - M[1][0]) * S;
	}
	else
	{
		int32 I = 0;
		if (M[1][1] > M[0][0])
		{
			I = 1;
		}
		if (M[2][2] > M[I][I])
		{
			I = 2;
		}
		static constexpr int32 Next[3] = {1, 2, 0};
		const int32 J = Next[I];
		const int32 K = Next[J];
		float S = M[I][I] - M[J][J] - M[K][K] + 1.0f;
		const float InvS = FMath::InvSqrt(S);
		float Qt[4];
		Qt[I] = 0.5f * (1.f / InvS);
		// S changes meaning here, from the value under the root to the factor for the other three
		// components.
		S = 0.5f * InvS;
		Qt[3] = (M[J][K] - M[K][J]) * S;
		Qt[J] = (M[I][J] + M[J][I]) * S;
		Qt[K] = (M[I][K] + M[K][I]) * S;
		Result = FQuat(Qt[0], Qt[1], Qt[2], Qt[3]);
	}
	return Result;
}

bool FMatrix::ContainsNaN() const
{
	for (int32 Row = 0; Row < 4; ++Row)
	{
		for (int32 Col = 0; Col < 4; ++Col)
		{
			// Infinities count too, so true means some element is not finite.
			if (!FMath::IsFinite(M[Row][Col]))
			{
				return true;
			}
		}
	}
	return false;
}

FString FMatrix::ToString() const
{
	FString Output;
	for (int32 Row = 0; Row < 4; ++Row)
	{
		Output += FString::Printf(TEXT("[%g %g %g %g] "), M[Row][0], M[Row][1], M[Row][2], M[Row][3]);
	}
	return Output;
}

// Applies roll first, then pitch, then yaw, and finally the translation. A yaw of 90 with no pitch
// or roll makes row 0 (0, 1, 0) and row 1 (-1, 0, 0), turning X towards Y. Positive pitch raises
// the X axis towards +Z.
FRotationTranslationMatrix::FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin)
{
	float SP, SY, SR;
	float CP, CY, CR;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Rot.Pitch));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Rot.Yaw));
	FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(Rot.Roll));
	M[0][0] = CP * CY;
	M[0][1] = CP * SY;
	M[0][2] = SP;
	M[0][3] = 0.f;
	M[1][0] = SR * SP * CY - CR * SY;
	M[1][1] = SR * SP * SY + CR * CY;
	M[1][2] = -SR * CP;
	M[1][3] = 0.f;
	M[2][0] = -(CR * SP * CY + SR * SY);
	M[2][1] = CY * SR - CR * SP * SY;
	M[2][2] = CR * CP;
	M[2][3] = 0.f;
	M[3][0] = Origin.X;
	M[3][1] = Origin.Y;
	M[3][2] = Origin.Z;
	M[3][3] = 1.f;
}

FMatrix FRotationMatrix::Make(const FQuat& Rot)
{
	return FQuatRotationMatrix(Rot);
}

// Builds a perpendicular frame around XAxis, choosing the roll so that Z leans towards world up.
// XAxis need not be normalized but must have a direction.
FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	// World up is useless when X is almost vertical, because the cross product would vanish. For
	// XAxis (0, 0, 5) the helper is (1, 0, 0), giving Y = (0, -1, 0) and Z = (1, 0, 0).
	const FVector UpVector =
	    (FMath::Abs(NewX.Z) < (1.f - KINDA_SMALL_NUMBER)) ? FVector(0, 0, 1.f) : FVector(1.f, 0, 0);
	const FVector NewY = FVector::CrossProduct(UpVector, NewX).GetSafeNormal();
	const FVector NewZ = FVector::CrossProduct(NewX, NewY);
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

// Keeps the X direction and bends Z to be perpendicular to it. With X = (1, 0, 0) and Z = (1, 0,
// 1), the resulting Y is (0, 1, 0) and Z is (0, 0, 1).
FMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
	const FVector NewX = XAxis.GetSafeNormal();
	FVector Norm = ZAxis.GetSafeNormal();
	// Parallel or opposite inputs define no plane, so the requested Z is replaced by a helper axis
	// chosen as in MakeFromX.
	if (FMath::IsNearlyEqual(FMath::Abs(FVector::DotProduct(NewX, Norm)), 1.f))
	{
		Norm = (FMath::Abs(NewX.Z) < (1.f - KINDA_SMALL_NUMBER)) ? FVector(0, 0, 1.f) : FVector(1.f, 0, 0);
	}
	const FVector NewY = FVector::CrossProduct(Norm, NewX).GetSafeNormal();
	const FVector NewZ = FVector::CrossProduct(NewX, NewY);
	return FMatrix(NewX, NewY, NewZ, FVector::ZeroVector);
}

// Q must have unit length, or the axes come out scaled and skewed. The doubled components fold the
// factor 2 into each product. For Q = (0, 0, 0.7071, 0.7071), zz and wz are both 1, so row 0
// becomes (0, 1, 0), matching a yaw of 90.
FQuatRotationTranslationMatrix::FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin)
{
	const float x2 = Q.X + Q.X;
	const float y2 = Q.Y + Q.Y;
	const float z2 = Q.Z + Q.Z;
	const float xx = Q.X * x2;
	const float xy = Q.X * y2;
	const float xz = Q.X * z2;
	const float yy = Q.Y * y2;
	const float yz = Q.Y * z2;
	const float zz = Q.Z * z2;
	const float wx = Q.W * x2;
	const float wy = Q.W * y2;
	const float wz = Q.W * z2;
	M[0][0] = 1.0f - (yy + zz);
	M[1][0] = xy - wz;
	M[2][0] = xz + wy;
	M[3][0] = Origin.X;
	M[0][1] = xy + wz;
	M[1][1] = 1.0f - (xx + zz);
	M[2][1] = yz - wx;
	M[3][1] = Origin.Y;
	M[0][2] = xz - wy;
	M[1][2] = yz + wx;
	M[2][2] = 1.0f - (xx + yy);
	M[3][2] = Origin.Z;
	M[0][3] = 0.0f;
	M[1][3] = 0.0f;
	M[2][3] = 0.0f;
	M[3][3] = 1.0f;
}

FTranslationMatrix::FTranslationMatrix(const FVector& Delta)
{
	// Sets just the origin and relies on the default-constructed base being an identity matrix, as
	// FMatrix::Identity does.
	SetOrigin(Delta);
}

FScaleMatrix::FScaleMatrix(float Scale) : FScaleMatrix(FVector(Scale)) {}

FScaleMatrix::FScaleMatrix(const FVector& Scale)
{
	M[0][0] = Scale.X;
	M[1][1] = Scale.Y;
	M[2][2] = Scale.Z;
}

// The rows of a rotation are perpendicular unit vectors, so the transpose is its inverse and no
// cofactor work is needed.
FInverseRotationMatrix::FInverseRotationMatrix(const FRotator& Rot)
{
	*static_cast<FMatrix*>(this) = FRotationMatrix(Rot).GetTransposed();
}

// Builds a view matrix that moves the eye to the origin and the viewing direction to +Z. The two
// positions must differ and UpVector must not be parallel to the view direction, or XAxis has no
// direction.
FLookAtMatrix::FLookAtMatrix(const FVector& EyePosition, const FVector& LookAtPosition, const FVector& UpVector)
{
	const FVector ZAxis = (LookAtPosition - EyePosition).GetSafeNormal();
	const FVector XAxis = FVector::CrossProduct(UpVector, ZAxis).GetSafeNormal();
	const FVector YAxis = FVector::CrossProduct(ZAxis, XAxis);
	for (int32 Row = 0; Row < 3; ++Row)
	{
		// The axes go into columns, the transpose of the camera's own rotation, because a view
		// matrix is the inverse of the camera placement.
		M[Row][0] = XAxis[Row];
		M[Row][1] = YAxis[Row];
		M[Row][2] = ZAxis[Row];
		M[Row][3] = 0.0f;
	}
	// The eye's offset is expressed along the camera axes. An eye at (0, 0, -5) looking at the
	// origin gives M[3][2] = 5, so the eye lands at depth 0 and the origin at depth 5.
	M[3][0] = -FVector::DotProduct(EyePosition, XAxis);
	M[3][1] = -FVector::DotProduct(EyePosition, YAxis);
	M[3][2] = -FVector::DotProduct(EyePosition, ZAxis);
	M[3][3] = 1.0f;
}

namespace
{
	// The 1 in row 2 copies view Z into the output W. After the divide by W, depth is ZScale +
	// ZOffset / Z.
	FMatrix MakeProjection(float XScale, float YScale, float ZScale, float ZOffset)
	{
		return FMatrix(FPlane(XScale, 0.f, 0.f, 0.f), FPlane(0.f, YScale, 0.f, 0.f), FPlane(0.f, 0.f, ZScale, 1.f),
		               FPlane(0.f, 0.f, ZOffset, 0.f));
	}
} // namespace

FPerspectiveMatrix::FPerspectiveMatrix(float HalfFOVX, float HalfFOVY, float MultFOVX, float MultFOVY, float MinZ,
                                       float MaxZ)
{
	// Maps MinZ to depth 0 and MaxZ to 1. With 10 and 1000, ZScale is 1.0101 and the offset is
	// -10.101, so Z = 10 gives 0. Equal planes would divide by zero, so they select an infinite
	// far plane instead.
	const float ZScale = MinZ == MaxZ ? 1.0f : MaxZ / (MaxZ - MinZ);
	*static_cast<FMatrix*>(this) =
	    MakeProjection(MultFOVX / FMath::Tan(HalfFOVX), MultFOVY / FMath::Tan(HalfFOVY), ZScale, -MinZ * ZScale);
}

// HalfFOV is the horizontal half angle; the Y scale is the X scale times Width / Height. An angle
// of PI / 4 at 1920 by 1080 gives scales of 1 and about 1.778.
FPerspectiveMatrix::FPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ, float MaxZ)
{
	const float ZScale = MinZ == MaxZ ? 1.0f : MaxZ / (MaxZ - MinZ);
	*static_cast<FMatrix*>(this) =
	    MakeProjection(1.0f / FMath::Tan(HalfFOV), Width / FMath::Tan(HalfFOV) / Height, ZScale, -MinZ * ZScale);
}

// The limit for an infinitely distant far plane: depth is 1 - MinZ / Z, which approaches 1.
FPerspectiveMatrix::FPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ)
{
	*static_cast<FMatrix*>(this) =
	    MakeProjection(1.0f / FMath::Tan(HalfFOV), Width / FMath::Tan(HalfFOV) / Height, 1.0f, -MinZ);
}

// Maps MinZ to depth 1 and MaxZ to 0. With 10 and 1000, ZScale is -0.0101 and the offset is
// 10.101, so Z = 1000 gives 0. Equal planes fall back to depth MinZ / Z.
FReversedZPerspectiveMatrix::FReversedZPerspectiveMatrix(float HalfFOVX, float HalfFOVY, float MultFOVX, float MultFOVY,
                                                         float MinZ, float MaxZ)
{
	*static_cast<FMatrix*>(this) =
	    MakeProjection(MultFOVX / FMath::Tan(HalfFOVX), MultFOVY / FMath::Tan(HalfFOVY),
	                   MinZ == MaxZ ? 0.0f : MinZ / (MinZ - MaxZ), MinZ == MaxZ ? MinZ : -MaxZ * MinZ / (MinZ - MaxZ));
}

// Uses the same reversed depth terms, with the Y scale taken from the aspect ratio.
FReversedZPerspectiveMatrix::FReversedZPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ,
                                                         float MaxZ)
{
	*static_cast<FMatrix*>(this) =
	    MakeProjection(1.0f / FMath::Tan(HalfFOV), Width / FMath::Tan(HalfFOV) / Height,
	                   MinZ == MaxZ ? 0.0f : MinZ / (MinZ - MaxZ), MinZ == MaxZ ? MinZ : -MaxZ * MinZ / (MinZ - MaxZ));
}

// With the far plane at infinity, depth is MinZ / Z: 1 at the near plane, falling towards 0 with
// distance.
FReversedZPerspectiveMatrix::FReversedZPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ)
{
	*static_cast<FMatrix*>(this) =
	    MakeProjection(1.0f / FMath::Tan(HalfFOV), Width / FMath::Tan(HalfFOV) / Height, 0.0f, MinZ);
}
