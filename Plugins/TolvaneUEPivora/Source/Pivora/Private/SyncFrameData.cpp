// The cluster sync object of the frame data, the controller's wait and the follower's receive.

#include "SyncFrameData.h"

#include "Pivora.h"
#include "PivoraLink.h"
#include "PivoraLog.h"
#include "PivoraStatus.h"

#include "CoreGlobals.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Stats/Stats.h"

#include <cmath>
#include <cstring>
#include <limits>

DECLARE_STATS_GROUP(TEXT("Pivora"), STATGROUP_Pivora, STATCAT_Advanced);
DECLARE_CYCLE_STAT(TEXT("Await Frame (Controller)"), STAT_AwaitFrame, STATGROUP_Pivora);
DECLARE_CYCLE_STAT(TEXT("Receive Frame (Follower)"), STAT_ReceiveFrame, STATGROUP_Pivora);

namespace
{
	// The streaming library version this build speaks; the controller writes it into every payload.
	constexpr uint32 PayloadVersionMajor = 1;
	constexpr uint32 PayloadVersionMinor = 23;
	constexpr int32 AwaitTimeoutMs = 500;

	void WriteUInt32(uint8* Bytes, uint32 Value)
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Bytes[Index] = static_cast<uint8>(Value >> (8 * Index));
		}
	}

	uint32 ReadUInt32(const uint8* Bytes)
	{
		uint32 Value = 0;
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Value |= static_cast<uint32>(Bytes[Index]) << (8 * Index);
		}
		return Value;
	}

	double Milliseconds(double StartSeconds)
	{
		return (FPlatformTime::Seconds() - StartSeconds) * 1000.0;
	}
} // namespace

FPivoraSyncFrameData::FPivoraSyncFrameData()
    : bReceiving(false), FrameInfo(), LastTrackedTime(std::numeric_limits<double>::quiet_NaN()), AwaitDuration(0.0),
      ReceiveDuration(0.0)
{
}

FString FPivoraSyncFrameData::SerializeToString() const
{
	uint8 Payload[PayloadSize];
	WriteUInt32(Payload, PayloadVersionMajor);
	WriteUInt32(Payload + 4, PayloadVersionMinor);
	WriteUInt32(Payload + 8, bReceiving ? 1u : 0u);
	std::memcpy(Payload + 12, &FrameInfo, sizeof(FrameInfo));

	FString Text;
	Text.Reserve(PayloadSize);
	for (const uint8 Byte : Payload)
	{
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

	const uint32 Major = ReadUInt32(Payload.GetData());
	const uint32 Minor = ReadUInt32(Payload.GetData() + 4);
	if (Major != PayloadVersionMajor || Minor != PayloadVersionMinor)
	{
		UE_LOG(LogPivora, Error,
		       TEXT("nDisplay master is running unsupported Pivora library, expected version %i.%i, got version %i.%i"),
		       PayloadVersionMajor, PayloadVersionMinor, Major, Minor);
		return false;
	}

	bReceiving = ReadUInt32(Payload.GetData() + 8) != 0;
	std::memcpy(&FrameInfo, Payload.GetData() + 12, sizeof(FrameInfo));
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
	while (Result == PvError::Timeout && !IsEngineExitRequested())
	{
		Result = Link.awaitFrameData(AwaitTimeoutMs, &FrameInfo);
	}

	if (Result == PvError::Success)
	{
		if (!bReceiving)
		{
			Link.setNewStatusMessage("");
			FPivoraStatus::Get().SetInputStatus(TEXT("Receiving data from Vantrix"), FPivoraStatus::Green);
		}
		const float DeltaTime = DeltaTimeOf(FrameInfo);
		LastTrackedTime = FrameInfo.tTracked;
		FApp::SetUseFixedTimeStep(true);
		FApp::SetFixedDeltaTime(DeltaTime);
		bReceiving = true;
		FPivoraModule::Get().ApplyFrameData(FrameInfo);
	}
	else if (Result != PvError::Timeout)
	{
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
	const float NominalDelta =
	    static_cast<float>(Frame.frameRateDenominator) / static_cast<float>(Frame.frameRateNumerator);
	if (std::isnan(LastTrackedTime))
	{
		return NominalDelta;
	}
	const float DeltaTime = static_cast<float>(Frame.tTracked - LastTrackedTime);
	if (!(DeltaTime > 0.0f))
	{
		UE_LOG(LogPivora, Error, TEXT("Negative delta time! tTracked: %f LastTrackedTime: %f"), Frame.tTracked,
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

	Link.setFollower(1);
	if (bReceiving)
	{
		Link.beginFollowerFrame(FrameInfo.tTracked);
		FPivoraModule::Get().ApplyFrameData(FrameInfo);
	}

	ReceiveDuration = Milliseconds(StartSeconds);
}
