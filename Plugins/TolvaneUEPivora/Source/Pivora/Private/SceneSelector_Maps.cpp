// The map-per-scene selector.

#include "SceneSelector_Maps.h"

#include "PivoraLog.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"

bool SceneSelector_Maps::OnSchemaLoaded(UWorld* World, const PvSchema& Schema)
{
	// Starting from an empty list puts each scene back to NotValidated, so a new schema is
	// validated anew.
	Maps.Reset();
	for (uint32 SceneIndex = 0; SceneIndex < Schema.scenes.nScenes; ++SceneIndex)
	{
		FMapEntry Entry;
		Entry.MapName = GetSceneName(Schema.scenes.scenes[SceneIndex]);
		Maps.Add(MoveTemp(Entry));
	}
	return true;
}

void SceneSelector_Maps::ApplyScene(UWorld* World, uint32 SceneId)
{
	// The id indexes both Maps and the schema's scenes, so it must fit both.
	if (SceneId >= uint32(Maps.Num()) || SceneId >= Schema().scenes.nScenes)
	{
		UE_LOG(LogPivora, Error, TEXT("bla"));
		return;
	}

	FMapEntry& Entry = Maps[int32(SceneId)];
	// Parameters wait until the scene's map is running: opening it ends this call, and a later
	// call finds the names equal.
	if (!World->GetName().Equals(Entry.MapName, ESearchCase::IgnoreCase))
	{
		UGameplayStatics::OpenLevel(World, FName(*Entry.MapName), true, FString());
		return;
	}

	UObject* const Objects[] = {GetPersistentScriptActor(World)};
	const PvScene& Scene = Schema().scenes.scenes[SceneId];
	if (Entry.State == EState::NotValidated)
	{
		UE_LOG(LogPivora, Log, TEXT("Validating schema for %s with %d parameters"), *Entry.MapName,
		       int32(Scene.nParameters));
		// The result is kept, so validation runs once per schema load and a failed scene gets no
		// parameters until the next load.
		Entry.State = ValidateParameters(Scene, Objects) ? EState::Validated : EState::ValidationFailed;
	}
	if (Entry.State == EState::Validated)
	{
		ApplyParameters(SceneId, Objects);
	}
}
