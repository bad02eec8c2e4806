// The timecode provider: the sync object's frame record turned into the engine's frame time.

#include "PivoraTimecodeProvider.h"

#include "Pivora.h"
#include "SyncFrameData.h"

#include "Misc/Timecode.h"

#include <cmath>
#include <limits>

namespace
{
	// floor(Value + 0.5) as a signed 32-bit integer; a value out of that range, or not a number,
	// gives the smallest one.
	int32 RoundHalfUpToInt32(double Value)
	{
		const double Rounded = std::floor(Value + 0.5);
		if (!(Rounded >= static_cast<double>(std::numeric_limits<int32>::min()) &&
		      Rounded <= static_cast<double>(std::numeric_limits<int32>::max())))
		{
			return std::numeric_limits<int32>::min();
		}
		return static_cast<int32>(Rounded);
	}
} // namespace

FQualifiedFrameTime UPivoraTimecodeProvider::GetQualifiedFrameTime() const
{
	const FPivoraSyncFrameData& Sync = FPivoraModule::Get().m_syncFrameData;
	if (!Sync.bReceiving)
	{
		return LastQualifiedFrameTime;
	}

	// Copies: the library's records are packed to 4 bytes.
	const FFrameRate Rate(Sync.FrameInfo.frameRateNumerator, Sync.FrameInfo.frameRateDenominator);
	const double TimecodeSeconds = Sync.FrameInfo.tTimecode;
	const double Ratio = static_cast<double>(Rate.Numerator) / static_cast<double>(Rate.Denominator);

	// Drop-frame labels only at 29.97 and 59.94 and only when the engine prefers them; otherwise the
	// labels count whole frames of the rounded rate.
	const bool bDropFrame =
	    FTimecode::IsDropFormatTimecodeSupported(Rate) && FTimecode::UseDropFormatTimecodeByDefaultWhenSupported();
	const double FramesPerSecond = bDropFrame ? Ratio : std::floor(Ratio + 0.5);
	const FFrameNumber FrameNumber(RoundHalfUpToInt32(TimecodeSeconds * FramesPerSecond));

	const FTimecode Timecode = FTimecode::FromFrameNumber(FrameNumber, Rate, bDropFrame);
	LastQualifiedFrameTime = FQualifiedFrameTime(Timecode, Rate);
	return LastQualifiedFrameTime;
}

ETimecodeProviderSynchronizationState UPivoraTimecodeProvider::GetSynchronizationState() const
{
	return ETimecodeProviderSynchronizationState::Synchronized;
}

bool UPivoraTimecodeProvider::Initialize(UEngine* InEngine)
{
	return true;
}

void UPivoraTimecodeProvider::Shutdown(UEngine* InEngine) {}
