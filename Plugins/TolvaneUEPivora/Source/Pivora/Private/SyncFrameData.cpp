// The cluster sync object of the frame data, the controller's wait and the follower's receive.

#include "SyncFrameData.h"

#include "Pivora.h"
#include "PivoraLink.h"
#include "PivoraLog.h"
#include "PivoraStatus.h"

#include "CoreGlobals.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Stats/Stats.h"

#include <cmath>
#include <limits>

DECLARE_STATS_GROUP(TEXT("Pivora"), STATGROUP_Pivora, STATCAT_Advanced);
DECLARE_CYCLE_STAT(TEXT("Await Frame (Controller)"), STAT_AwaitFrame, STATGROUP_Pivora);
DECLARE_CYCLE_STAT(TEXT("Receive Frame (Follower)"), STAT_ReceiveFrame, STATGROUP_Pivora);

namespace
{
	// The streaming library version this build speaks; the controller writes it into every payload.
	constexpr uint32 PayloadVersionMajor = 1;
	constexpr uint32 PayloadVersionMinor = 23;
	// Length of one wait; an exit request is noticed after about this long at most.
	constexpr int32 AwaitTimeoutMs = 500;

	double Milliseconds(double StartSeconds)
	{
		return (FPlatformTime::Seconds() - StartSeconds) * 1000.0;
	}
} // namespace

// NaN marks that no frame was tracked yet; DeltaTimeOf tests for it.
FPivoraSyncFrameData::FPivoraSyncFrameData()
    : bReceiving(false), FrameInfo(), LastTrackedTime(std::numeric_limits<double>::quiet_NaN()), AwaitDuration(0.0),
      ReceiveDuration(0.0)
{
}

// Packs version, receiving flag and frame record into bytes, then writes one character per byte.
// DeserializeFromString reads them in the same order, so both must change together.
FString FPivoraSyncFrameData::SerializeToString() const
{
	TArray<uint8> Payload;
	FMemoryWriter Writer(Payload, true);
	uint32 Major = PayloadVersionMajor;
	uint32 Minor = PayloadVersionMinor;
	// The archive takes references it could write to, so this const method passes copies.
	bool bFlag = bReceiving;
	PvFrameInfo Frame = FrameInfo;
	Writer << Major << Minor << bFlag;
	Writer.Serialize(&Frame, sizeof(Frame));

	FString Text;
	Text.Reserve(Payload.Num());
	for (const uint8 Byte : Payload)
	{
		// Adding 1 keeps character 0, where decoding stops, out of the text: byte 0 becomes 1 and
		// byte 255 becomes 256, which decodes to 255 again.
		Text.AppendChar(static_cast<TCHAR>(Byte + 1));
	}
	return Text;
}

bool FPivoraSyncFrameData::DeserializeFromString(const FString& Data)
{
	// Decoding stops at the first character 0; whatever it yields must be exactly one payload.
	TArray<uint8> Payload;
	for (int32 Index = 0; Index < Data.Len() && Data[Index] != 0; ++Index)
	{
		Payload.Add(static_cast<uint8>(static_cast<uint32>(Data[Index]) - 1));
	}
	if (Payload.Num() != PayloadSize)
	{
		UE_LOG(LogPivora, Error, TEXT("nDisplay master sent a Pivora frame payload of %d bytes, expected %d bytes"),
		       Payload.Num(), PayloadSize);
		return false;
	}

	FMemoryReader Reader(Payload, false);
	uint32 Major = 0;
	uint32 Minor = 0;
	Reader << Major << Minor;
	// The version is compared before a member is touched, so a refused payload leaves the last
	// flag and frame as they were and applies nothing.
	if (Major != PayloadVersionMajor || Minor != PayloadVersionMinor)
	{
		UE_LOG(LogPivora, Error,
		       TEXT("nDisplay master is running unsupported Pivora library, expected version %i.%i, got version %i.%i"),
		       PayloadVersionMajor, PayloadVersionMinor, Major, Minor);
		return false;
	}

	Reader << bReceiving;
	Reader.Serialize(&FrameInfo, sizeof(FrameInfo));
	FollowerReceiveFrame();
	return true;
}

bool FPivoraSyncFrameData::IsActive() const
{
	return PivoraLink::isAvailable();
}

FString FPivoraSyncFrameData::GetSyncId() const
{
	return TEXT("FPivoraSyncFrameData");
}

