// Stands in for the engine's FTransform: rotation (quaternion), translation and 3D scale, applied to a point as scale,
// then rotation, then translation.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Matrix.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

struct CORE_API FTransform
{
	static const FTransform Identity;

	FTransform() = default;
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation.Quaternion()) {}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.f))
	    : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.f))
	    : Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
	{
	}

	FVector GetLocation() const { return Translation; }
	FVector GetTranslation() const { return Translation; }
	FQuat GetRotation() const { return Rotation; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	FVector GetScale3D() const { return Scale3D; }
	void SetLocation(const FVector& InLocation) { Translation = InLocation; }
	void SetTranslation(const FVector& InTranslation) { Translation = InTranslation; }
	void SetRotation(const FQuat& InRotation) { Rotation = InRotation; }
	void SetScale3D(const FVector& InScale3D) { Scale3D = InScale3D; }
	void SetComponents(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D)
	{
		Rotation = InRotation;
		Translation = InTranslation;
		Scale3D = InScale3D;
	}
	void SetIdentity() { *this = FTransform(); }

	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	FVector InverseTransformPosition(const FVector& V) const;
	FVector InverseTransformVector(const FVector& V) const;
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
	FTransform Inverse() const;
	/** This transform followed by Other (the engine's A * B: A first, then B). */
	FTransform operator*(const FTransform& Other) const;
	/** This transform expressed relative to Other (this * Other.Inverse()). */
	FTransform GetRelativeTransform(const FTransform& Other) const;
	FMatrix ToMatrixWithScale() const;
	FMatrix ToMatrixNoScale() const;
	bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
		       Scale3D.Equals(Other.Scale3D, Tolerance);
	}
	FString ToString() const;

private:
	FQuat Rotation = FQuat::Identity;
	FVector Translation = FVector(0.f);
	FVector Scale3D = FVector(1.f);
};
