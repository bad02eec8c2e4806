// The streaming-level-per-scene selector.

#include "SceneSelector_StreamingLevels.h"

#include "PivoraLog.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/PackageName.h"

// The first match in the world's list wins, ignoring case; null when none matches.
ULevelStreaming* SceneSelector_StreamingLevels::FindStreamingLevel(UWorld* World, const FString& SceneName)
{
	for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
	{
		if (!StreamingLevel)
		{
			continue;
		}
		// Only the last part of the package path counts, without the prefix that play in editor
		// adds: /Game/Maps/UEDPIE_0_Stage matches the scene Stage.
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
	Specs.SetNum(int32(Schema.scenes.nScenes));
	BindSpecs(World, Schema, Schema.scenes.nScenes);
	return true;
}

void SceneSelector_StreamingLevels::BindSpecs(UWorld* World, const PvSchema& Schema, uint32 NumScenes)
{
	SpecWorld = World;
	ALevelScriptActor* Persistent = GetPersistentScriptActor(World);
	for (uint32 SceneIndex = 0; SceneIndex < NumScenes; ++SceneIndex)
	{
		const FString SceneName = GetSceneName(Schema.scenes.scenes[SceneIndex]);
		FSceneSpec& Spec = Specs[int32(SceneIndex)];
		ULevelStreaming* StreamingLevel = FindStreamingLevel(World, SceneName);
		Spec.StreamingLevel = StreamingLevel;
		Spec.PersistentScriptActor = Persistent;
		// A scene without a level can be checked now, against the persistent blueprint alone. An
		// unloaded level has no script actor yet, so its check waits until ApplyScene has loaded
		// it.
		if (!StreamingLevel || StreamingLevel->IsLevelLoaded())
		{
			Spec.bValidated = true;
			CheckScene(Schema.scenes.scenes[SceneIndex], Spec);
		}
		else
		{
			UE_LOG(LogPivora, Log, TEXT("Skipping validation of unloaded streaming level %s"), *SceneName);
		}
	}
}

void SceneSelector_StreamingLevels::CheckScene(const PvScene& Scene, const FSceneSpec& Spec)
{
	const FString SceneName = GetSceneName(Scene);
	UE_LOG(LogPivora, Log, TEXT("Validating schema for %s with %d parameters"), *SceneName, int32(Scene.nParameters));
	ULevelStreaming* StreamingLevel = Spec.StreamingLevel.Get();
	// Persistent blueprint first, then the level's, the same order as when parameters are applied.
	// The second is null for a scene without a level.
	UObject* const Objects[] = {Spec.PersistentScriptActor.Get(),
	                            StreamingLevel ? StreamingLevel->GetLevelScriptActor() : nullptr};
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
	// The specs point into the world they were made for. In another world (after travel), or once their
	// streaming level is gone, they are made again for this one: what was checked there says nothing here.
	if (SpecWorld.Get() != World || Spec.StreamingLevel.IsStale())
	{
		// All specs are cleared, not only this one, because BindSpecs sets bValidated but does not
		// clear it.
		for (FSceneSpec& Each : Specs)
		{
			Each.bValidated = false;
		}
		// BindSpecs writes into the existing elements without resizing Specs, so the reference
		// Spec stays valid and its pointers are read afterwards.
		BindSpecs(World, Schema(), NumScenes);
	}
	ULevelStreaming* const SpecLevel = Spec.StreamingLevel.Get();
	ALevelScriptActor* const SpecPersistent = Spec.PersistentScriptActor.Get();
	if (!Spec.bValidated)
	{
		// An unvalidated spec has a level, since BindSpecs marks scenes without one as validated
		// at once.
		checkf(SpecLevel != nullptr, TEXT("spec.streamingLevel != nullptr"));
		if (!SpecLevel->IsLevelLoaded())
		{
			const FName PackageName = SpecLevel->GetWorldAssetPackageFName();
			UE_LOG(LogPivora, Log, TEXT("Loading level %s"), *PackageName.ToString());
			// Asks for a blocking load that also makes the level visible. This call still ends
			// here; a later one that finds the level loaded checks the scene and applies its
			// parameters.
			UGameplayStatics::LoadStreamLevel(World, PackageName, true, true, FLatentActionInfo());
			return;
		}
		Spec.bValidated = true;
		CheckScene(Schema().scenes.scenes[SceneId], Spec);
	}

	ALevelScriptActor* Current = GetPersistentScriptActor(World);
	// With a scene level, the loop shows it and hides the others. Without one, this branch is
	// entered only when the persistent blueprint is not the recorded one, and the loop then
	// changes nothing.
	if (SpecLevel || Current != SpecPersistent)
	{
		for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
		{
			if (!StreamingLevel)
			{
				continue;
			}
			if (StreamingLevel == SpecLevel)
			{
				// The level's script actor exists only once the level is loaded, so an unloaded
				// one gets no parameters.
				if (StreamingLevel->IsLevelLoaded())
				{
					StreamingLevel->SetShouldBeVisible(true);
					UObject* const Objects[] = {SpecPersistent, StreamingLevel->GetLevelScriptActor()};
					ApplyParameters(SceneId, Objects);
				}
			}
			else if (SpecLevel)
			{
				StreamingLevel->SetShouldBeVisible(false);
			}
		}
		return;
	}

	// The scene has no level of its own: its parameters go to the persistent blueprint alone and
	// the world's streaming levels are hidden.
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
