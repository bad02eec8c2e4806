// Stands in for the engine's FVector4: four floats X, Y, Z, W.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Vector.h"

// Holds four floats that can be reached by name or by index, with arithmetic and comparison that
// treat W like the other three components.
struct CORE_API FVector4
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;
	float W = 0.f;

	constexpr FVector4() = default;
	// W defaults to 1 here and in the FVector constructor, whereas a default-constructed value has
	// W = 0.
	constexpr FVector4(float InX, float InY, float InZ = 0.f, float InW = 1.f) : X(InX), Y(InY), Z(InZ), W(InW) {}
	FVector4(const FVector& V, float InW = 1.f) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}
	explicit FVector4(EForceInit) {}

	float& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 4);
		// Steps from X to its neighbours, so X, Y, Z and W must stay adjacent and in this order;
		// index 2 is Z.
		return (&X)[Index];
	}
	float operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 4);
		return (&X)[Index];
	}
	FVector4 operator+(const FVector4& V) const { return FVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
	FVector4 operator-(const FVector4& V) const { return FVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
	FVector4 operator*(float S) const { return FVector4(X * S, Y * S, Z * S, W * S); }
	bool operator==(const FVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	bool operator!=(const FVector4& V) const { return !(*this == V); }
	bool Equals(const FVector4& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
		       FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
	}
	FString ToString() const;
};

// W is dropped, not divided out: (2,4,6,2) becomes (2,4,6).
inline FVector::FVector(const FVector4& V) : X(V.X), Y(V.Y), Z(V.Z) {}
