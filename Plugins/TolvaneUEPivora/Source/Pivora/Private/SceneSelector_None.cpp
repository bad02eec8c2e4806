// The single-scene selector.

#include "SceneSelector_None.h"

#include "PivoraLog.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"

bool SceneSelector_None::OnSchemaLoaded(UWorld* World, const PvSchema& Schema)
{
	// A schema without scenes is accepted: with a count of 0, ApplyScene returns before it applies
	// anything.
	if (Schema.scenes.nScenes == 0)
	{
		NumParameters = 0;
		return true;
	}
	// This selector has no way to switch scenes, so more than one is refused.
	if (Schema.scenes.nScenes > 1)
	{
		return false;
	}
	NumParameters = Schema.scenes.scenes[0].nParameters;
	UObject* const Objects[] = {GetPersistentScriptActor(World)};
	return ValidateParameters(Schema.scenes.scenes[0], Objects);
}

void SceneSelector_None::ApplyScene(UWorld* World, uint32 SceneId)
{
	if (SceneId != 0)
	{
		UE_LOG(LogPivora, Error, TEXT("Unable to get frame parameters - scene id %d should be 0"), int32(SceneId));
		return;
	}
	// Covers the schema without scenes too, where there is no scene 0 to read.
	if (NumParameters == 0)
	{
		return;
	}
	UObject* const Objects[] = {GetPersistentScriptActor(World)};
	ApplyParameters(0, Objects);
}
