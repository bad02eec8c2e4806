/*
 * Aims a viewport at a named camera actor and derives the projection from that camera's field of
 * view. StartScene finds the actor and keeps a weak pointer to it, which CalculateView and
 * GetProjectionMatrix resolve anew on every call. The projection also relies on state left by
 * earlier calls, the size from HandleAddViewport and the clip planes from CalculateView, so
 * CalculateView has to run before GetProjectionMatrix. The factory makes a policy only when the
 * requested type matches.
 */
#include "Render/Projection/DisplayClusterProjectionCameraPolicy.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "DisplayClusterLog.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Misc/DisplayClusterHelpers.h"

#include <cmath>

const TCHAR* const FDisplayClusterProjectionCameraPolicy::Type = TEXT("camera");
const TCHAR* const FDisplayClusterProjectionCameraPolicy::CameraParameter = TEXT("camera");

namespace
{
	// A missing parameter and one made only of spaces both give an empty string, so callers need a
	// single test.
	FString FindParameter(const TMap<FString, FString>& Parameters, const TCHAR* Name)
	{
		const FString* Value = Parameters.Find(Name);
		return Value ? Value->TrimStartAndEnd() : FString();
	}
} // namespace

FDisplayClusterProjectionCameraPolicy::FDisplayClusterProjectionCameraPolicy(const FString& InViewportId,
                                                                             const TMap<FString, FString>& Parameters)
    : ViewportId(InViewportId), CameraName(FindParameter(Parameters, CameraParameter))
{
}

void FDisplayClusterProjectionCameraPolicy::StartScene(UWorld* World)
{
	check(IsInGameThread());
	// Cleared before the search, so that a failed one cannot leave the previous scene's camera in
	// place.
	Camera.Reset();
	const FName Wanted(*CameraName);
	// A null world gives an empty list, so the search falls through to the warning.
	for (ULevel* Level : World ? World->GetLevels() : TArray<ULevel*>())
	{
		for (AActor* Actor : Level ? Level->Actors : TArray<AActor*>())
		{
			ACameraActor* Candidate = Cast<ACameraActor>(Actor);
			if (Candidate && !Candidate->IsActorBeingDestroyed() && Candidate->GetFName() == Wanted)
			{
				Camera = Candidate;
				return;
			}
		}
	}
	UE_LOG(LogDisplayClusterProjectionCamera, Warning, TEXT("Viewport '%s': no camera actor '%s' in %s"), *ViewportId,
	       *CameraName, World ? *World->GetMapName() : TEXT("None"));
}

void FDisplayClusterProjectionCameraPolicy::EndScene()
{
	check(IsInGameThread());
	Camera.Reset();
}

bool FDisplayClusterProjectionCameraPolicy::HandleAddViewport(const FIntPoint& InViewportSize, const uint32 ViewsAmount)
{
	check(IsInGameThread());
	ViewportSize = InViewportSize;
	return true;
}

void FDisplayClusterProjectionCameraPolicy::HandleRemoveViewport()
{
	check(IsInGameThread());
}

UCameraComponent* FDisplayClusterProjectionCameraPolicy::GetCameraComponent() const
{
	ACameraActor* Actor = Camera.Get();
	return Actor ? Actor->GetCameraComponent() : nullptr;
}

bool FDisplayClusterProjectionCameraPolicy::CalculateView(const uint32 ViewIdx, FVector& InOutViewLocation,
                                                          FRotator& InOutViewRotation, const FVector& ViewOffset,
                                                          const float WorldToMeters, const float NCP, const float FCP)
{
	check(IsInGameThread());
	NearClip = NCP;
	FarClip = FCP;
	// Without a camera the incoming location and rotation stay as they are, and the call still
	// succeeds.
	if (const UCameraComponent* Component = GetCameraComponent())
	{
		InOutViewLocation = Component->GetComponentLocation();
		InOutViewRotation = Component->GetComponentRotation();
	}
	return true;
}

bool FDisplayClusterProjectionCameraPolicy::GetProjectionMatrix(const uint32 ViewIdx, FMatrix& OutPrjMatrix)
{
	check(IsInGameThread());
	const UCameraComponent* Component = GetCameraComponent();
	if (!Component)
	{
		return false;
	}
	// Both sides must be positive, which also keeps the division clear of zero; otherwise the
	// camera's own aspect ratio is used.
	const float Aspect = ViewportSize.X > 0 && ViewportSize.Y > 0 ? float(ViewportSize.X) / float(ViewportSize.Y)
	                                                              : Component->AspectRatio;
	// Half the horizontal angle gives the half extent at distance 1: 90 degrees at 1920x1080 gives
	// HalfWidth 1 and HalfHeight 0.5625.
	const float HalfWidth = std::tan(FMath::DegreesToRadians(Component->FieldOfView * 0.5f));
	const float HalfHeight = HalfWidth / Aspect;
	// The extents scale with the near distance and go in as left, right, top, bottom: with
	// NearClip 10 the same example passes -10, 10, 5.625 and -5.625.
	OutPrjMatrix = DisplayClusterHelpers::math::GetProjectionMatrixFromOffsets(
	    -NearClip * HalfWidth, NearClip * HalfWidth, NearClip * HalfHeight, -NearClip * HalfHeight, NearClip, FarClip);
	return true;
}

TSharedPtr<IDisplayClusterProjectionPolicy>
FDisplayClusterProjectionCameraPolicyFactory::Create(const FString& PolicyType, const FString& RHIName,
                                                     const FString& ViewportId,
                                                     const TMap<FString, FString>& Parameters)
{
	if (!PolicyType.Equals(FDisplayClusterProjectionCameraPolicy::Type, ESearchCase::IgnoreCase))
	{
		return nullptr;
	}
	// A blank camera name is only reported; the policy is still created.
	if (FindParameter(Parameters, FDisplayClusterProjectionCameraPolicy::CameraParameter).IsEmpty())
	{
		UE_LOG(LogDisplayClusterProjectionCamera, Warning, TEXT("Viewport '%s': parameter '%s' names no camera"),
		       *ViewportId, FDisplayClusterProjectionCameraPolicy::CameraParameter);
	}
	return MakeShared<FDisplayClusterProjectionCameraPolicy>(ViewportId, Parameters);
}
