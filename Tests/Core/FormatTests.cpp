// The engine-style printf formatter behind FString::Printf and UE_LOG.
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	// Compares formatter output with expected text, one table row per feature, and then feeds it
	// arguments that do not fit their format. A row formats while the table is being built, and
	// the loop afterwards only compares, so a wrong result names its own row and the rest are
	// still checked. Mismatches stop the process and are therefore death tests that match part of
	// the message.
	struct FFormatCase
	{
		FString Expected;
		FString Actual;
	};

	TEST(Format, ConversionsFlagsWidthsAndPrecision)
	{
		const TCHAR* Name = TEXT("Pivora");
		// Both values lie outside the 32-bit range, so a conversion that dropped the upper half
		// would show.
		const int64 Big = -9000000000LL;
		const uint64 BigUnsigned = 18000000000ULL;
		// Rows with less obvious rules: %.3s cuts "Pivora" to "Piv", %*d takes its width 4 from
		// the argument before the value 7, a null string prints as "(null)", and small integer
		// types and bools are accepted by %d and %u.
		const FFormatCase Cases[] = {
		    {TEXT("plain"), FString::Printf(TEXT("plain"))},
		    {TEXT("100%"), FString::Printf(TEXT("%d%%"), 100)},
		    {TEXT("-42"), FString::Printf(TEXT("%d"), -42)},
		    {TEXT("7"), FString::Printf(TEXT("%i"), 7)},
		    {TEXT("4294967295"), FString::Printf(TEXT("%u"), 0xffffffffu)},
		    {TEXT("ff FF"), FString::Printf(TEXT("%x %X"), 255, 255)},
		    {TEXT("0x00ff"), FString::Printf(TEXT("0x%04x"), 255)},
		    {TEXT("   42|42   |00042|+42"), FString::Printf(TEXT("%5d|%-5d|%05d|%+d"), 42, 42, 42, 42)},
		    {TEXT("-9000000000 18000000000"), FString::Printf(TEXT("%lld %llu"), Big, BigUnsigned)},
		    {TEXT("3.141593 3.14 3.1"), FString::Printf(TEXT("%f %.2f %.1f"), 3.14159265, 3.14159265, 3.14159265f)},
		    {TEXT("  2.50"), FString::Printf(TEXT("%6.2f"), 2.5)},
		    {TEXT("1.500000e+00 0.25"), FString::Printf(TEXT("%e %g"), 1.5, 0.25)},
		    {TEXT("[Pivora] [  Pivora] [Pivora  ] [Piv]"),
		     FString::Printf(TEXT("[%s] [%8s] [%-8s] [%.3s]"), Name, Name, Name, Name)},
		    {TEXT("(null)"), FString::Printf(TEXT("%s"), static_cast<const TCHAR*>(nullptr))},
		    {TEXT("A-\u00e9"), FString::Printf(TEXT("%c-%c"), TEXT('A'), TEXT('\u00e9'))},
		    {TEXT("   7"), FString::Printf(TEXT("%*d"), 4, 7)},
		    {TEXT("1 0"), FString::Printf(TEXT("%d %d"), true, false)},
		    {TEXT("0x10"), FString::Printf(TEXT("%p"), reinterpret_cast<void*>(0x10))},
		    {TEXT("5 300"), FString::Printf(TEXT("%d %u"), static_cast<uint8>(5), static_cast<uint16>(300))},
		};
		for (const FFormatCase& Case : Cases)
		{
			// The comparison is case-sensitive because FString == would accept "FF" for "ff" and
			// miss a mix-up of %x and %X.
			EXPECT_TRUE(Case.Actual.Equals(Case.Expected, ESearchCase::CaseSensitive))
			    << "expected \"" << TCHAR_TO_UTF8(*Case.Expected) << "\" got \"" << TCHAR_TO_UTF8(*Case.Actual) << "\"";
		}
	}

	TEST(Format, LongResultsAreNotCut)
	{
		const FString Long = FString::ChrN(5000, TEXT('x'));
		// The 5000 characters and the two brackets must all arrive, so no fixed-size buffer may
		// limit the result.
		EXPECT_EQ(FString::Printf(TEXT("<%s>"), *Long).Len(), 5002);
	}

	class FormatDeathTest : public testing::Test
	{
	protected:
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	TEST_F(FormatDeathTest, MismatchedArgumentsStopTheProcess)
	{
		const FString Text(TEXT("text"));
		// 2 to the power of 40 does not fit in 32 bits; %d refuses the 64-bit type instead of
		// printing part of the value.
		const int64 Big = 1LL << 40;
		EXPECT_DEATH(FString::Printf(TEXT("%s"), 5), "%s takes a TCHAR string");
		// A narrow literal is an array of char, not TCHAR, and is refused just like the integer
		// above.
		EXPECT_DEATH(FString::Printf(TEXT("%s"), "ansi"), "%s takes a TCHAR string");
		EXPECT_DEATH(FString::Printf(TEXT("%d"), 1.5), "%d takes an integer");
		// An integer is not converted for %f, nor a double for %d; the argument's type has to
		// match the conversion.
		EXPECT_DEATH(FString::Printf(TEXT("%f"), 3), "%f takes a floating point value");
		EXPECT_DEATH(FString::Printf(TEXT("%d"), Big), "64-bit integer");
		// The argument count must match exactly: one too few stops the process, and so does one
		// too many in the next case.
		EXPECT_DEATH(FString::Printf(TEXT("%d %d"), 1), "needs more arguments");
		EXPECT_DEATH(FString::Printf(TEXT("%d"), 1, 2), "more arguments were passed");
		EXPECT_DEATH(FString::Printf(TEXT("%y"), 1), "unknown conversion");
		// The log macro applies the same argument checks; Len gives an integer where %s wants a
		// string.
		EXPECT_DEATH(UE_LOG(LogTemp, Log, TEXT("%s"), Text.Len()), "%s takes a TCHAR string");
	}
} // namespace
