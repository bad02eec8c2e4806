// Stands in for the engine's FMatrix: a row-major 4x4 float matrix that transforms row vectors (V * M), with the
// engine's FRotationMatrix, FTranslationMatrix, FScaleMatrix, FRotationTranslationMatrix, FQuatRotationMatrix,
// FLookAtMatrix, FPerspectiveMatrix and FReversedZPerspectiveMatrix.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Plane.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

struct CORE_API FMatrix
{
	alignas(16) float M[4][4] = {
	    {1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}};

	static const FMatrix Identity;

	FMatrix() = default;
	explicit FMatrix(EForceInit);
	FMatrix(const FPlane& InX, const FPlane& InY, const FPlane& InZ, const FPlane& InW);
	FMatrix(const FVector& InX, const FVector& InY, const FVector& InZ, const FVector& InW);

	void SetIdentity() { *this = FMatrix(); }
	FMatrix operator*(const FMatrix& Other) const;
	FMatrix& operator*=(const FMatrix& Other)
	{
		*this = *this * Other;
		return *this;
	}
	FMatrix operator+(const FMatrix& Other) const;
	FMatrix operator*(float Other) const;
	bool operator==(const FMatrix& Other) const;
	bool operator!=(const FMatrix& Other) const { return !(*this == Other); }
	bool Equals(const FMatrix& Other, float Tolerance = KINDA_SMALL_NUMBER) const;

	FVector4 TransformFVector4(const FVector4& V) const;
	FVector4 TransformPosition(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 1.f)); }
	FVector InverseTransformPosition(const FVector& V) const;
	FVector4 TransformVector(const FVector& V) const { return TransformFVector4(FVector4(V.X, V.Y, V.Z, 0.f)); }
	FMatrix GetTransposed() const;
	float Determinant() const;
	/** The inverse; a singular matrix gives the identity. */
	FMatrix Inverse() const;
	FMatrix InverseFast() const { return Inverse(); }
	FVector GetOrigin() const { return FVector(M[3][0], M[3][1], M[3][2]); }
	void SetOrigin(const FVector& NewOrigin)
	{
		M[3][0] = NewOrigin.X;
		M[3][1] = NewOrigin.Y;
		M[3][2] = NewOrigin.Z;
	}
	FVector GetScaledAxis(int32 Axis) const { return FVector(M[Axis][0], M[Axis][1], M[Axis][2]); }
	FVector GetScaleVector(float Tolerance = SMALL_NUMBER) const;
	FMatrix RemoveTranslation() const
	{
		FMatrix Result = *this;
		Result.M[3][0] = Result.M[3][1] = Result.M[3][2] = 0.f;
		return Result;
	}
	FMatrix ConcatTranslation(const FVector& Translation) const
	{
		FMatrix Result = *this;
		Result.M[3][0] += Translation.X;
		Result.M[3][1] += Translation.Y;
		Result.M[3][2] += Translation.Z;
		return Result;
	}
	FRotator Rotator() const;
	FQuat ToQuat() const;
	bool ContainsNaN() const;
	FString ToString() const;
};

struct CORE_API FRotationTranslationMatrix : public FMatrix
{
	FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin);
};

struct CORE_API FRotationMatrix : public FRotationTranslationMatrix
{
	explicit FRotationMatrix(const FRotator& Rot) : FRotationTranslationMatrix(Rot, FVector::ZeroVector) {}
	static FMatrix Make(const FRotator& Rot) { return FRotationMatrix(Rot); }
	static FMatrix Make(const FQuat& Rot);
	/** The rotation whose X axis is XAxis. */
	static FMatrix MakeFromX(const FVector& XAxis);
	static FMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);
};

struct CORE_API FQuatRotationTranslationMatrix : public FMatrix
{
	FQuatRotationTranslationMatrix(const FQuat& Q, const FVector& Origin);
};

struct CORE_API FQuatRotationMatrix : public FQuatRotationTranslationMatrix
{
	explicit FQuatRotationMatrix(const FQuat& Q) : FQuatRotationTranslationMatrix(Q, FVector::ZeroVector) {}
};

struct CORE_API FTranslationMatrix : public FMatrix
{
	explicit FTranslationMatrix(const FVector& Delta);
};

struct CORE_API FScaleMatrix : public FMatrix
{
	explicit FScaleMatrix(float Scale);
	explicit FScaleMatrix(const FVector& Scale);
};

struct CORE_API FInverseRotationMatrix : public FMatrix
{
	explicit FInverseRotationMatrix(const FRotator& Rot);
};

struct CORE_API FLookAtMatrix : public FMatrix
{
	FLookAtMatrix(const FVector& EyePosition, const FVector& LookAtPosition, const FVector& UpVector);
};

/** The engine's perspective projection: depth 0 at the near plane and 1 at the far plane (MinZ == MaxZ: far plane at
 * infinity). */
struct CORE_API FPerspectiveMatrix : public FMatrix
{
	FPerspectiveMatrix(float HalfFOVX, float HalfFOVY, float MultFOVX, float MultFOVY, float MinZ, float MaxZ);
	FPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ, float MaxZ);
	FPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ);
};

/** The engine's reversed-Z perspective projection: depth 1 at the near plane and 0 at the far plane (MinZ == MaxZ: far
 * plane at infinity). */
struct CORE_API FReversedZPerspectiveMatrix : public FMatrix
{
	FReversedZPerspectiveMatrix(float HalfFOVX, float HalfFOVY, float MultFOVX, float MultFOVY, float MinZ, float MaxZ);
	FReversedZPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ, float MaxZ);
	FReversedZPerspectiveMatrix(float HalfFOV, float Width, float Height, float MinZ);
};
