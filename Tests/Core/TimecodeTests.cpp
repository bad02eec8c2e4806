// Timecode labels of frame numbers and back, with the drop-frame form of 29.97 and 59.94 frames a second, and
// the frame time types that carry them.
#include "CoreMinimal.h"
#include "Misc/QualifiedFrameTime.h"
#include "Misc/Timecode.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
	// Returning a std::string copies the characters before the macro's temporary buffer goes away
	// at the end of the statement.
	std::string Label(const FTimecode& Timecode)
	{
		return TCHAR_TO_UTF8(*Timecode.ToString());
	}

	const FFrameRate Rate24(24, 1);
	const FFrameRate Rate25(25, 1);
	const FFrameRate Rate30(30, 1);
	// The NTSC rates are kept as exact fractions, since 30000/1001 has no finite decimal form.
	const FFrameRate Rate2997(30000, 1001);
	const FFrameRate Rate5994(60000, 1001);
	const FFrameRate Rate23976(24000, 1001);

	TEST(Timecode, FrameNumbersLabelAsTheEngineDoes)
	{
		struct FCase
		{
			int32 Frame;
			FFrameRate Rate;
			bool bDropFrame;
			const char* Expected;
		};
		// With drop frame at 29.97, the first minute of each ten has 1800 labels and the other
		// nine have 1798, so ten minutes take 1800 + 9 * 1798 = 17982 frames and an hour takes
		// 107892. Frame 1800 is therefore the first of minute one, labelled ;02. Negative frames
		// mirror the positive labels behind a minus sign.
		const FCase Cases[] = {
		    {0, Rate24, false, "00:00:00:00"},
		    {263, Rate25, false, "00:00:10:13"},
		    {30 * 3600 + 30 * 61 + 5, Rate30, false, "01:01:01:05"},
		    // 29.97 labels without dropping count 30 a second.
		    {1800, Rate2997, false, "00:01:00:00"},
		    // Drop frame: the labels ;00 and ;01 of every minute but each tenth do not exist.
		    {1799, Rate2997, true, "00:00:59;29"},
		    {1800, Rate2997, true, "00:01:00;02"},
		    {17981, Rate2997, true, "00:09:59;29"},
		    {17982, Rate2997, true, "00:10:00;00"},
		    {17982 + 1800, Rate2997, true, "00:11:00;02"},
		    {107892, Rate2997, true, "01:00:00;00"},
		    // 59.94 drops four labels a minute.
		    {3599, Rate5994, true, "00:00:59;59"},
		    {3600, Rate5994, true, "00:01:00;04"},
		    // A rate that has no drop-frame form keeps whole labels even when asked for them.
		    {24, Rate23976, true, "00:00:01:00"},
		    {-30, Rate30, false, "-00:00:01:00"},
		    {-1800, Rate2997, true, "-00:01:00;02"},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Expected);
			const FTimecode Timecode = FTimecode::FromFrameNumber(Case.Frame, Case.Rate, Case.bDropFrame);
			EXPECT_EQ(Label(Timecode), Case.Expected);
			// Only the rate is passed back, because the timecode itself carries whether it is in
			// drop-frame form.
			EXPECT_EQ(Timecode.ToFrameNumber(Case.Rate).Value, Case.Frame);
		}
	}

	TEST(Timecode, DropFrameLabelsRoundTripOverHours)
	{
		for (const FFrameRate& Rate : {Rate2997, Rate5994})
		{
			// The range covers about four hours at 59.94 and eight at 29.97. The step of 7 shares
			// no factor with the ten-minute cycles of 35964 and 17982 frames, so the loop still
			// reaches each position within a cycle.
			for (int32 Frame = 0; Frame < 4 * 60 * 60 * 60; Frame += 7)
			{
				const FTimecode Timecode = FTimecode::FromFrameNumber(Frame, Rate, true);
				ASSERT_TRUE(Timecode.bDropFrameFormat);
				ASSERT_EQ(Timecode.ToFrameNumber(Rate).Value, Frame) << Label(Timecode);
				// No label that drop frame skips is ever produced.
				ASSERT_FALSE(Timecode.Seconds == 0 && Timecode.Minutes % 10 != 0 &&
				             Timecode.Frames < (Rate == Rate2997 ? 2 : 4))
				    << Label(Timecode);
			}
		}
	}

	TEST(Timecode, ExtremeFramesAndInvalidRatesDoNotOverflow)
	{
		// The magnitude of the smallest int32 doesn't fit in an int32, so negating it there would
		// overflow. At 30 frames a second, 2147483648 frames are 71582788 seconds and 8 frames,
		// and the hours run on past 24.
		const int32 Smallest = std::numeric_limits<int32>::min();
		const FTimecode Lowest = FTimecode::FromFrameNumber(Smallest, Rate30, false);
		EXPECT_EQ(Label(Lowest), "-19884:06:28:08");
		EXPECT_EQ(Lowest.ToFrameNumber(Rate30).Value, Smallest);
		EXPECT_EQ(FTimecode::FromFrameNumber(Smallest, Rate2997, true).ToFrameNumber(Rate2997).Value, Smallest);

		// A zero numerator or denominator gives no usable rate. Both directions then return zero
		// values instead of dividing by zero.
		for (const FFrameRate& Invalid : {FFrameRate(0, 0), FFrameRate(30, 0), FFrameRate(0, 1)})
		{
			EXPECT_EQ(FTimecode::FromFrameNumber(100, Invalid, false), FTimecode());
			EXPECT_EQ(FTimecode(0, 0, 1, 0, false).ToFrameNumber(Invalid).Value, 0);
		}
	}

	TEST(Timecode, FieldsPastTheirRangeCarry)
	{
		// 61 seconds and 35 frames make 61 * 30 + 35 = 1865 frames, the same as 62 seconds and 5
		// frames.
		EXPECT_EQ(FTimecode(0, 0, 61, 35, false).ToFrameNumber(Rate30).Value, 62 * 30 + 5);
		EXPECT_EQ(FTimecode(0, 59, 60, 0, false).ToFrameNumber(Rate25).Value, 3600 * 25);
	}

	TEST(Timecode, OnlyTheNtscRatesHaveADropFrameForm)
	{
		EXPECT_TRUE(FTimecode::IsDropFormatTimecodeSupported(Rate2997));
		EXPECT_TRUE(FTimecode::IsDropFormatTimecodeSupported(Rate5994));
		// 29.97 written as 2997/100 is not the NTSC rate.
		for (const FFrameRate& Rate :
		     {Rate24, Rate25, Rate30, Rate23976, FFrameRate(60, 1), FFrameRate(2997, 100), FFrameRate(0, 0)})
		{
			EXPECT_FALSE(FTimecode::IsDropFormatTimecodeSupported(Rate)) << Rate.Numerator << "/" << Rate.Denominator;
		}
	}

	TEST(Timecode, LabelSigns)
	{
		EXPECT_EQ(TCHAR_TO_UTF8(*FTimecode(1, 2, 3, 4, false).ToString(true)), std::string("+01:02:03:04"));
		// A negative seconds field puts one minus sign before the whole label, and the field
		// itself prints without it. The semicolon comes from the drop-frame flag.
		EXPECT_EQ(Label(FTimecode(0, 0, -1, 0, true)), "-00:00:01;00");
	}

	TEST(QualifiedFrameTime, StartsAtFrameZeroOf24AndConvertsThroughTimecodes)
	{
		const FQualifiedFrameTime Default;
		EXPECT_EQ(Default.Time.GetFrame().Value, 0);
		EXPECT_EQ(Default.Time.GetSubFrame(), 0.0f);
		EXPECT_EQ(Default.Rate, Rate24);

		// Label ;02 of minute one counts as 1802 frames, less the two dropped labels, which gives
		// 1800. At 30000/1001 that lasts 60.06 seconds, not 60.
		const FQualifiedFrameTime FromLabel(FTimecode(0, 1, 0, 2, true), Rate2997);
		EXPECT_EQ(FromLabel.Time.GetFrame().Value, 1800);
		EXPECT_DOUBLE_EQ(FromLabel.AsSeconds(), 1800 * 1001.0 / 30000.0);
		// The subframe counts towards the time: 50.5 / 25 = 2.02 seconds.
		EXPECT_DOUBLE_EQ(FQualifiedFrameTime(FFrameTime(FFrameNumber(50), 0.5f), Rate25).AsSeconds(), 2.02);
	}
} // namespace
