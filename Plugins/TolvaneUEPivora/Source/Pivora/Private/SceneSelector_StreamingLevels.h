// Scene selector for projects whose scenes are streaming levels of one world: switching scene loads
// the scene's level on demand, shows it and hides the others. A scene's parameters belong to the
// persistent level blueprint followed by the scene level's blueprint. The per-scene records point into
// one world weakly: they are found again in the world a scene is applied to when that is another one.

#pragma once

#include "PivoraSceneSelector.h"

#include "UObject/WeakObjectPtrTemplates.h"

class ALevelScriptActor;
class ULevelStreaming;

class SceneSelector_StreamingLevels : public FPivoraSceneSelector
{
public:
	virtual void ApplyScene(UWorld* World, uint32 SceneId) override;
	virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) override;

private:
	struct FSceneSpec
	{
		/** The world's streaming level named like the scene, or null when there is none. */
		TWeakObjectPtr<ULevelStreaming> StreamingLevel;
		/** The persistent level blueprint when the schema was loaded. */
		TWeakObjectPtr<ALevelScriptActor> PersistentScriptActor;
		bool bValidated = false;
	};

	static ULevelStreaming* FindStreamingLevel(UWorld* World, const FString& SceneName);

	/** Points the first NumScenes specs at the world's streaming levels and persistent level blueprint,
	 * and checks the scenes whose level is missing or loaded. */
	void BindSpecs(UWorld* World, const PvSchema& Schema, uint32 NumScenes);

	/** Logs and runs the scene's validation; the outcome changes nothing else. */
	void CheckScene(const PvScene& Scene, const FSceneSpec& Spec);

	/** One spec per scene, in schema order. */
	TArray<FSceneSpec> Specs;
	/** The world the specs point into. */
	TWeakObjectPtr<UWorld> SpecWorld;
};
