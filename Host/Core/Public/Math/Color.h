// Stands in for the engine's FColor (bytes laid out B, G, R, A as on the engine's Windows builds) and FLinearColor (R,
// G, B, A floats) with the engine's conversions: ToFColor clamps to [0, 1], applies the sRGB curve when asked and
// floors after scaling by 255.999; FLinearColor(FColor) reads the bytes as sRGB.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Templates/TypeHash.h"

// Holds colours in two forms, four bytes for storage and four floats for arithmetic, and converts
// between them. An FColor turns into an FLinearColor implicitly through the constructor, while the
// way back is an explicit call such as ToFColor or Quantize. Both types treat alpha as an ordinary
// fourth channel in comparison and hashing, and the float operators scale and add it too.
struct CORE_API FColor
{
	// The order matters: on a little-endian machine these four bytes read as one uint32 give
	// 0xAARRGGBB, so the writable DWColor() agrees with the const one.
	uint8 B = 0;
	uint8 G = 0;
	uint8 R = 0;
	uint8 A = 0;

	static const FColor White;
	static const FColor Black;
	static const FColor Transparent;
	static const FColor Red;
	static const FColor Green;
	static const FColor Blue;
	static const FColor Yellow;
	static const FColor Cyan;
	static const FColor Magenta;
	static const FColor Orange;
	static const FColor Purple;
	static const FColor Turquoise;
	static const FColor Silver;
	static const FColor Emerald;

	// Leaves all four bytes zero, alpha included, whereas the constructor below defaults alpha to
	// 255.
	constexpr FColor() = default;
	constexpr FColor(uint8 InR, uint8 InG, uint8 InB, uint8 InA = 255) : B(InB), G(InG), R(InR), A(InA) {}
	explicit FColor(EForceInit) {}
	/** The packed value 0xAARRGGBB. */
	explicit FColor(uint32 InColor)
	    : B(InColor & 0xff), G((InColor >> 8) & 0xff), R((InColor >> 16) & 0xff), A((InColor >> 24) & 0xff)
	{
	}

	uint32& DWColor() { return *reinterpret_cast<uint32*>(this); }
	// Built by shifts, so the value does not depend on byte order. FColor(1, 2, 3, 4) gives
	// 0x04010203 here and 0x01020304 from ToPackedRGBA.
	uint32 DWColor() const { return (uint32(A) << 24) | (uint32(R) << 16) | (uint32(G) << 8) | uint32(B); }
	uint32 ToPackedARGB() const { return DWColor(); }
	uint32 ToPackedRGBA() const { return (uint32(R) << 24) | (uint32(G) << 16) | (uint32(B) << 8) | uint32(A); }
	bool operator==(const FColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FColor& C) const { return !(*this == C); }
	FColor WithAlpha(uint8 Alpha) const { return FColor(R, G, B, Alpha); }
	/** Each byte divided by 255, without the sRGB curve. */
	FLinearColor ReinterpretAsLinear() const;
	FString ToHex() const;
	FString ToString() const;
	static FColor FromHex(const FString& HexString);

	friend uint32 GetTypeHash(const FColor& Color) { return Color.DWColor(); }
};

struct CORE_API FLinearColor
{
	// Component() counts from R in this order, so 0 is R and 3 is A.
	float R = 0.f;
	float G = 0.f;
	float B = 0.f;
	float A = 0.f;

	static const FLinearColor White;
	static const FLinearColor Gray;
	static const FLinearColor Black;
	static const FLinearColor Transparent;
	static const FLinearColor Red;
	static const FLinearColor Green;
	static const FLinearColor Blue;
	static const FLinearColor Yellow;

	constexpr FLinearColor() = default;
	constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
	explicit FLinearColor(EForceInit) {}
	/** Reads the bytes as sRGB. */
	FLinearColor(const FColor& Color);
	// X, Y and Z become R, G and B unclamped, with alpha set to opaque.
	explicit FLinearColor(const FVector& Vector) : R(Vector.X), G(Vector.Y), B(Vector.Z), A(1.f) {}

	FColor ToFColor(const bool bSRGB) const;
	FColor Quantize() const;
	FColor QuantizeRound() const;
	static FLinearColor FromSRGBColor(const FColor& Color) { return FLinearColor(Color); }
	static FLinearColor FromPow22Color(const FColor& Color);

	// The operators do not clamp, and alpha takes part: adding two opaque colours gives alpha 2.
	// Use GetClamped to return to a range.
	FLinearColor operator+(const FLinearColor& C) const { return FLinearColor(R + C.R, G + C.G, B + C.B, A + C.A); }
	FLinearColor operator-(const FLinearColor& C) const { return FLinearColor(R - C.R, G - C.G, B - C.B, A - C.A); }
	FLinearColor operator*(const FLinearColor& C) const { return FLinearColor(R * C.R, G * C.G, B * C.B, A * C.A); }
	FLinearColor operator*(float S) const { return FLinearColor(R * S, G * S, B * S, A * S); }
	FLinearColor operator/(float S) const { return FLinearColor(R / S, G / S, B / S, A / S); }
	FLinearColor& operator+=(const FLinearColor& C)
	{
		R += C.R;
		G += C.G;
		B += C.B;
		A += C.A;
		return *this;
	}
	FLinearColor& operator*=(float S)
	{
		R *= S;
		G *= S;
		B *= S;
		A *= S;
		return *this;
	}
	// Exact float comparison; use Equals for computed colours.
	bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
	bool operator!=(const FLinearColor& C) const { return !(*this == C); }
	bool Equals(const FLinearColor& C, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		// Each channel is tested on its own with a strict less-than, so a difference equal to
		// Tolerance fails and a Tolerance of 0 never matches.
		return FMath::Abs(R - C.R) < Tolerance && FMath::Abs(G - C.G) < Tolerance && FMath::Abs(B - C.B) < Tolerance &&
		       FMath::Abs(A - C.A) < Tolerance;
	}
	// Index must be 0 to 3; it is not checked.
	float& Component(int32 Index) { return (&R)[Index]; }
	float Component(int32 Index) const { return (&R)[Index]; }
	FLinearColor CopyWithNewOpacity(float NewOpacity) const { return FLinearColor(R, G, B, NewOpacity); }
	FLinearColor GetClamped(float InMin = 0.0f, float InMax = 1.0f) const
	{
		return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
		                    FMath::Clamp(A, InMin, InMax));
	}
	// Alpha counts, so an opaque colour with R, G and B below 1 gives 1.
	float GetMax() const { return FMath::Max(FMath::Max(FMath::Max(R, G), B), A); }
	// The weights add up to 1, so white gives about 1 and pure red 0.3; alpha is ignored.
	float GetLuminance() const { return R * 0.3f + G * 0.59f + B * 0.11f; }
	FString ToString() const;
	bool InitFromString(const FString& InSourceString);

	friend uint32 GetTypeHash(const FLinearColor& Color)
	{
		// Hashes the same four channels that operator== compares; keep the two in step if a
		// channel is added.
		return HashCombine(HashCombine(GetTypeHash(Color.R), GetTypeHash(Color.G)),
		                   HashCombine(GetTypeHash(Color.B), GetTypeHash(Color.A)));
	}
};

// A free function because the left operand is a float; it lets 2.0f * Color compile.
inline FLinearColor operator*(float S, const FLinearColor& C)
{
	return C * S;
}
