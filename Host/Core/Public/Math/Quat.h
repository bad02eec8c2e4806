// Stands in for the engine's FQuat: X, Y, Z, W with the engine's Euler and rotator conversions (MakeFromEuler takes X
// roll, Y pitch, Z yaw in degrees) and composition (A * B applies B first).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/Vector.h"

struct CORE_API FQuat
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 1.f;

	static const FQuat Identity;

	constexpr FQuat() = default;
	constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	explicit FQuat(EForceInit ZeroOrNot) : W(ZeroOrNot == ForceInitToZero ? 0.f : 1.f) {}
	explicit FQuat(const FRotator& R);
	/** Rotation of Angle radians about the unit Axis. */
	FQuat(FVector Axis, float AngleRad);

	FQuat operator*(const FQuat& Q) const;
	FQuat& operator*=(const FQuat& Q)
	{
		*this = *this * Q;
		return *this;
	}
	FVector operator*(const FVector& V) const { return RotateVector(V); }
	FQuat operator+(const FQuat& Q) const { return FQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
	FQuat operator-(const FQuat& Q) const { return FQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
	FQuat operator*(float Scale) const { return FQuat(X * Scale, Y * Scale, Z * Scale, W * Scale); }
	bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const;
	bool IsIdentity(float Tolerance = SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
	float Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
	float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	void Normalize(float Tolerance = SMALL_NUMBER);
	FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const
	{
		FQuat Result(*this);
		Result.Normalize(Tolerance);
		return Result;
	}
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_QUAT_NORMALIZED; }
	FQuat Inverse() const { return FQuat(-X, -Y, -Z, W); }

	FVector RotateVector(FVector V) const;
	FVector UnrotateVector(FVector V) const;
	FRotator Rotator() const;
	/** (Roll, Pitch, Yaw) in degrees as X, Y, Z. */
	FVector Euler() const;
	FVector GetAxisX() const { return RotateVector(FVector(1.f, 0.f, 0.f)); }
	FVector GetAxisY() const { return RotateVector(FVector(0.f, 1.f, 0.f)); }
	FVector GetAxisZ() const { return RotateVector(FVector(0.f, 0.f, 1.f)); }
	FVector GetForwardVector() const { return GetAxisX(); }
	FVector GetRightVector() const { return GetAxisY(); }
	FVector GetUpVector() const { return GetAxisZ(); }
	float GetAngle() const { return 2.f * FMath::Acos(W); }
	bool ContainsNaN() const
	{
		return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
	}

	static FQuat MakeFromEuler(const FVector& Euler);
	static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, float Slerp);

	FString ToString() const;
};
