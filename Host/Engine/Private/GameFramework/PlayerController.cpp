// Player controllers: their player, view target, blends and camera view.

#include "GameFramework/PlayerController.h"

#include "Camera/CameraActor.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

// Ties a player to a controller and works out what that player sees. SetViewTarget only records a
// target and its blend; UpdateCameraManager later asks the targets for their views, advances the
// blend and stores the result in CameraCachePOV, which GetPlayerViewPoint hands out. A valid
// pending target is what marks a blend as running. The controller joins its world's list in
// PostInitializeComponents and leaves both the list and its player in EndPlay.
APlayerController::APlayerController()
{
	CameraCachePOV.FOV = DefaultFOV;
	CameraCachePOV.DesiredFOV = DefaultFOV;
	CameraCachePOV.AspectRatio = DefaultAspectRatio;
}

void APlayerController::SetPlayer(UPlayer* InPlayer)
{
	Player = InPlayer;
	if (InPlayer)
	{
		InPlayer->PlayerController = this;
	}
}

ULocalPlayer* APlayerController::GetLocalPlayer() const
{
	return Cast<ULocalPlayer>(Player);
}

void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UWorld* World = GetWorld())
	{
		World->AddController(this);
	}
}

void APlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UWorld* World = GetWorld())
	{
		World->RemoveController(this);
	}
	// The player may already point at another controller, and that newer link must survive this
	// one's end.
	if (Player && Player->PlayerController == this)
	{
		Player->PlayerController = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

void APlayerController::Possess(APawn* InPawn)
{
	Super::Possess(InPawn);
	// Repossessing the current pawn passes this test, so it still resets the view target below.
	if (!InPawn || GetPawn() != InPawn)
	{
		return;
	}
	AActor* Target = InPawn;
	const ULocalPlayer* LocalPlayer = GetLocalPlayer();
	const UGameInstance* GameInstance = LocalPlayer ? LocalPlayer->GetGameInstance() : nullptr;
	// Cameras are matched by position in the game instance's player list, not by controller id:
	// the second local player has index 1 and takes the first camera set to 1. Without a local
	// player the pawn stays the target.
	const int32 PlayerIndex =
	    GameInstance ? GameInstance->GetLocalPlayers().Find(const_cast<ULocalPlayer*>(LocalPlayer)) : INDEX_NONE;
	if (UWorld* World = GetWorld(); World && PlayerIndex != INDEX_NONE)
	{
		for (UWorld::FConstCameraActorIterator It = World->GetAutoActivateCameraIterator(); It; ++It)
		{
			ACameraActor* Camera = It->Get();
			if (Camera && Camera->GetAutoActivatePlayerIndex() == PlayerIndex)
			{
				Target = Camera;
				break;
			}
		}
	}
	SetViewTarget(Target);
}

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	AActor* const NewTarget = NewViewTarget ? NewViewTarget : this;
	// During a blend GetViewTarget returns the pending target, so asking for it again does not
	// restart the blend, while asking for the outgoing target starts a blend back.
	if (NewTarget == GetViewTarget())
	{
		return;
	}
	// A cut drops any running blend. CameraCachePOV keeps the old view until the next
	// UpdateCameraManager.
	if (TransitionParams.BlendTime <= 0.0f || TransitionParams.BlendFunction == VTBlend_PreBlended)
	{
		ViewTarget.Target = NewTarget;
		PendingViewTarget.Target = nullptr;
		BlendTimeToGo = 0.0f;
		return;
	}
	if (PendingViewTarget.Target.IsValid())
	{
		// A blend is interrupted: the new blend starts from where the view is now.
		ViewTarget.POV = CameraCachePOV;
		ViewTarget.Target = PendingViewTarget.Target;
	}
	PendingViewTarget.Target = NewTarget;
	PendingViewTarget.POV = ViewTarget.POV;
	BlendParams = TransitionParams;
	BlendTimeToGo = TransitionParams.BlendTime;
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime,
                                               EViewTargetBlendFunction BlendFunc, float BlendExp, bool bLockOutgoing)
{
	FViewTargetTransitionParams TransitionParams;
	TransitionParams.BlendTime = BlendTime;
	TransitionParams.BlendFunction = BlendFunc;
	TransitionParams.BlendExp = BlendExp;
	TransitionParams.bLockOutgoing = bLockOutgoing;
	SetViewTarget(NewViewTarget, TransitionParams);
}

AActor* APlayerController::GetViewTarget() const
{
	// The pending target wins, so callers see where the view is heading. With no live target the
	// controller itself is the answer, never null.
	if (AActor* Pending = PendingViewTarget.Target.Get())
	{
		return Pending;
	}
	AActor* Current = ViewTarget.Target.Get();
	return Current ? Current : const_cast<APlayerController*>(this);
}

void APlayerController::UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime)
{
	AActor* Target = OutVT.Target.Get();
	if (!Target)
	{
		Target = this;
		OutVT.Target = this;
	}
	// The view is rebuilt from defaults on each call, so values CalcCamera leaves alone do not
	// carry over from the previous update.
	OutVT.POV = FMinimalViewInfo();
	OutVT.POV.FOV = DefaultFOV;
	OutVT.POV.DesiredFOV = DefaultFOV;
	OutVT.POV.AspectRatio = DefaultAspectRatio;
	Target->CalcCamera(DeltaTime, OutVT.POV);
}

void APlayerController::UpdateCameraManager(float DeltaTime)
{
	// If the pending target is destroyed during a blend, this turns false and the view goes back
	// to the outgoing target.
	const bool bBlending = PendingViewTarget.Target.IsValid();
	if (!bBlending)
	{
		UpdateViewTarget(ViewTarget, DeltaTime);
		CameraCachePOV = ViewTarget.POV;
		return;
	}
	BlendTimeToGo -= DeltaTime;
	// A locked outgoing view keeps its last computed POV, so only the incoming side follows its
	// target.
	if (!BlendParams.bLockOutgoing)
	{
		UpdateViewTarget(ViewTarget, DeltaTime);
	}
	UpdateViewTarget(PendingViewTarget, DeltaTime);
	if (BlendTimeToGo <= 0.0f)
	{
		// The pending view was refreshed just above, so the last step lands exactly on the new
		// target.
		ViewTarget = PendingViewTarget;
		PendingViewTarget.Target = nullptr;
		BlendTimeToGo = 0.0f;
		CameraCachePOV = ViewTarget.POV;
		return;
	}
	// BlendTime is above zero here because SetViewTarget treats other values as cuts. With
	// BlendTime 2 and 0.5 left, TimePct is 1 - 0.25 = 0.75.
	const float TimePct = 1.0f - BlendTimeToGo / BlendParams.BlendTime;
	FMinimalViewInfo Blended = ViewTarget.POV;
	Blended.BlendViewInfo(PendingViewTarget.POV, BlendParams.GetBlendAlpha(TimePct));
	CameraCachePOV = Blended;
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = CameraCachePOV.Location;
	OutRotation = CameraCachePOV.Rotation;
}
