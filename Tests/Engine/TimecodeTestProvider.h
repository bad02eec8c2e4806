// A timecode provider whose answers a test sets, and which counts the engine's calls.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimecodeProvider.h"

#include "TimecodeTestProvider.generated.h"

UCLASS()
class UTimecodeTestProvider : public UTimecodeProvider
{
	GENERATED_BODY()

public:
	virtual FQualifiedFrameTime GetQualifiedFrameTime() const override { return FrameTime; }
	virtual ETimecodeProviderSynchronizationState GetSynchronizationState() const override { return State; }
	virtual bool Initialize(UEngine* InEngine) override
	{
		++Initialized;
		return true;
	}
	virtual void Shutdown(UEngine* InEngine) override { ++ShutDown; }

	FQualifiedFrameTime FrameTime;
	ETimecodeProviderSynchronizationState State = ETimecodeProviderSynchronizationState::Synchronized;
	int32 Initialized = 0;
	int32 ShutDown = 0;
};

/** A provider that never initialises, for the engine's start. */
UCLASS()
class UFailingTimecodeTestProvider : public UTimecodeTestProvider
{
	GENERATED_BODY()

public:
	virtual bool Initialize(UEngine* InEngine) override
	{
		++Initialized;
		return false;
	}
};
