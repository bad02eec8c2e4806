// The game viewport client that draws every nDisplay view as a view family of its own, so that each stream is drawn
// with the show flags and the visible or hidden actors of its own channel. A project uses it by naming it as the
// engine's game viewport client class:
//
//   [/Script/Engine.Engine]
//   GameViewportClientClassName=/Script/Pivora.PivoraViewportClient
//
// View family i belongs to the i-th policy the "pivora" factory created: nDisplay's view order and the factory's
// creation order are the same when every viewport of the node is a "pivora" one. A view beyond the created policies
// is drawn with the engine's defaults, as nDisplay draws it, and a Warning says so once.

#pragma once

#include "CoreMinimal.h"
#include "Render/DisplayClusterViewportClient.h"

#include "PivoraViewportClient.generated.h"

class FSceneView;
class FSceneViewFamily;
class ULocalPlayer;

UCLASS(config = Engine)
class PIVORA_API UPivoraViewportClient : public UDisplayClusterViewportClient
{
	GENERATED_BODY()

public:
	virtual void Draw(FViewport* InViewport, FCanvas* SceneCanvas) override;

	// Gives the views of family ViewFamilyIdx the show flags and the hidden or show-only primitives of their
	// channel, then the engine's FinalizeViews.
	virtual void FinalizeViewFamily(uint32 ViewFamilyIdx, FSceneViewFamily* ViewFamily,
	                                const TMap<ULocalPlayer*, FSceneView*>& PlayerViewMap);
};
