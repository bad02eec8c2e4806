/*
 * Converts between a running frame count and a signed hours, minutes, seconds and frames label,
 * and prints that label. Both directions use the rounded-up rate as labels per second and can
 * apply drop-frame numbering, which skips labels and never real frames, so ToFrameNumber undoes
 * what FromFrameNumber did at the same rate. A negative time carries its sign in each nonzero
 * field. An invalid rate yields an empty timecode or frame 0 instead of a division by zero.
 */
#include "Misc/Timecode.h"

#include "Math/UnrealMathUtility.h"
#include "Misc/ConfigCacheIni.h"

#include <cmath>
#include <cstdlib>

namespace
{
	const TCHAR* const SystemSettingsSection = TEXT("SystemSettings");
	const TCHAR* const DropFormatVariable = TEXT("timecode.UseDropFormatTimecodeByDefaultWhenSupported");

	// Frame labels in one second: 30 at 29.97, 24 at 23.976.
	int64 FramesInSecond(const FFrameRate& Rate)
	{
		return static_cast<int64>(std::ceil(Rate.AsDecimal()));
	}

	// Labels skipped at the start of every minute but each tenth.
	int64 DroppedLabelsPerMinute(int64 FramesPerSecond)
	{
		return FramesPerSecond <= 30 ? 2 : 4;
	}
} // namespace

FTimecode FTimecode::FromFrameNumber(const FFrameNumber& InFrameNumber, const FFrameRate& InFrameRate,
                                     bool bInDropFrame)
{
	if (!InFrameRate.IsValid())
	{
		return FTimecode();
	}
	// 64 bits throughout, so that the most negative frame number has a magnitude.
	const int64 PerSecond = FramesInSecond(InFrameRate);
	const int64 PerMinute = PerSecond * 60;
	const int64 PerHour = PerMinute * 60;
	// A request for drop-frame at a rate without it, such as 24, is ignored, and the result's flag
	// then says non-drop.
	const bool bDropFrame = bInDropFrame && IsDropFormatTimecodeSupported(InFrameRate);

	int64 Labels = std::llabs(static_cast<int64>(InFrameNumber.Value));
	if (bDropFrame)
	{
		const int64 Dropped = DroppedLabelsPerMinute(PerSecond);
		// At 29.97 a ten-minute block has 18000 labels less 2 for nine of its minutes, so 17982
		// real frames; at 59.94 it is 36000 less 36, so 35964.
		const int64 FramesPerTenMinutes = PerMinute * 10 - Dropped * 9;
		const int64 FramesPerDroppingMinute = PerMinute - Dropped;
		const int64 TenMinuteBlocks = Labels / FramesPerTenMinutes;
		const int64 Remainder = Labels % FramesPerTenMinutes;
		Labels += Dropped * 9 * TenMinuteBlocks;
		if (Remainder > Dropped)
		{
			// The first minute of a block keeps all its labels, hence the offset by Dropped. At
			// 29.97 frame 1799 adds nothing and reads 00:00:59;29, while frame 1800 gives 1798 /
			// 1798 = 1 skip, label 1802, and reads 00:01:00;02.
			Labels += Dropped * ((Remainder - Dropped) / FramesPerDroppingMinute);
		}
	}

	const int32 Sign = InFrameNumber.Value < 0 ? -1 : 1;
	return FTimecode(Sign * static_cast<int32>(Labels / PerHour), Sign * static_cast<int32>((Labels / PerMinute) % 60),
	                 Sign * static_cast<int32>((Labels / PerSecond) % 60),
	                 Sign * static_cast<int32>(Labels % PerSecond), bDropFrame);
}

FTimecode FTimecode::FromFrameNumber(const FFrameNumber& InFrameNumber, const FFrameRate& InFrameRate)
{
	return FromFrameNumber(InFrameNumber, InFrameRate, UseDropFormatTimecode(InFrameRate));
}

FFrameNumber FTimecode::ToFrameNumber(const FFrameRate& InFrameRate) const
{
	if (!InFrameRate.IsValid())
	{
		return FFrameNumber(0);
	}
	const int64 PerSecond = FramesInSecond(InFrameRate);
	const int64 PerMinute = PerSecond * 60;
	const int64 PerHour = PerMinute * 60;

	// Overflowing fields carry into the next larger unit first.
	int64 SafeSeconds = Seconds + Frames / PerSecond;
	// Without this carry the drop correction below would count too few minutes. At 30 labels per
	// second, 59 seconds and 30 frames become minute 1, second 0, frame 0.
	const int64 SafeFrames = Frames % PerSecond;
	int64 SafeMinutes = Minutes + SafeSeconds / 60;
	SafeSeconds %= 60;
	const int64 SafeHours = Hours + SafeMinutes / 60;
	SafeMinutes %= 60;

	int64 Total = PerHour * SafeHours + PerMinute * SafeMinutes + PerSecond * SafeSeconds + SafeFrames;
	if (bDropFrameFormat)
	{
		const int64 TotalMinutes = SafeHours * 60 + SafeMinutes;
		// Takes back the labels skipped in each minute not divisible by ten. At 29.97, 00:01:00;02
		// is label 1802, less 2 * (1 - 0), so frame 1800. Division truncates toward zero, so
		// negative times mirror positive ones.
		Total -= DroppedLabelsPerMinute(PerSecond) * (TotalMinutes - TotalMinutes / 10);
	}
	return FFrameNumber(static_cast<int32>(Total));
}

bool FTimecode::IsDropFormatTimecodeSupported(const FFrameRate& InFrameRate)
{
	const double Rate = InFrameRate.AsDecimal();
	// The tolerance is tight enough that the exact fraction matters: 2997/100 differs from
	// 30000/1001 by about 0.00003 and does not count as a drop-frame rate.
	return FMath::IsNearlyEqual(Rate, 30000.0 / 1001.0, static_cast<double>(SMALL_NUMBER)) ||
	       FMath::IsNearlyEqual(Rate, 60000.0 / 1001.0, static_cast<double>(SMALL_NUMBER));
}

bool FTimecode::UseDropFormatTimecodeByDefaultWhenSupported()
{
	// Drop-frame is on when there is no config to ask.
	int32 Value = 1;
	if (GConfig)
	{
		GConfig->GetInt(SystemSettingsSection, DropFormatVariable, Value, GEngineIni);
	}
	return Value != 0;
}

FString FTimecode::ToString(bool bForceSignDisplay) const
{
	// One negative field makes the whole time negative, so the sign is printed once in front and
	// each field by its magnitude. Zero counts as positive and gets a plus only when the sign is
	// forced.
	const bool bNegative = Hours < 0 || Minutes < 0 || Seconds < 0 || Frames < 0;
	const TCHAR* Sign = bNegative ? TEXT("-") : (bForceSignDisplay ? TEXT("+") : TEXT(""));
	if (bDropFrameFormat)
	{
		return FString::Printf(TEXT("%s%02d:%02d:%02d;%02d"), Sign, FMath::Abs(Hours), FMath::Abs(Minutes),
		                       FMath::Abs(Seconds), FMath::Abs(Frames));
	}
	return FString::Printf(TEXT("%s%02d:%02d:%02d:%02d"), Sign, FMath::Abs(Hours), FMath::Abs(Minutes),
	                       FMath::Abs(Seconds), FMath::Abs(Frames));
}
