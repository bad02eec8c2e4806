// Stands in for the engine's FVector2D: two floats X, Y with the engine's operators and ToString ("X=%3.3f Y=%3.3f").
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"

// Holds a pair of floats and does its arithmetic one axis at a time. The binary operators return
// new values, while the compound ones change this object and return it so that calls can be
// chained. Lengths and products are computed inline, but the integer and text conversions are only
// declared here.
struct CORE_API FVector2D
{
	float X = 0.f;
	float Y = 0.f;

	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;

	constexpr FVector2D() = default;
	constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
	// The argument is ignored; X and Y become zero through their member initialisers.
	explicit FVector2D(EForceInit) {}
	FVector2D(const FIntPoint& InPos);
	explicit FVector2D(const FVector& V);

	FVector2D operator+(const FVector2D& V) const { return FVector2D(X + V.X, Y + V.Y); }
	FVector2D operator-(const FVector2D& V) const { return FVector2D(X - V.X, Y - V.Y); }
	FVector2D operator*(const FVector2D& V) const { return FVector2D(X * V.X, Y * V.Y); }
	FVector2D operator/(const FVector2D& V) const { return FVector2D(X / V.X, Y / V.Y); }
	FVector2D operator*(float Scale) const { return FVector2D(X * Scale, Y * Scale); }
	FVector2D operator/(float Scale) const { return FVector2D(X / Scale, Y / Scale); }
	FVector2D operator-() const { return FVector2D(-X, -Y); }
	FVector2D& operator+=(const FVector2D& V)
	{
		X += V.X;
		Y += V.Y;
		return *this;
	}
	FVector2D& operator-=(const FVector2D& V)
	{
		X -= V.X;
		Y -= V.Y;
		return *this;
	}
	FVector2D& operator*=(float Scale)
	{
		X *= Scale;
		Y *= Scale;
		return *this;
	}
	// Exact comparison; use Equals for values that have been through rounding arithmetic.
	bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	bool operator!=(const FVector2D& V) const { return !(*this == V); }

	float Size() const { return FMath::Sqrt(X * X + Y * Y); }
	float SizeSquared() const { return X * X + Y * Y; }
	bool IsZero() const { return X == 0.f && Y == 0.f; }
	// Each axis is tested on its own, so the accepted area is a square: with Tolerance 1, (0,0)
	// equals (1,1) though they lie about 1.41 apart.
	bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}
	float GetMax() const { return FMath::Max(X, Y); }
	float GetMin() const { return FMath::Min(X, Y); }
	FIntPoint IntPoint() const;
	static float DotProduct(const FVector2D& A, const FVector2D& B) { return A.X * B.X + A.Y * B.Y; }
	// Signed result: (1,0) with (0,1) gives 1, and swapping the arguments gives -1.
	static float CrossProduct(const FVector2D& A, const FVector2D& B) { return A.X * B.Y - A.Y * B.X; }
	FString ToString() const;
};

inline FVector2D operator*(float Scale, const FVector2D& V)
{
	return V * Scale;
}
