/*
 * Combines, inverts and converts transforms that apply scale first, then rotation, then
 * translation. A * B applies A and then B, matching the matrix order. The inverse operations share
 * a reciprocal that handles zero scales.
 */
#include "Math/Transform.h"

const FTransform FTransform::Identity;

namespace
{
	// A zero scale yields 0 instead of infinity, so a flattened axis maps back to 0; its original
	// value cannot be recovered.
	FVector SafeReciprocal(const FVector& Scale)
	{
		return FVector(Scale.X != 0.f ? 1.f / Scale.X : 0.f, Scale.Y != 0.f ? 1.f / Scale.Y : 0.f,
		               Scale.Z != 0.f ? 1.f / Scale.Z : 0.f);
	}
} // namespace

// Undoes the steps in reverse: translation, rotation, then scale.
FVector FTransform::InverseTransformPosition(const FVector& V) const
{
	return Rotation.UnrotateVector(V - Translation) * SafeReciprocal(Scale3D);
}

FVector FTransform::InverseTransformVector(const FVector& V) const
{
	return Rotation.UnrotateVector(V) * SafeReciprocal(Scale3D);
}

FTransform FTransform::Inverse() const
{
	const FQuat InvRotation = Rotation.Inverse();
	const FVector InvScale = SafeReciprocal(Scale3D);
	// The result also scales and rotates before translating, so the offset needs the same
	// treatment. Scale 2 with translation (10, 0, 0) inverts to scale 0.5 and (-5, 0, 0), taking X
	// = 12 back to 1.
	const FVector InvTranslation = InvRotation.RotateVector(InvScale * -Translation);
	return FTransform(InvRotation, InvTranslation, InvScale);
}

FTransform FTransform::operator*(const FTransform& Other) const
{
	// Quaternion products apply the right operand first, so this rotation goes on the right.
	const FQuat QuatResult = Other.Rotation * Rotation;
	const FVector ScaledTranslation = Translation * Other.Scale3D;
	const FVector TranslateResult = Other.Rotation.RotateVector(ScaledTranslation) + Other.Translation;
	return FTransform(QuatResult, TranslateResult, Scale3D * Other.Scale3D);
}

// Gives the transform that, multiplied by Other, yields this one again, provided Other has no zero
// scale.
FTransform FTransform::GetRelativeTransform(const FTransform& Other) const
{
	const FVector SafeRecipScale3D = SafeReciprocal(Other.Scale3D);
	const FQuat InverseRotation = Other.Rotation.Inverse();
	return FTransform(InverseRotation * Rotation,
	                  InverseRotation.RotateVector(Translation - Other.Translation) * SafeRecipScale3D,
	                  Scale3D * SafeRecipScale3D);
}

FMatrix FTransform::ToMatrixWithScale() const
{
	return FScaleMatrix(Scale3D) * FQuatRotationTranslationMatrix(Rotation, Translation);
}

FMatrix FTransform::ToMatrixNoScale() const
{
	return FQuatRotationTranslationMatrix(Rotation, Translation);
}

FString FTransform::ToString() const
{
	const FRotator R = Rotator();
	return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z, R.Pitch,
	                       R.Yaw, R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
}
