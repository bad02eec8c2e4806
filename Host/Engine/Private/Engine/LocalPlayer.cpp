// Local players: their controller in each world and their scene view calculation.

#include "Engine/LocalPlayer.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "SceneView.h"
#include "UnrealClient.h"

namespace
{
	/** World units per metre of the host's worlds (centimetres). */
	constexpr float WorldToMeters = 100.0f;

	/** The part of Rect that an image of AspectRatio fills when it is fitted inside and centred. */
	FIntRect ConstrainToAspectRatio(const FIntRect& Rect, float AspectRatio)
	{
		const int32 Width = Rect.Width();
		const int32 Height = Rect.Height();
		// Without a usable ratio or area there is nothing to fit, and the divisions below need
		// values above zero.
		if (AspectRatio <= 0.0f || Width <= 0 || Height <= 0)
		{
			return Rect;
		}
		const float RectAspect = float(Width) / float(Height);
		if (RectAspect > AspectRatio)
		{
			// The rectangle is wider than the image, so the height is kept and bars go left and
			// right. For 1920x1080 and a ratio of 4:3, Fitted is 1440 and X moves by 240, giving
			// columns 240 to 1680. At least one pixel is kept.
			const int32 Fitted = FMath::Max(1, int32(FMath::RoundToFloat(float(Height) * AspectRatio)));
			const int32 X = Rect.Min.X + (Width - Fitted) / 2;
			return FIntRect(X, Rect.Min.Y, X + Fitted, Rect.Max.Y);
		}
		// The rectangle is too tall, so the width is kept. For 1920x1080 and a ratio of 2.4,
		// Fitted is 800 and Y moves by 140.
		const int32 Fitted = FMath::Max(1, int32(FMath::RoundToFloat(float(Width) / AspectRatio)));
		const int32 Y = Rect.Min.Y + (Height - Fitted) / 2;
		return FIntRect(Rect.Min.X, Y, Rect.Max.X, Y + Fitted);
	}
} // namespace

UGameInstance* ULocalPlayer::GetGameInstance() const
{
	return GetTypedOuter<UGameInstance>();
}

bool ULocalPlayer::SpawnPlayActor(const FString& URL, FString& OutError, UWorld* InWorld)
{
	if (!InWorld)
	{
		OutError = TEXT("no world to spawn the player controller in");
		return false;
	}
	APlayerController* Controller = InWorld->SpawnActor<APlayerController>();
	if (!Controller)
	{
		OutError = FString::Printf(TEXT("could not spawn a player controller in %s"), *InWorld->GetName());
		return false;
	}
	Controller->SetPlayer(this);
	// The game's default pawn for the new player.
	if (APawn* Pawn = InWorld->SpawnActor<APawn>())
	{
		Controller->Possess(Pawn);
	}
	// A pawn that could not be spawned does not fail the call; the controller then starts without
	// one.
	return true;
}

void ULocalPlayer::GetViewPoint(FMinimalViewInfo& OutViewInfo, EStereoscopicPass StereoPass) const
{
	if (PlayerController)
	{
		OutViewInfo = PlayerController->GetCameraCachePOV();
		return;
	}
	// Before a controller exists the view gets the controller class's default lens values, so a
	// projection can still be computed.
	OutViewInfo = FMinimalViewInfo();
	OutViewInfo.FOV = APlayerController::DefaultFOV;
	OutViewInfo.DesiredFOV = APlayerController::DefaultFOV;
	OutViewInfo.AspectRatio = APlayerController::DefaultAspectRatio;
}

