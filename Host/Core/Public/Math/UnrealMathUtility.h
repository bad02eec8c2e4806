// Stands in for the engine's FMath and math constants; conversions to int use the engine's rules (FloorToInt floors,
// TruncToInt truncates, RoundToInt is FloorToInt(F + 0.5)).
#pragma once

#include "CoreTypes.h"
#include "Math/NumericLimits.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#undef PI
#define PI (3.1415926535897932f)
#define SMALL_NUMBER (1.e-8f)
#define KINDA_SMALL_NUMBER (1.e-4f)
#define BIG_NUMBER (3.4e+38f)
#define EULERS_NUMBER (2.71828182845904523536f)
#define DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define INV_PI (0.31830988618f)
#define HALF_PI (1.57079632679f)
#define DOUBLE_SMALL_NUMBER (1.e-8)
#define DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define DELTA (0.00001f)
#define THRESH_VECTOR_NORMALIZED (0.01f)
#define THRESH_QUAT_NORMALIZED (0.01f)

struct CORE_API FMath
{
	template <class T> static constexpr T Min(const T A, const T B) { return (A <= B) ? A : B; }
	template <class T> static constexpr T Max(const T A, const T B) { return (A >= B) ? A : B; }
	template <class T> static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <class T> static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }
	template <class T> static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		return X < MinValue ? MinValue : X < MaxValue ? X : MaxValue;
	}
	template <class T> static constexpr T Abs(const T A) { return (A >= T(0)) ? A : -A; }
	template <class T> static constexpr T Sign(const T A) { return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0)); }
	template <class T> static constexpr T Square(const T A) { return A * A; }
	template <class T> static constexpr T Cube(const T A) { return A * A * A; }
	template <class T, class U> static T Lerp(const T& A, const T& B, const U& Alpha)
	{
		return (T)(A + Alpha * (B - A));
	}
	template <class T> static constexpr bool IsPowerOfTwo(T Value) { return ((Value & (Value - 1)) == (T)0); }
	template <class T> static T DivideAndRoundUp(T Dividend, T Divisor) { return (Dividend + Divisor - 1) / Divisor; }

	static int32 TruncToInt(float F) { return static_cast<int32>(F); }
	static int32 TruncToInt(double F) { return static_cast<int32>(F); }
	static float TruncToFloat(float F) { return std::trunc(F); }
	static int32 FloorToInt(float F) { return static_cast<int32>(std::floor(F)); }
	static int32 FloorToInt(double F) { return static_cast<int32>(std::floor(F)); }
	static float FloorToFloat(float F) { return std::floor(F); }
	static double FloorToDouble(double F) { return std::floor(F); }
	static int32 RoundToInt(float F) { return FloorToInt(F + 0.5f); }
	static int32 RoundToInt(double F) { return FloorToInt(F + 0.5); }
	static float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	static int32 CeilToInt(float F) { return static_cast<int32>(std::ceil(F)); }
	static int32 CeilToInt(double F) { return static_cast<int32>(std::ceil(F)); }
	static float CeilToFloat(float F) { return std::ceil(F); }
	static float Frac(float Value) { return Value - FloorToFloat(Value); }
	static float Fractional(float Value) { return Value - TruncToFloat(Value); }
	static float Fmod(float X, float Y) { return Y == 0.0f ? 0.0f : std::fmod(X, Y); }

	static float Sqrt(float Value) { return std::sqrt(Value); }
	static double Sqrt(double Value) { return std::sqrt(Value); }
	static float InvSqrt(float F) { return 1.0f / std::sqrt(F); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static float Exp(float Value) { return std::exp(Value); }
	static float Loge(float Value) { return std::log(Value); }
	static float LogX(float Base, float Value) { return std::log(Value) / std::log(Base); }
	static float Log2(float Value) { return std::log2(Value); }

	static float Sin(float Value) { return std::sin(Value); }
	static double Sin(double Value) { return std::sin(Value); }
	static float Cos(float Value) { return std::cos(Value); }
	static double Cos(double Value) { return std::cos(Value); }
	static float Tan(float Value) { return std::tan(Value); }
	static double Tan(double Value) { return std::tan(Value); }
	static float Asin(float Value) { return std::asin(Value < -1.f ? -1.f : Value < 1.f ? Value : 1.f); }
	static float Acos(float Value) { return std::acos(Value < -1.f ? -1.f : Value < 1.f ? Value : 1.f); }
	static float Atan(float Value) { return std::atan(Value); }
	static double Atan(double Value) { return std::atan(Value); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}

	template <class T> static auto DegreesToRadians(T const& DegVal) -> decltype(DegVal * (PI / 180.f))
	{
		return DegVal * (PI / 180.f);
	}
	template <class T> static auto RadiansToDegrees(T const& RadVal) -> decltype(RadVal * (180.f / PI))
	{
		return RadVal * (180.f / PI);
	}

	static bool IsNaN(float A) { return std::isnan(A); }
	static bool IsNaN(double A) { return std::isnan(A); }
	static bool IsFinite(float A) { return std::isfinite(A); }
	static bool IsFinite(double A) { return std::isfinite(A); }
	static bool IsNearlyEqual(float A, float B, float ErrorTolerance = SMALL_NUMBER)
	{
		return Abs<float>(A - B) <= ErrorTolerance;
	}
	static bool IsNearlyEqual(double A, double B, double ErrorTolerance = DOUBLE_SMALL_NUMBER)
	{
		return Abs<double>(A - B) <= ErrorTolerance;
	}
	static bool IsNearlyZero(float Value, float ErrorTolerance = SMALL_NUMBER)
	{
		return Abs<float>(Value) <= ErrorTolerance;
	}
	static bool IsNearlyZero(double Value, double ErrorTolerance = DOUBLE_SMALL_NUMBER)
	{
		return Abs<double>(Value) <= ErrorTolerance;
	}

	/** Maps Value from the input range to the output range, clamped to the output range. */
	static float GetMappedRangeValueClamped(float InMin, float InMax, float OutMin, float OutMax, float Value)
	{
		const float Divisor = InMax - InMin;
		const float Pct = Divisor == 0.f ? (Value >= InMax ? 1.f : 0.f) : Clamp((Value - InMin) / Divisor, 0.f, 1.f);
		return Lerp(OutMin, OutMax, Pct);
	}

	static void RandInit(int32 Seed);
	/** A random float in [0, 1). */
	static float FRand();
	/** A random integer in [Min, Max]. */
	static int32 RandRange(int32 Min, int32 Max);
	static float FRandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }
	static int32 RandHelper(int32 A) { return A > 0 ? RandRange(0, A - 1) : 0; }
};
