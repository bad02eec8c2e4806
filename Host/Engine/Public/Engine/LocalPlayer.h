// Stands in for the engine's local player: a player on this machine, known by its controller id, with a player
// controller in each world it plays in, and the scene view calculation that turns its camera view into the view and
// projection the renderer draws. With a stereo rendering device and a pass other than eSSP_FULL the device gives the
// view's rectangle, pose and projection; otherwise the player's part of the viewport (Origin and Size, which the game
// viewport client's split screen sets) is the rectangle and the camera's lens gives a reversed-Z projection with the
// far plane at infinity, letterboxed to the camera's aspect ratio when it constrains it.
#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "Engine/Player.h"
#include "Engine/SceneViewProjection.h"
#include "StereoRendering.h"

#include "LocalPlayer.generated.h"

class FSceneView;
class FSceneViewFamily;
class FViewElementDrawer;
class FViewport;
class UGameInstance;
class UWorld;

UCLASS()
class ENGINE_API ULocalPlayer : public UPlayer
{
	GENERATED_BODY()

public:
	/** The id of the input device this player plays with; unique among the game's local players. */
	int32 GetControllerId() const { return ControllerId; }
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }

	/** The game instance the player belongs to. */
	UGameInstance* GetGameInstance() const;

	/** Spawns the player's controller and pawn in InWorld; false (OutError says why) when it cannot. */
	bool SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld);

	/** The camera view of the player's controller; the default view without one. */
	void GetViewPoint(FMinimalViewInfo& OutViewInfo, EStereoscopicPass StereoPass = eSSP_FULL) const;

	/** The view and projection of the player's view of a frame of ViewportSize pixels for StereoPass; false for an
	 * empty frame. (The engine is given the viewport; the host is given its size.) */
	bool GetProjectionData(const FIntPoint& ViewportSize, EStereoscopicPass StereoPass,
	                       FSceneViewProjectionData& ProjectionData) const;

	/** Makes the player's scene view of the viewport for StereoPass and adds it to the family (which owns it when it
	 * is an FSceneViewFamilyContext); OutViewLocation and OutViewRotation are the view's pose. Null, with nothing
	 * added, for an empty viewport. The host draws no view elements, so ViewDrawer is not used. */
	FSceneView* CalcSceneView(FSceneViewFamily* ViewFamily, FVector& OutViewLocation, FRotator& OutViewRotation,
	                          FViewport* Viewport, FViewElementDrawer* ViewDrawer = nullptr,
	                          EStereoscopicPass StereoPass = eSSP_FULL);

	/** The player's part of the viewport, as fractions of its size: the top left corner and the size. */
	FVector2D Origin = FVector2D(0.0f, 0.0f);
	FVector2D Size = FVector2D(1.0f, 1.0f);

private:
	int32 ControllerId = 0;
};
