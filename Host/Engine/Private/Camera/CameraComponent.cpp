// Camera components and camera actors.

#include "Camera/CameraComponent.h"

#include "Camera/CameraActor.h"
#include "Engine/World.h"

// GetCameraView fills a view from the component's world placement and its lens fields.
// ACameraActor places such a component under a plain scene root, and at the start of play can
// register itself with the world as the camera of one player.
UCameraComponent::UCameraComponent()
    : FieldOfView(90.0f), OrthoWidth(512.0f), AspectRatio(1.777778f), bConstrainAspectRatio(false),
      bUseFieldOfViewForLOD(true), ProjectionMode(ECameraProjectionMode::Perspective)
{
	bAutoActivate = true;
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
	DesiredView.Location = GetComponentLocation();
	DesiredView.Rotation = GetComponentRotation();
	DesiredView.FOV = FieldOfView;
	DesiredView.DesiredFOV = FieldOfView;
	DesiredView.AspectRatio = AspectRatio;
	DesiredView.bConstrainAspectRatio = bConstrainAspectRatio;
	DesiredView.bUseFieldOfViewForLOD = bUseFieldOfViewForLOD;
	DesiredView.ProjectionMode = ProjectionMode;
	DesiredView.OrthoWidth = OrthoWidth;
}

ACameraActor::ACameraActor() : ACameraActor(UCameraComponent::StaticClass()) {}

ACameraActor::ACameraActor(UClass* CameraComponentClass) : AutoActivateForPlayer(EAutoReceiveInput::Disabled)
{
	SceneComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
	RootComponent = SceneComponent;

	// A derived actor passes its own component class here, and the component keeps the same name.
	// The cast is unchecked, so the class must derive from UCameraComponent.
	CameraComponent = static_cast<UCameraComponent*>(CreateDefaultSubobject(
	    TEXT("CameraComponent"), UCameraComponent::StaticClass(), CameraComponentClass, true, false));
	CameraComponent->FieldOfView = 90.0f;
	// The actor's camera constrains the aspect ratio, though a bare component does not by default.
	CameraComponent->bConstrainAspectRatio = true;
	CameraComponent->AspectRatio = 1.777778f;
	CameraComponent->SetupAttachment(SceneComponent);
}

int32 ACameraActor::GetAutoActivatePlayerIndex() const
{
	// Disabled is 0 and Player0 is 1, so subtracting one gives the player index, 0 for Player0.
	return AutoActivateForPlayer != EAutoReceiveInput::Disabled ? int32(AutoActivateForPlayer.GetValue()) - 1
	                                                            : INDEX_NONE;
}

void ACameraActor::BeginPlay()
{
	if (AutoActivateForPlayer != EAutoReceiveInput::Disabled)
	{
		if (UWorld* World = GetWorld())
		{
			// Registered ahead of the base BeginPlay, so the world knows the camera when that
			// runs.
			World->RegisterAutoActivateCamera(this, GetAutoActivatePlayerIndex());
		}
	}
	Super::BeginPlay();
}
