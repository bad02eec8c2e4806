// The math types where the engine's conventions matter: Euler order and signs, colour conversion and byte layout.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
	// The components are compared one by one, so a quaternion and its negation, which stand for
	// the same rotation, don't match here. That pins the signs as well as the rotation.
	void ExpectQuat(const FQuat& Actual, float X, float Y, float Z, float W)
	{
		EXPECT_NEAR(Actual.X, X, 1e-5f);
		EXPECT_NEAR(Actual.Y, Y, 1e-5f);
		EXPECT_NEAR(Actual.Z, Z, 1e-5f);
		EXPECT_NEAR(Actual.W, W, 1e-5f);
	}

	TEST(Math, EulerIsRollPitchYawWithTheEngineSigns)
	{
		const float H = 0.70710678f;
		// The Euler vector holds roll, pitch and yaw in X, Y and Z. A turn of 90 degrees gives a
		// half angle of 45, whose sine and cosine are both H. Yaw lands on +Z, while roll and
		// pitch land on -X and -Y.
		ExpectQuat(FQuat::MakeFromEuler(FVector(0.f, 0.f, 90.f)), 0.f, 0.f, H, H);
		ExpectQuat(FQuat::MakeFromEuler(FVector(90.f, 0.f, 0.f)), -H, 0.f, 0.f, H);
		ExpectQuat(FQuat::MakeFromEuler(FVector(0.f, 90.f, 0.f)), 0.f, -H, 0.f, H);

		// FRotator takes pitch, yaw, roll, so (20, 30, 10) is the same rotation as the Euler
		// vector (10, 20, 30).
		const FRotator Rotator(20.f, 30.f, 10.f);
		const FRotator Back = FQuat::MakeFromEuler(FVector(10.f, 20.f, 30.f)).Rotator();
		EXPECT_TRUE(Back.Equals(Rotator, 1e-3f)) << TCHAR_TO_UTF8(*Back.ToString());
		EXPECT_TRUE(Rotator.Quaternion().Euler().Equals(FVector(10.f, 20.f, 30.f), 1e-3f));

		const FVector Forward = FRotator(0.f, 90.f, 0.f).RotateVector(FVector(1.f, 0.f, 0.f));
		EXPECT_TRUE(Forward.Equals(FVector(0.f, 1.f, 0.f), 1e-5f));
		EXPECT_TRUE(FRotationMatrix(Rotator)
		                .TransformVector(FVector(1.f, 2.f, 3.f))
		                .Equals(FVector4(Rotator.RotateVector(FVector(1.f, 2.f, 3.f)), 0.f), 1e-4f));
		const FTransform Transform(Rotator, FVector(1.f, 2.f, 3.f), FVector(2.f));
		EXPECT_TRUE(Transform.InverseTransformPosition(Transform.TransformPosition(FVector(5.f, 6.f, 7.f)))
		                .Equals(FVector(5.f, 6.f, 7.f), 1e-3f));
		EXPECT_TRUE((FMatrix(Transform.ToMatrixWithScale()) * Transform.ToMatrixWithScale().Inverse())
		                .Equals(FMatrix::Identity, 1e-4f));
		// Child * Parent applies the child first. Its location (0, 1, 0) turns by 90 degrees to
		// (-1, 0, 0), and adding the parent's (10, 0, 0) gives (9, 0, 0).
		const FTransform Parent(FRotator(0.f, 90.f, 0.f), FVector(10.f, 0.f, 0.f));
		const FTransform Child(FRotator(0.f, 45.f, 0.f), FVector(0.f, 1.f, 0.f));
		EXPECT_TRUE(((Child * Parent).GetRelativeTransform(Parent)).Equals(Child, 1e-4f));
		EXPECT_TRUE((Child * Parent).GetLocation().Equals(FVector(9.f, 0.f, 0.f), 1e-4f));
	}

	TEST(Math, ColoursConvertAndLayOutAsTheEngine)
	{
		// The constructor takes R, G, B, A, but memory holds B, G, R, A. Read as one little-endian
		// number, that is 0xAARRGGBB.
		const FColor Color(1, 2, 3, 4);
		uint8 Bytes[4];
		std::memcpy(Bytes, &Color, 4);
		EXPECT_EQ(Bytes[0], 3) << "B first";
		EXPECT_EQ(Bytes[1], 2);
		EXPECT_EQ(Bytes[2], 1);
		EXPECT_EQ(Bytes[3], 4);
		EXPECT_EQ(Color.DWColor(), 0x04010203u);

		// Without sRGB, 0.5 * 255 = 127.5 is cut to 127, and an alpha of 2 clamps to 255.
		EXPECT_EQ(FLinearColor(1.f, 0.5f, 0.f, 2.f).ToFColor(false), FColor(255, 127, 0, 255));
		EXPECT_EQ(FLinearColor(0.5f, 0.5f, 0.5f).ToFColor(true), FColor(188, 188, 188));
		// Colour bytes are decoded from sRGB, but alpha stays linear: 51 / 255 = 0.2.
		const FLinearColor FromBytes(FColor(187, 0, 255, 51));
		EXPECT_NEAR(FromBytes.R, 0.4969f, 1e-3f);
		EXPECT_FLOAT_EQ(FromBytes.B, 1.f);
		EXPECT_FLOAT_EQ(FromBytes.A, 0.2f);
		EXPECT_TRUE(FLinearColor(1.0f, 0.5f, 0.0f, 1.0f)
		                .ToString()
		                .Equals(TEXT("(R=1.000000,G=0.500000,B=0.000000,A=1.000000)")));
	}

	TEST(Math, IntegerConversionsAndText)
	{
		EXPECT_EQ(FMath::FloorToInt(-2.5f), -3);
		EXPECT_EQ(FMath::TruncToInt(-2.7f), -2);
		// Halves round towards positive infinity, so 2.5 gives 3 but -2.5 gives -2, not -3.
		EXPECT_EQ(FMath::RoundToInt(2.5f), 3);
		EXPECT_EQ(FMath::RoundToInt(-2.5f), -2);
		EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
		EXPECT_TRUE(FMath::IsNaN(std::nanf("")));
		EXPECT_NEAR(FMath::DegreesToRadians(180.f), PI, 1e-6f);
		EXPECT_TRUE(FVector(1.f, 2.5f, -3.f).ToString().Equals(TEXT("X=1.000 Y=2.500 Z=-3.000")));
		FVector Parsed;
		EXPECT_TRUE(Parsed.InitFromString(TEXT("X=1.5 Y=-2 Z=3")));
		EXPECT_EQ(Parsed, FVector(1.5f, -2.f, 3.f));
		EXPECT_EQ(FVector::ZeroVector.Size(), 0.f);
		EXPECT_FLOAT_EQ(FVector(3.f, 4.f, 0.f).Size(), 5.f);
		EXPECT_EQ(FIntPoint(3, 4) + FIntPoint(1, 1), FIntPoint(4, 5));
	}
} // namespace
