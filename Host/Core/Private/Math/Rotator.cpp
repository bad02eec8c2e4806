/*
 * Handles rotations as pitch, yaw and roll in degrees. Rotating vectors and inverting go through a
 * quaternion, while the direction vector is computed straight from the angles.
 */
#include "Math/Rotator.h"

#include "Math/Quat.h"
#include "Math/Vector.h"
#include "MathTextParse.h"

const FRotator FRotator::ZeroRotator(0.f, 0.f, 0.f);

FRotator::FRotator(const FQuat& Quat)
{
	*this = Quat.Rotator();
}

FQuat FRotator::Quaternion() const
{
	const float RadsDividedBy2 = (PI / 180.f) / 2.f;
	float SP, SY, SR;
	float CP, CY, CR;
	// Removes whole turns before the trigonometry: 725 becomes 5 and -370 becomes -10. This also
	// keeps 360 from yielding the negated quaternion.
	const float PitchNoWinding = FMath::Fmod(Pitch, 360.0f);
	const float YawNoWinding = FMath::Fmod(Yaw, 360.0f);
	const float RollNoWinding = FMath::Fmod(Roll, 360.0f);
	FMath::SinCos(&SP, &CP, PitchNoWinding * RadsDividedBy2);
	FMath::SinCos(&SY, &CY, YawNoWinding * RadsDividedBy2);
	FMath::SinCos(&SR, &CR, RollNoWinding * RadsDividedBy2);
	FQuat RotationQuat;
	RotationQuat.X = CR * SP * SY - SR * CP * CY;
	RotationQuat.Y = -CR * SP * CY - SR * CP * SY;
	RotationQuat.Z = CR * CP * SY - SR * SP * CY;
	RotationQuat.W = CR * CP * CY + SR * SP * SY;
	return RotationQuat;
}

// The vector order is roll, pitch, yaw, unlike the constructor's pitch, yaw, roll. MakeFromEuler
// reverses this: (10, 20, 30) becomes pitch 20, yaw 30, roll 10.
FVector FRotator::Euler() const
{
	return FVector(Roll, Pitch, Yaw);
}

// Roll turns about this very direction, so it plays no part.
FVector FRotator::Vector() const
{
	float CP, SP, CY, SY;
	FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Pitch));
	FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Yaw));
	return FVector(CP * CY, CP * SY, SP);
}

FVector FRotator::RotateVector(const FVector& V) const
{
	return Quaternion().RotateVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
	return Quaternion().UnrotateVector(V);
}

// Negating the angles would not do, because the three turns are applied in a fixed order.
FRotator FRotator::GetInverse() const
{
	return Quaternion().Inverse().Rotator();
}

FRotator FRotator::MakeFromEuler(const FVector& Euler)
{
	return FRotator(Euler.Y, Euler.Z, Euler.X);
}

FString FRotator::ToString() const
{
	return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll);
}

// Angles are cleared first. Reading stops at the first missing key, leaving later angles at 0 and
// earlier ones as read.
bool FRotator::InitFromString(const FString& InSourceString)
{
	Pitch = Yaw = Roll = 0.f;
	return MathTextParse::ReadFloat(InSourceString, TEXT("P="), Pitch) &&
	       MathTextParse::ReadFloat(InSourceString, TEXT("Y="), Yaw) &&
	       MathTextParse::ReadFloat(InSourceString, TEXT("R="), Roll);
}