bool FPivoraSyncFrameData::IsDirty() const
{
	// Changes are not tracked; the payload counts as new on every sync.
	return true;
}

void FPivoraSyncFrameData::ClearDirty() {}

void FPivoraSyncFrameData::ControllerAwaitFrame()
{
	SCOPE_CYCLE_COUNTER(STAT_AwaitFrame);
	const double StartSeconds = FPlatformTime::Seconds();
	PivoraLink& Link = PivoraLink::instance();

	// The server paces the game loop: wait as long as it answers Timeout, unless the engine is to exit.
	PvError Result = Link.awaitFrameData(AwaitTimeoutMs, &FrameInfo);
	// Silence of 1.2 seconds gives two timeouts and then a success in the third wait. Leaving by
	// the exit request keeps Timeout, for which neither branch below runs, so bReceiving keeps its
	// value.
	while (Result == PvError::Timeout && !IsEngineExitRequested())
	{
		Result = Link.awaitFrameData(AwaitTimeoutMs, &FrameInfo);
	}

	if (Result == PvError::Success)
	{
		// The messages are set only when reception starts, not on each frame.
		if (!bReceiving)
		{
			Link.setNewStatusMessage("");
			FPivoraStatus::Get().SetInputStatus(TEXT("Receiving data from Vantrix"), FPivoraStatus::Green);
		}
		// Must precede the update of LastTrackedTime, or the difference would be zero.
		const float DeltaTime = DeltaTimeOf(FrameInfo);
		LastTrackedTime = FrameInfo.tTracked;
		// With a fixed step the engine advances by the server's tracked time instead of the wall
		// clock.
		FApp::SetUseFixedTimeStep(true);
		FApp::SetFixedDeltaTime(DeltaTime);
		bReceiving = true;
		FPivoraModule::Get().ApplyFrameData(FrameInfo);
	}
	else if (Result != PvError::Timeout)
	{
		// NotRequested is reported as a status message, not logged as an error.
		if (Result == PvError::NotRequested)
		{
			Link.setNewStatusMessage("Not requested");
		}
		else
		{
			UE_LOG(LogPivora, Error, TEXT("Error awaiting frame data error %d"), static_cast<int32>(Result));
		}
		if (bReceiving)
		{
			FPivoraStatus::Get().SetInputStatus(TEXT("Stopped receiving data from Vantrix"), FPivoraStatus::Orange);
		}
		bReceiving = false;
	}

	AwaitDuration = Milliseconds(StartSeconds);
}

float FPivoraSyncFrameData::DeltaTimeOf(const PvFrameInfo& Frame) const
{
	// Seconds per frame, such as 1001 / 30000 = 0.0334; the fallback when the tracked times give
	// no usable step.
	const float NominalDelta =
	    static_cast<float>(Frame.frameRateDenominator) / static_cast<float>(Frame.frameRateNumerator);
	if (std::isnan(LastTrackedTime))
	{
		return NominalDelta;
	}
	// A copy: the library's records are packed to 4 bytes, so the tracked time in place may be misaligned.
	const double TrackedTime = Frame.tTracked;
	const float DeltaTime = static_cast<float>(TrackedTime - LastTrackedTime);
	// Written as a negation so that NaN is caught along with zero and negative steps. From 10.00
	// to 10.04 gives 0.04; a repeated 10.00 gives the nominal step.
	if (!(DeltaTime > 0.0f))
	{
		UE_LOG(LogPivora, Error, TEXT("Negative delta time! tTracked: %f LastTrackedTime: %f"), TrackedTime,
		       LastTrackedTime);
		return NominalDelta;
	}
	return DeltaTime;
}

void FPivoraSyncFrameData::FollowerReceiveFrame()
{
	SCOPE_CYCLE_COUNTER(STAT_ReceiveFrame);
	const double StartSeconds = FPlatformTime::Seconds();
	PivoraLink& Link = PivoraLink::instance();

	// Follower mode is set before beginFollowerFrame and for each accepted payload, even while the
	// controller receives nothing.
	Link.setFollower(1);
	if (bReceiving)
	{
		Link.beginFollowerFrame(FrameInfo.tTracked);
		FPivoraModule::Get().ApplyFrameData(FrameInfo);
	}

	ReceiveDuration = Milliseconds(StartSeconds);
}
