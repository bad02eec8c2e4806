// The engine timecode taken from the media server: the time and frame rate of the last frame record
// the node received become the engine's qualified frame time. A project selects it as the engine's
// timecode provider ([/Script/Engine.Engine] TimecodeProviderClassName=/Script/Pivora.PivoraTimecodeProvider
// in its engine configuration); no plugin code creates it.
//
// The header tool turns the comment right before the class into its tooltip, so only the text the
// editor shows stands there.

#pragma once

#include "CoreMinimal.h"
#include "Engine/TimecodeProvider.h"
#include "Misc/QualifiedFrameTime.h"

#include "PivoraTimecodeProvider.generated.h"

/** Read timecode from the Pivora connection. */
UCLASS(BlueprintType, Blueprintable)
class PIVORA_API UPivoraTimecodeProvider : public UTimecodeProvider
{
	GENERATED_BODY()

public:
	// While frame records arrive, the frame of the record's timecode time at its rate; otherwise the
	// last value converted (frame 0 at 24/1 before the first record), so that a server that stops
	// leaves the timecode frozen rather than reset.
	virtual FQualifiedFrameTime GetQualifiedFrameTime() const override;
	// Always synchronised: the server's time is the reference.
	virtual ETimecodeProviderSynchronizationState GetSynchronizationState() const override;
	virtual bool Initialize(UEngine* InEngine) override;
	virtual void Shutdown(UEngine* InEngine) override;

private:
	mutable FQualifiedFrameTime LastQualifiedFrameTime;
};
