/*
 * Keeps the logging interval as shared state: Configure must run first to set it, and LogFrame
 * then tests every frame number against it.
 */
#include "TimecodeLog.h"

#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"

DEFINE_LOG_CATEGORY_STATIC(LogTimecode, Log, All);

namespace
{
	int32 Interval = 0;
} // namespace

void TimecodeLog::Configure()
{
	Interval = 0;
	if (GConfig)
	{
		GConfig->GetInt(TEXT("PivoraHost"), TEXT("LogTimecodeEvery"), Interval, GEngineIni);
	}
	Interval = FMath::Max(Interval, 0);
}

void TimecodeLog::LogFrame(uint64 Frame)
{
	// Testing Interval first keeps the modulo from dividing by zero.
	if (Interval > 0 && Frame % static_cast<uint64>(Interval) == 0)
	{
		const FFrameRate Rate = FApp::GetTimecodeFrameRate();
		UE_LOG(LogTimecode, Log, TEXT("Engine timecode %s at %d/%d fps"), *FApp::GetTimecode().ToString(),
		       Rate.Numerator, Rate.Denominator);
	}
}