namespace
{
	/** The player's projection data and its view point, turned by the stereo device's view offset for a stereo pass.
	 */
	bool ComputeProjection(const ULocalPlayer& Player, const FIntPoint& ViewportSize, EStereoscopicPass StereoPass,
	                       FSceneViewProjectionData& ProjectionData, FMinimalViewInfo& ViewInfo)
	{
		// An empty viewport has no view, and the checks on the size below assume at least one
		// pixel to share out.
		if (ViewportSize.X <= 0 || ViewportSize.Y <= 0)
		{
			return false;
		}
		Player.GetViewPoint(ViewInfo, StereoPass);

		// Origin and Size are fractions of the viewport, cut down to whole pixels. Origin 0.5 and
		// Size 0.5 of 1281 pixels give X 640 and SizeX 640. The minimum of 1 keeps the aspect
		// division below away from zero.
		int32 X = FMath::TruncToInt(Player.Origin.X * float(ViewportSize.X));
		int32 Y = FMath::TruncToInt(Player.Origin.Y * float(ViewportSize.Y));
		uint32 SizeX = uint32(FMath::Max(1, FMath::TruncToInt(Player.Size.X * float(ViewportSize.X))));
		uint32 SizeY = uint32(FMath::Max(1, FMath::TruncToInt(Player.Size.Y * float(ViewportSize.Y))));
		IStereoRendering* StereoDevice =
		    StereoPass != eSSP_FULL && GEngine ? GEngine->StereoRenderingDevice.Get() : nullptr;
		if (StereoDevice)
		{
			// The device changes the rectangle and the location in place, so both calls must come
			// before the projection data is filled from them.
			StereoDevice->AdjustViewRect(StereoPass, X, Y, SizeX, SizeY);
			StereoDevice->CalculateStereoViewOffset(StereoPass, ViewInfo.Rotation, WorldToMeters, ViewInfo.Location);
		}
		ProjectionData.ViewOrigin = ViewInfo.Location;
		ProjectionData.ViewRect = FIntRect(X, Y, X + int32(SizeX), Y + int32(SizeY));
		// The second matrix swaps axes from world to view: X (forward) becomes view Z, Y (right)
		// becomes view X and Z (up) becomes view Y.
		ProjectionData.ViewRotationMatrix =
		    FInverseRotationMatrix(ViewInfo.Rotation) *
		    FMatrix(FPlane(0, 0, 1, 0), FPlane(1, 0, 0, 0), FPlane(0, 1, 0, 0), FPlane(0, 0, 0, 1));

		if (StereoDevice)
		{
			// The device supplies the whole projection, so the camera's field of view and aspect
			// constraint are not used for a stereo pass.
			ProjectionData.ConstrainedViewRect = ProjectionData.ViewRect;
			ProjectionData.ProjectionMatrix = StereoDevice->GetStereoProjectionMatrix(StereoPass);
			return true;
		}
		// The matrix takes half the angle in radians, and the lower bound keeps its tangent above
		// zero.
		const float HalfFOV = FMath::DegreesToRadians(FMath::Max(0.001f, ViewInfo.FOV) * 0.5f);
		float YAxisMultiplier = 1.0f;
		if (ViewInfo.bConstrainAspectRatio)
		{
			ProjectionData.ConstrainedViewRect = ConstrainToAspectRatio(ProjectionData.ViewRect, ViewInfo.AspectRatio);
			YAxisMultiplier = ViewInfo.AspectRatio;
		}
		else
		{
			ProjectionData.ConstrainedViewRect = ProjectionData.ViewRect;
			// The field of view is horizontal and the vertical scale follows from the ratio. At 90
			// degrees and 1920x1080 the scales are 1 across and about 1.78 up. A constrained view
			// uses the camera's ratio instead, to match its fitted rectangle.
			YAxisMultiplier = float(SizeX) / float(SizeY);
		}
		// Equal near and far distances select the form with no far plane: depth is 1 at the near
		// plane and falls towards 0 with distance.
		ProjectionData.ProjectionMatrix = FReversedZPerspectiveMatrix(HalfFOV, HalfFOV, 1.0f, YAxisMultiplier,
		                                                              GNearClippingPlane, GNearClippingPlane);
		return true;
	}
} // namespace

bool ULocalPlayer::GetProjectionData(const FIntPoint& ViewportSize, EStereoscopicPass StereoPass,
                                     FSceneViewProjectionData& ProjectionData) const
{
	FMinimalViewInfo ViewInfo;
	return ComputeProjection(*this, ViewportSize, StereoPass, ProjectionData, ViewInfo);
}

FSceneView* ULocalPlayer::CalcSceneView(FSceneViewFamily* ViewFamily, FVector& OutViewLocation,
                                        FRotator& OutViewRotation, FViewport* Viewport, FViewElementDrawer* ViewDrawer,
                                        EStereoscopicPass StereoPass)
{
	check(ViewFamily);
	FSceneViewInitOptions InitOptions;
	FMinimalViewInfo ViewInfo;
	// InitOptions is also the projection data, so ComputeProjection fills it directly. On failure
	// the output location and rotation are left unwritten.
	if (!Viewport || !ComputeProjection(*this, Viewport->GetSizeXY(), StereoPass, InitOptions, ViewInfo))
	{
		return nullptr;
	}
	OutViewLocation = ViewInfo.Location;
	OutViewRotation = ViewInfo.Rotation;
	InitOptions.ViewFamily = ViewFamily;
	InitOptions.ViewLocation = OutViewLocation;
	InitOptions.ViewRotation = OutViewRotation;
	InitOptions.StereoPass = StereoPass;
	FSceneView* View = new FSceneView(InitOptions);
	ViewFamily->Views.Add(View);
	return View;
}
