// Scene selector for projects with one scene, the running level: the parameters belong to the
// persistent level's level blueprint.

#pragma once

#include "PivoraSceneSelector.h"

class SceneSelector_None : public FPivoraSceneSelector
{
public:
	virtual void ApplyScene(UWorld* World, uint32 SceneId) override;
	virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) override;

private:
	/** Parameter count of the single scene; 0 when the schema has none. */
	uint32 NumParameters = 0;
};
