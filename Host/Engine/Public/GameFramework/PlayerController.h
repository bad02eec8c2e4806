// Stands in for the engine's player controller: the controller of one local player, with its view target and the
// camera view taken from it. The world updates the camera of each of its player controllers at the end of its tick,
// after every actor ticked (UpdateCameraManager); a change of view target with a blend time moves the view from the
// old target to the new one over that many seconds of world time. A controller without view target views itself.
// When it possesses a pawn, its view target becomes the world's auto-activating camera for its player (the camera
// actor's AutoActivateForPlayer) or, without one, the pawn.
#pragma once

#include "CoreMinimal.h"
#include "Camera/PlayerCameraManager.h"
#include "GameFramework/Controller.h"

#include "PlayerController.generated.h"

class ULocalPlayer;
class UPlayer;

UCLASS()
class ENGINE_API APlayerController : public AController
{
	GENERATED_BODY()

public:
	APlayerController();

	/** The player this controller plays for. */
	UPROPERTY()
	UPlayer* Player = nullptr;

	/** Makes InPlayer this controller's player and this controller InPlayer's. */
	void SetPlayer(UPlayer* InPlayer);
	/** The player, when it is a local player. */
	ULocalPlayer* GetLocalPlayer() const;

	/** Views NewViewTarget (null: the controller itself), blending as TransitionParams say. Setting the current target
	 * again does nothing. */
	virtual void SetViewTarget(AActor* NewViewTarget,
	                           FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	/** SetViewTarget with the transition given field by field. */
	virtual void SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime = 0.0f,
	                                    EViewTargetBlendFunction BlendFunc = VTBlend_Linear, float BlendExp = 0.0f,
	                                    bool bLockOutgoing = false);
	/** The target being blended to during a blend, else the current target. */
	AActor* GetViewTarget() const;

	/** Advances a blend by DeltaTime and takes the view from the view target(s). */
	void UpdateCameraManager(float DeltaTime);
	/** The view of the last camera update. */
	const FMinimalViewInfo& GetCameraCachePOV() const { return CameraCachePOV; }
	/** Location and rotation of the last camera update. */
	virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;

	virtual void Possess(APawn* InPawn) override;

	/** Field of view of a target that has no camera, in degrees. */
	static constexpr float DefaultFOV = 90.0f;
	/** Aspect ratio of a target that has no camera. */
	static constexpr float DefaultAspectRatio = 1.33333333f;

protected:
	virtual void PostInitializeComponents() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	/** Takes the view from the target of OutVT (the controller itself when it has none). */
	void UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime);

	FTViewTarget ViewTarget;
	/** The target of a blend in progress. */
	FTViewTarget PendingViewTarget;
	FViewTargetTransitionParams BlendParams;
	float BlendTimeToGo = 0.0f;
	FMinimalViewInfo CameraCachePOV;
};
