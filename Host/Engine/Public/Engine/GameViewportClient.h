// Stands in for the engine's game viewport client: the object that draws the game window's viewport each frame. The
// game engine makes one in Init, of the class GameViewportClientClassName of [/Script/Engine.Engine] names (see
// UEngine), and the engine loop's viewport draw stage has it draw. Its world follows its world context's current world.
//
// Draw is the engine's game drawing: one view family over the viewport from the world's scene with the client's
// EngineShowFlags; the active scene view extensions set it up; each local player of the game instance that has a
// player controller in the world adds its scene view (ULocalPlayer::CalcSceneView) for its part of the viewport (the
// engine's split screen: one player the whole viewport, two the top and bottom halves, three the top half and the two
// bottom quarters, four the quarters); FinalizeViews; then the renderer module renders the family. What no view covers
// (letterbox bars, a window without players) is cleared to black. The host's canvas carries no 2D items.
#pragma once

#include "CoreMinimal.h"
#include "ShowFlags.h"
#include "UObject/Object.h"
#include "UnrealClient.h"

#include "GameViewportClient.generated.h"

class FSceneView;
class FSceneViewFamily;
class UGameInstance;
class ULocalPlayer;
class UWorld;
struct FWorldContext;

UCLASS(transient, config = Engine)
class ENGINE_API UGameViewportClient : public UObject, public FViewportClient
{
	GENERATED_BODY()

public:
	/** Binds the client to its world context (whose current world it draws) and game instance. */
	virtual void Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance);

	virtual void Draw(FViewport* InViewport, FCanvas* SceneCanvas) override;

	/** The engine's last step on a family's views before it is rendered, given which player made which view; the host
	 * changes nothing there. */
	virtual void FinalizeViews(FSceneViewFamily* ViewFamily, const TMap<ULocalPlayer*, FSceneView*>& PlayerViewMap);

	virtual UWorld* GetWorld() const override { return World; }
	UGameInstance* GetGameInstance() const { return GameInstance; }

	/** The viewport this client draws; null until the engine made it. */
	FViewport* Viewport = nullptr;

	/** The world drawn: the world context's current world. */
	UWorld* World = nullptr;

	/** The show flags of the families this client draws. */
	FEngineShowFlags EngineShowFlags{ESFIM_Game};

protected:
	/** Sets each drawn player's part of the viewport (ULocalPlayer::Origin and Size) as the split screen has it. */
	void LayoutPlayers(const TArray<ULocalPlayer*>& Players) const;

private:
	UGameInstance* GameInstance = nullptr;
};
