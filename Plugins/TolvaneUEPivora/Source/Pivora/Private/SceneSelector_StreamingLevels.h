// Scene selector for projects whose scenes are streaming levels of one world: switching scene loads
// the scene's level on demand, shows it and hides the others. A scene's parameters belong to the
// persistent level blueprint followed by the scene level's blueprint.

#pragma once

#include "PivoraSceneSelector.h"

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
		ULevelStreaming* StreamingLevel = nullptr;
		/** The persistent level blueprint when the schema was loaded. */
		ALevelScriptActor* PersistentScriptActor = nullptr;
		bool bValidated = false;
	};

	static ULevelStreaming* FindStreamingLevel(UWorld* World, const FString& SceneName);

	/** Logs and runs the scene's validation; the outcome changes nothing else. */
	void CheckScene(const PvScene& Scene, const FSceneSpec& Spec);

	/** One spec per scene, in schema order. */
	TArray<FSceneSpec> Specs;
};
