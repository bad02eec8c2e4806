/*
 * Implements quaternion rotation, interpolation and conversion to and from rotators and Euler
 * angles. A product A * B applies B first and then A, the reverse of the matrix order. Rotating
 * vectors and extracting angles assume unit length, which Normalize restores. Euler conversions go
 * through FRotator.
 */
#include "Math/Quat.h"

#include "Math/Rotator.h"

const FQuat FQuat::Identity(0.f, 0.f, 0.f, 1.f);

FQuat::FQuat(const FRotator& R)
{
	*this = R.Quaternion();
}

// Axis must be a unit vector for the result to be one. The half angle is stored: a turn of PI
// about Z gives (0, 0, 1, 0).
FQuat::FQuat(FVector Axis, float AngleRad)
{
	const float HalfA = 0.5f * AngleRad;
	float S, C;
	FMath::SinCos(&S, &C, HalfA);
	X = S * Axis.X;
	Y = S * Axis.Y;
	Z = S * Axis.Z;
	W = C;
}

FQuat FQuat::operator*(const FQuat& Q) const
{
	return FQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
	             W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
}

// Q and -Q describe the same rotation, so a match with either sign counts.
bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
	return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance && FMath::Abs(Z - Q.Z) <= Tolerance &&
	        FMath::Abs(W - Q.W) <= Tolerance) ||
	       (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance && FMath::Abs(Z + Q.Z) <= Tolerance &&
	        FMath::Abs(W + Q.W) <= Tolerance);
}

void FQuat::Normalize(float Tolerance)
{
	const float SquareSum = SizeSquared();
	// Tolerance is compared with the squared length. Shorter quaternions become Identity, which
	// avoids dividing by almost zero.
	if (SquareSum >= Tolerance)
	{
		const float Scale = FMath::InvSqrt(SquareSum);
		X *= Scale;
		Y *= Scale;
		Z *= Scale;
		W *= Scale;
	}
	else
	{
		*this = Identity;
	}
}

// Expands the quaternion sandwich product into two cross products. For a quarter turn about Z and
// V = (1, 0, 0), T is (0, 1.414, 0); the sum V + (0, 1, 0) + (-1, 0, 0) gives (0, 1, 0).
FVector FQuat::RotateVector(FVector V) const
{
	const FVector Q(X, Y, Z);
	const FVector T = FVector::CrossProduct(Q, V) * 2.f;
	return V + (T * W) + FVector::CrossProduct(Q, T);
}

FVector FQuat::UnrotateVector(FVector V) const
{
	// Negating the vector part gives the conjugate, which is the inverse at unit length.
	const FVector Q(-X, -Y, -Z);
	const FVector T = FVector::CrossProduct(Q, V) * 2.f;
	return V + (T * W) + FVector::CrossProduct(Q, T);
}

FRotator FQuat::Rotator() const
{
	// Equals half the sine of the pitch, so it runs from -0.5 to 0.5. The threshold is reached
	// about 0.08 degrees from straight up or down, where yaw and roll turn about the same axis.
	const float SingularityTest = Z * X - W * Y;
	const float YawY = 2.f * (W * Z + X * Y);
	const float YawX = (1.f - 2.f * (FMath::Square(Y) + FMath::Square(Z)));
	const float SingularityThreshold = 0.4999995f;
	const float RadToDeg = (180.f) / PI;
	FRotator RotatorFromQuat;
	if (SingularityTest < -SingularityThreshold)
	{
		RotatorFromQuat.Pitch = -90.f;
		RotatorFromQuat.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		// At this pole 2 * Atan2(X, W) is minus the sum of yaw and roll; at the other it is yaw
		// minus roll. Hence the different signs when roll is recovered.
		RotatorFromQuat.Roll = FRotator::NormalizeAxis(-RotatorFromQuat.Yaw - (2.f * FMath::Atan2(X, W) * RadToDeg));
	}
	else if (SingularityTest > SingularityThreshold)
	{
		RotatorFromQuat.Pitch = 90.f;
		RotatorFromQuat.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		RotatorFromQuat.Roll = FRotator::NormalizeAxis(RotatorFromQuat.Yaw - (2.f * FMath::Atan2(X, W) * RadToDeg));
	}
	else
	{
		RotatorFromQuat.Pitch = FMath::Asin(2.f * SingularityTest) * RadToDeg;
		RotatorFromQuat.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
		RotatorFromQuat.Roll =
		    FMath::Atan2(-2.f * (W * X + Y * Z), (1.f - 2.f * (FMath::Square(X) + FMath::Square(Y)))) * RadToDeg;
	}
	return RotatorFromQuat;
}

FVector FQuat::Euler() const
{
	return Rotator().Euler();
}

FQuat FQuat::MakeFromEuler(const FVector& Euler)
{
	return FRotator::MakeFromEuler(Euler).Quaternion();
}

FQuat FQuat::Slerp(const FQuat& Quat1, const FQuat& Quat2, float Alpha)
{
	const float RawCosom = Quat1 | Quat2;
	// A negative dot product means the long way round, so the absolute value is used here and
	// Scale1 is negated below.
	const float Cosom = RawCosom >= 0.f ? RawCosom : -RawCosom;
	float Scale0;
	float Scale1;
	// Near-equal rotations blend linearly, because Sin(Omega) approaches zero. For rotations 90
	// degrees apart, Omega is 45 degrees and Alpha 0.5 gives both scales 0.541.
	if (Cosom < 0.9999f)
	{
		const float Omega = FMath::Acos(Cosom);
		const float InvSin = 1.f / FMath::Sin(Omega);
		Scale0 = FMath::Sin((1.f - Alpha) * Omega) * InvSin;
		Scale1 = FMath::Sin(Alpha * Omega) * InvSin;
	}
	else
	{
		Scale0 = 1.0f - Alpha;
		Scale1 = Alpha;
	}
	Scale1 = RawCosom >= 0.f ? Scale1 : -Scale1;
	FQuat Result(Scale0 * Quat1.X + Scale1 * Quat2.X, Scale0 * Quat1.Y + Scale1 * Quat2.Y,
	             Scale0 * Quat1.Z + Scale1 * Quat2.Z, Scale0 * Quat1.W + Scale1 * Quat2.W);
	Result.Normalize();
	return Result;
}

FString FQuat::ToString() const
{
	return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W);
}
