// The game viewport client: the engine's drawing of the game window.

#include "Engine/GameViewportClient.h"

#include "CanvasTypes.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "RHICommandList.h"
#include "RendererInterface.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "SceneView.h"
#include "SceneViewExtension.h"

// Connects a world context with the game window and draws its world once per Draw call. Init
// registers the client with the context, whose SetCurrentWorld then keeps World current across map
// changes. Draw builds a view family, divides the window among the players controlling something
// in this world, collects their views, and hands the family to the renderer on the game thread.
void UGameViewportClient::Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance)
{
	WorldContext.GameViewport = this;
	World = WorldContext.World();
	GameInstance = OwningGameInstance;
}

void UGameViewportClient::LayoutPlayers(const TArray<ULocalPlayer*>& Players) const
{
	struct FPlayerPart
	{
		FVector2D Origin;
		FVector2D Size;
	};
	// Per number of players, each player's part: one whole, two halves one above the other, three with the first
	// across the top, four quarters.
	static const FPlayerPart Layouts[4][4] = {
	    {{{0.0f, 0.0f}, {1.0f, 1.0f}}},
	    {{{0.0f, 0.0f}, {1.0f, 0.5f}}, {{0.0f, 0.5f}, {1.0f, 0.5f}}},
	    {{{0.0f, 0.0f}, {1.0f, 0.5f}}, {{0.0f, 0.5f}, {0.5f, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}},
	    {{{0.0f, 0.0f}, {0.5f, 0.5f}},
	     {{0.5f, 0.0f}, {0.5f, 0.5f}},
	     {{0.0f, 0.5f}, {0.5f, 0.5f}},
	     {{0.5f, 0.5f}, {0.5f, 0.5f}}},
	};
	// More than four players share the four-part layout; those after the fourth keep the origin
	// and size they had.
	const int32 Count = FMath::Min(Players.Num(), 4);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		// Fractions of the window: the second of two players gets origin (0, 0.5) and size (1,
		// 0.5), the lower half.
		Players[Index]->Origin = Layouts[Count - 1][Index].Origin;
		Players[Index]->Size = Layouts[Count - 1][Index].Size;
	}
}

void UGameViewportClient::Draw(FViewport* InViewport, FCanvas* SceneCanvas)
{
	check(IsInGameThread());
	UWorld* MyWorld = GetWorld();
	if (!InViewport || !MyWorld || !MyWorld->Scene.IsValid() || !InViewport->GetRenderTargetTexture().IsValid())
	{
		return;
	}
	FSceneViewFamilyContext ViewFamily(
	    FSceneViewFamily::ConstructionValues(InViewport, MyWorld->Scene.Get(), EngineShowFlags));
	for (const FSceneViewExtensionRef& Extension :
	     FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext(InViewport)))
	{
		// Extensions adjust the family before views are made from it.
		Extension->SetupViewFamily(ViewFamily);
	}

	TArray<ULocalPlayer*> Players;
	if (GameInstance)
	{
		for (ULocalPlayer* Player : GameInstance->GetLocalPlayers())
		{
			// After a map change a controller may belong to another world, and its view would not
			// fit this scene.
			if (Player && Player->PlayerController && Player->PlayerController->GetWorld() == MyWorld)
			{
				Players.Add(Player);
			}
		}
	}
	// Must precede CalcSceneView, which works from the player's origin and size.
	LayoutPlayers(Players);
	TMap<ULocalPlayer*, FSceneView*> PlayerViewMap;
	for (ULocalPlayer* Player : Players)
	{
		FVector ViewLocation;
		FRotator ViewRotation;
		if (FSceneView* View = Player->CalcSceneView(&ViewFamily, ViewLocation, ViewRotation, InViewport))
		{
			PlayerViewMap.Add(Player, View);
		}
	}
	// What no view covers (letterbox bars, a window without players) is black, as the engine clears it.
	ENQUEUE_RENDER_COMMAND(ClearGameViewport)
	(
	    [Texture = InViewport->GetRenderTargetTexture()](FRHICommandListImmediate& RHICmdList)
	    {
		    // The pass draws nothing; beginning it with a clear action is what clears the texture.
		    // It is queued before the views are rendered, so it does not wipe them. The texture is
		    // captured by value, which keeps it alive until the render thread gets there.
		    RHICmdList.BeginRenderPass(FRHIRenderPassInfo(Texture, ERenderTargetActions::Clear_Store),
		                               TEXT("ClearGameViewport"));
		    RHICmdList.EndRenderPass();
	    });
	// Without a view there is nothing to render, but the clear is already queued.
	if (PlayerViewMap.Num() == 0)
	{
		return;
	}
	FinalizeViews(&ViewFamily, PlayerViewMap);
	GetRendererModule().BeginRenderingViewFamily(SceneCanvas, &ViewFamily);
}

void UGameViewportClient::FinalizeViews(FSceneViewFamily* ViewFamily,
                                        const TMap<ULocalPlayer*, FSceneView*>& PlayerViewMap)
{
}
