// Stands in for the engine's FPlane: a vector X, Y, Z with a fourth component W (also a matrix row).
#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"
#include "Math/Vector4.h"

struct FPlane : public FVector
{
	float W = 0.f;

	constexpr FPlane() = default;
	constexpr FPlane(float InX, float InY, float InZ, float InW) : FVector(InX, InY, InZ), W(InW) {}
	FPlane(const FVector4& V) : FVector(V.X, V.Y, V.Z), W(V.W) {}
	FPlane(const FVector& InNormal, float InW) : FVector(InNormal), W(InW) {}
	/** The plane through Base with the given normal. */
	FPlane(const FVector& InBase, const FVector& InNormal) : FVector(InNormal), W(FVector::DotProduct(InBase, InNormal))
	{
	}
	explicit FPlane(EForceInit) {}

	float PlaneDot(const FVector& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
	bool operator==(const FPlane& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	bool operator!=(const FPlane& V) const { return !(*this == V); }
};
