// The streaming-level-per-scene selector.

#include "SceneSelector_StreamingLevels.h"

#include "PivoraLog.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/PackageName.h"

ULevelStreaming* SceneSelector_StreamingLevels::FindStreamingLevel(UWorld* World, const FString& SceneName)
{
	for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
	{
		if (!StreamingLevel)
		{
			continue;
		}
		FString Name = FPackageName::GetShortName(StreamingLevel->GetWorldAssetPackageName());
		if (UWorld* LevelWorld = StreamingLevel->GetWorld())
		{
			Name.RemoveFromStart(LevelWorld->StreamingLevelsPrefix, ESearchCase::IgnoreCase);
		}
		if (Name.Equals(SceneName, ESearchCase::IgnoreCase))
		{
			return StreamingLevel;
		}
	}
	return nullptr;
}

bool SceneSelector_StreamingLevels::OnSchemaLoaded(UWorld* World, const PvSchema& Schema)
{
	ALevelScriptActor* Persistent = GetPersistentScriptActor(World);
	Specs.SetNum(int32(Schema.scenes.nScenes));
	for (uint32 SceneIndex = 0; SceneIndex < Schema.scenes.nScenes; ++SceneIndex)
	{
		const FString SceneName = GetSceneName(Schema.scenes.scenes[SceneIndex]);
		FSceneSpec& Spec = Specs[int32(SceneIndex)];
		Spec.StreamingLevel = FindStreamingLevel(World, SceneName);
		Spec.PersistentScriptActor = Persistent;
		if (!Spec.StreamingLevel || Spec.StreamingLevel->IsLevelLoaded())
		{
			Spec.bValidated = true;
			CheckScene(Schema.scenes.scenes[SceneIndex], Spec);
		}
		else
		{
			UE_LOG(LogPivora, Log, TEXT("Skipping validation of unloaded streaming level %s"), *SceneName);
		}
	}
	return true;
}

void SceneSelector_StreamingLevels::CheckScene(const PvScene& Scene, const FSceneSpec& Spec)
{
	const FString SceneName = GetSceneName(Scene);
	UE_LOG(LogPivora, Log, TEXT("Validating schema for %s with %d parameters"), *SceneName, int32(Scene.nParameters));
	UObject* const Objects[] = {Spec.PersistentScriptActor,
	                            Spec.StreamingLevel ? Spec.StreamingLevel->GetLevelScriptActor() : nullptr};
	if (!ValidateParameters(Scene, Objects))
	{
		UE_LOG(LogPivora, Error, TEXT("Failed to validate schema for %s"), *SceneName);
	}
}

void SceneSelector_StreamingLevels::ApplyScene(UWorld* World, uint32 SceneId)
{
	// After a failed reload the specs of the previous schema remain while the default schema has one scene.
	const uint32 NumScenes = FMath::Min(uint32(Specs.Num()), Schema().scenes.nScenes);
	if (SceneId >= NumScenes)
	{
		UE_LOG(LogPivora, Error, TEXT("Unable to get frame parameters - scene id %d >= %d"), int32(SceneId),
		       int32(NumScenes));
		return;
	}

	FSceneSpec& Spec = Specs[int32(SceneId)];
	if (!Spec.bValidated)
	{
		checkf(Spec.StreamingLevel != nullptr, TEXT("spec.streamingLevel != nullptr"));
		if (!Spec.StreamingLevel->IsLevelLoaded())
		{
			const FName PackageName = Spec.StreamingLevel->GetWorldAssetPackageFName();
			UE_LOG(LogPivora, Log, TEXT("Loading level %s"), *PackageName.ToString());
			UGameplayStatics::LoadStreamLevel(World, PackageName, true, true, FLatentActionInfo());
			return;
		}
		Spec.bValidated = true;
		CheckScene(Schema().scenes.scenes[SceneId], Spec);
	}

	ALevelScriptActor* Current = GetPersistentScriptActor(World);
	if (Spec.StreamingLevel || Current != Spec.PersistentScriptActor)
	{
		for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
		{
			if (!StreamingLevel)
			{
				continue;
			}
			if (StreamingLevel == Spec.StreamingLevel)
			{
				if (StreamingLevel->IsLevelLoaded())
				{
					StreamingLevel->SetShouldBeVisible(true);
					UObject* const Objects[] = {Spec.PersistentScriptActor, StreamingLevel->GetLevelScriptActor()};
					ApplyParameters(SceneId, Objects);
				}
			}
			else if (Spec.StreamingLevel)
			{
				StreamingLevel->SetShouldBeVisible(false);
			}
		}
		return;
	}

	UObject* const Objects[] = {Current};
	ApplyParameters(SceneId, Objects);
	for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
	{
		if (StreamingLevel)
		{
			StreamingLevel->SetShouldBeVisible(false);
		}
	}
}
