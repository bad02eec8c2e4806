/*
 * Defines the shared constant vectors and the conversions between vectors, rotators, quaternions,
 * integer points and text. The direction constants take X as forward, Y as right and Z as up.
 * Orientation results all come from ToOrientationRotator, which Rotation and ToOrientationQuat
 * call, so a change there reaches all three.
 */
#include "Math/Vector.h"

#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Math/IntPoint.h"
#include "MathTextParse.h"

const FVector FVector::ZeroVector(0.f, 0.f, 0.f);
const FVector FVector::OneVector(1.f, 1.f, 1.f);
const FVector FVector::UpVector(0.f, 0.f, 1.f);
const FVector FVector::DownVector(0.f, 0.f, -1.f);
const FVector FVector::ForwardVector(1.f, 0.f, 0.f);
const FVector FVector::BackwardVector(-1.f, 0.f, 0.f);
const FVector FVector::RightVector(0.f, 1.f, 0.f);
const FVector FVector::LeftVector(0.f, -1.f, 0.f);

const FVector2D FVector2D::ZeroVector(0.f, 0.f);
const FVector2D FVector2D::UnitVector(1.f, 1.f);

FVector::FVector(const FVector2D& V, float InZ) : X(V.X), Y(V.Y), Z(InZ) {}

FRotator FVector::Rotation() const
{
	return ToOrientationRotator();
}

FRotator FVector::ToOrientationRotator() const
{
	FRotator R;
	// Angles are in degrees. For (0, 1, 0) the yaw is 90 and the pitch 0; for (1, 0, 1) the yaw is
	// 0 and the pitch 45.
	R.Yaw = FMath::Atan2(Y, X) * (180.f / PI);
	R.Pitch = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)) * (180.f / PI);
	// A direction does not fix the spin around itself, so roll is set to zero.
	R.Roll = 0.f;
	return R;
}

FQuat FVector::ToOrientationQuat() const
{
	return ToOrientationRotator().Quaternion();
}

FString FVector::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z);
}

bool FVector::InitFromString(const FString& InSourceString)
{
	// Reading stops at the first component that fails, so those after it stay zero.
	X = Y = Z = 0.f;
	return MathTextParse::ReadFloat(InSourceString, TEXT("X="), X) &&
	       MathTextParse::ReadFloat(InSourceString, TEXT("Y="), Y) &&
	       MathTextParse::ReadFloat(InSourceString, TEXT("Z="), Z);
}

FVector2D::FVector2D(const FIntPoint& InPos) : X(static_cast<float>(InPos.X)), Y(static_cast<float>(InPos.Y)) {}

FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}

FIntPoint FVector2D::IntPoint() const
{
	return FIntPoint(FMath::RoundToInt(X), FMath::RoundToInt(Y));
}

FString FVector2D::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y);
}

FString FVector4::ToString() const
{
	return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f"), X, Y, Z, W);
}
