// Stands in for the engine's UTimecodeProvider: the source of the engine timecode. The engine makes the one its
// configuration names, initialises it at start, asks it each frame and shuts it down at exit (Engine/Engine.h).
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameRate.h"
#include "Misc/QualifiedFrameTime.h"
#include "Misc/Timecode.h"
#include "UObject/Object.h"

#include "TimecodeProvider.generated.h"

class UEngine;

/** Whether a timecode provider's frame time can be used. */
enum class ETimecodeProviderSynchronizationState
{
	/** Not started, or stopped. */
	Closed = 0,
	/** Failed; its frame time is not to be used. */
	Error = 1,
	/** Its frame time is the engine timecode. */
	Synchronized = 2,
	/** Starting; its frame time is not to be used yet. */
	Synchronizing = 3,
};

/** A class responsible of fetching a timecode from a source. */
UCLASS(abstract)
class ENGINE_API UTimecodeProvider : public UObject
{
	GENERATED_BODY()

public:
	/** The current frame time and the rate it counts in. */
	virtual FQualifiedFrameTime GetQualifiedFrameTime() const
	    PURE_VIRTUAL(UTimecodeProvider::GetQualifiedFrameTime, return FQualifiedFrameTime(););

	/** The current frame time as a timecode of its rate. */
	FTimecode GetTimecode() const { return GetQualifiedFrameTime().ToTimecode(); }
	/** The rate of the current frame time. */
	FFrameRate GetFrameRate() const { return GetQualifiedFrameTime().Rate; }

	virtual ETimecodeProviderSynchronizationState GetSynchronizationState() const
	    PURE_VIRTUAL(UTimecodeProvider::GetSynchronizationState, return ETimecodeProviderSynchronizationState::Closed;);

	/** Starts the provider for the engine; false when it cannot run, and the engine then keeps none. */
	virtual bool Initialize(UEngine* InEngine) PURE_VIRTUAL(UTimecodeProvider::Initialize, return false;);
	/** Stops the provider; the engine no longer asks it. */
	virtual void Shutdown(UEngine* InEngine) PURE_VIRTUAL(UTimecodeProvider::Shutdown, );
};
