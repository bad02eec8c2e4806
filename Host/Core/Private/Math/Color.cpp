/*
 * Converts colours between 8-bit channels, linear floats and text. Building an FLinearColor from
 * an FColor undoes the sRGB curve, while ReinterpretAsLinear merely divides by 255. Alpha is
 * stored linearly and is not put through a curve in either direction. The ways back to bytes
 * differ in rounding and in whether the sRGB curve is applied.
 */
#include "Math/Color.h"

#include "MathTextParse.h"
#include "Misc/Parse.h"

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f);

namespace
{
	// The sRGB curve is a straight line near black and a power above it. Byte 10 is 0.0392, below
	// the limit, and gives 0.0392 / 12.92 = 0.00304; byte 11 is 0.0431 and takes the power branch.
	float SRGBToLinear(uint8 Byte)
	{
		const float C = Byte / 255.f;
		return C <= 0.04045f ? C / 12.92f : FMath::Pow((C + 0.055f) / 1.055f, 2.4f);
	}

	float LinearToSRGB(float C)
	{
		return C <= 0.0031308f ? C * 12.92f : FMath::Pow(C, 1.0f / 2.4f) * 1.055f - 0.055f;
	}

	// Drops the fraction: 0.999 * 255 = 254.745 becomes 254, where QuantizeRoundChannel gives 255.
	// Clamping happens before the cast, so out-of-range values saturate instead of wrapping.
	uint8 QuantizeChannel(float Channel)
	{
		return static_cast<uint8>(FMath::Clamp(FMath::TruncToInt(Channel * 255.f), 0, 255));
	}

	uint8 QuantizeRoundChannel(float Channel)
	{
		return static_cast<uint8>(FMath::Clamp(FMath::RoundToInt(Channel * 255.f), 0, 255));
	}

} // namespace

FLinearColor FColor::ReinterpretAsLinear() const
{
	return FLinearColor(R / 255.f, G / 255.f, B / 255.f, A / 255.f);
}

// Writes red first and alpha last, the order FromHex reads.
FString FColor::ToHex() const
{
	return FString::Printf(TEXT("%02X%02X%02X%02X"), R, G, B, A);
}

FString FColor::ToString() const
{
	return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A);
}

// Accepts 3, 4, 6 or 8 digits after an optional "#". Alpha is 255 when its digits are absent, and
// other lengths give transparent black.
FColor FColor::FromHex(const FString& HexString)
{
	FString Hex = HexString;
	Hex.RemoveFromStart(TEXT("#"));
	const int32 Len = Hex.Len();
	if (Len == 3 || Len == 4)
	{
		// Multiplying by 17 repeats the digit: 8 becomes 136, which is 0x88, and F becomes 255.
		const auto Short = [&Hex](int32 Index) { return static_cast<uint8>(FParse::HexDigit(Hex[Index]) * 17); };
		return FColor(Short(0), Short(1), Short(2), Len == 4 ? Short(3) : 255);
	}
	if (Len == 6 || Len == 8)
	{
		const auto Byte = [&Hex](int32 Index)
		{ return static_cast<uint8>(FParse::HexDigit(Hex[Index]) * 16 + FParse::HexDigit(Hex[Index + 1])); };
		return FColor(Byte(0), Byte(2), Byte(4), Len == 8 ? Byte(6) : 255);
	}
	return FColor(0, 0, 0, 0);
}

FLinearColor::FLinearColor(const FColor& Color)
    : R(SRGBToLinear(Color.R)), G(SRGBToLinear(Color.G)), B(SRGBToLinear(Color.B)), A(Color.A / 255.f)
{
}

FColor FLinearColor::ToFColor(const bool bSRGB) const
{
	float FloatR = FMath::Clamp(R, 0.0f, 1.0f);
	float FloatG = FMath::Clamp(G, 0.0f, 1.0f);
	float FloatB = FMath::Clamp(B, 0.0f, 1.0f);
	const float FloatA = FMath::Clamp(A, 0.0f, 1.0f);
	if (bSRGB)
	{
		FloatR = LinearToSRGB(FloatR);
		FloatG = LinearToSRGB(FloatG);
		FloatB = LinearToSRGB(FloatB);
	}
	FColor Result;
	// Scaling by 255.999 and flooring splits 0..1 into 256 nearly equal steps: 1.0 gives 255 and
	// 0.5 gives 127. The clamps above keep the result within a byte.
	Result.A = static_cast<uint8>(FMath::FloorToInt(FloatA * 255.999f));
	Result.R = static_cast<uint8>(FMath::FloorToInt(FloatR * 255.999f));
	Result.G = static_cast<uint8>(FMath::FloorToInt(FloatG * 255.999f));
	Result.B = static_cast<uint8>(FMath::FloorToInt(FloatB * 255.999f));
	return Result;
}

FColor FLinearColor::Quantize() const
{
	return FColor(QuantizeChannel(R), QuantizeChannel(G), QuantizeChannel(B), QuantizeChannel(A));
}

FColor FLinearColor::QuantizeRound() const
{
	return FColor(QuantizeRoundChannel(R), QuantizeRoundChannel(G), QuantizeRoundChannel(B), QuantizeRoundChannel(A));
}

// Uses a plain 2.2 power instead of the piecewise sRGB curve, so results differ slightly: byte 128
// gives about 0.2195 here and 0.2159 through the FColor constructor.
FLinearColor FLinearColor::FromPow22Color(const FColor& Color)
{
	return FLinearColor(FMath::Pow(Color.R / 255.f, 2.2f), FMath::Pow(Color.G / 255.f, 2.2f),
	                    FMath::Pow(Color.B / 255.f, 2.2f), Color.A / 255.f);
}

FString FLinearColor::ToString() const
{
	return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A);
}

bool FLinearColor::InitFromString(const FString& InSourceString)
{
	R = G = B = 0.f;
	A = 1.f;
	// Reading stops at the first missing key, so with "R=1 B=1" the call fails and B stays 0.
	// Alpha is optional and does not affect the return value.
	const bool bSuccessful = MathTextParse::ReadFloat(InSourceString, TEXT("R="), R) &&
	                         MathTextParse::ReadFloat(InSourceString, TEXT("G="), G) &&
	                         MathTextParse::ReadFloat(InSourceString, TEXT("B="), B);
	if (!MathTextParse::ReadFloat(InSourceString, TEXT("A="), A))
	{
		A = 1.f;
	}
	return bSuccessful;
}
