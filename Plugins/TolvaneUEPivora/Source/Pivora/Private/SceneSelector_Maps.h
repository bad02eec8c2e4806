// Scene selector for projects whose scenes are separate maps: switching scene opens the scene's map,
// and a scene's parameters belong to its map's persistent level blueprint.

#pragma once

#include "PivoraSceneSelector.h"

class SceneSelector_Maps : public FPivoraSceneSelector
{
public:
	virtual void ApplyScene(UWorld* World, uint32 SceneId) override;
	virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) override;

private:
	enum class EState : uint8
	{
		NotValidated = 0,
		ValidationFailed = 1,
		Validated = 2
	};

	struct FMapEntry
	{
		FString MapName;
		EState State = EState::NotValidated;
	};

	/** One entry per scene, in schema order. */
	TArray<FMapEntry> Maps;
};
