/*
 * Answers the engine's stereo queries from the node's list of views. CalculateViews asks each
 * view's policy for a location, rotation and projection and stores them in the view; the stereo
 * methods then only read what was stored, finding the view through its stereo pass. A view's pass
 * follows from its array index, counted from eSSP_LEFT_EYE. EnqueueWarpBlend alone passes work to
 * the rendering thread, and it hands over copies instead of the views.
 */
#include "Render/Device/DisplayClusterRenderDevice.h"

#include "Engine/Engine.h"
#include "Render/Projection/IDisplayClusterProjectionPolicy.h"
#include "RenderingThread.h"

namespace
{
	/** World units per metre of the host's worlds (centimetres). */
	constexpr float WorldToMeters = 100.0f;
} // namespace

FDisplayClusterRenderDevice::FDisplayClusterRenderDevice(TArray<FDisplayClusterRenderView> InViews)
    : Views(MoveTemp(InViews))
{
}

void FDisplayClusterRenderDevice::CalculateViews(const FVector& PlayerLocation, const FRotator& PlayerRotation)
{
	check(IsInGameThread());
	for (FDisplayClusterRenderView& View : Views)
	{
		// Each policy gets its own copy of the player's view, so what one policy writes through
		// the references does not carry over to the next view.
		FVector Location = PlayerLocation;
		FRotator Rotation = PlayerRotation;
		// The engine's views have no far plane: the far clip plane given is the near one.
		View.bViewValid = View.Policy->CalculateView(0, Location, Rotation, FVector::ZeroVector, WorldToMeters,
		                                             GNearClippingPlane, GNearClippingPlane);
		// Stored even when the policy reports failure; CalculateStereoViewOffset tests bViewValid
		// before it uses them.
		View.Location = Location;
		View.Rotation = Rotation;
		FMatrix Projection;
		View.bProjectionValid = View.Policy->GetProjectionMatrix(0, Projection);
		// Identity replaces whatever Projection holds after a failure.
		View.ProjectionMatrix = View.bProjectionValid ? Projection : FMatrix::Identity;
	}
}

TArray<FDisplayClusterRenderView> FDisplayClusterRenderDevice::RemoveViews(const FString& PolicyType)
{
	// Both parts keep their order, but kept views close the gaps and so may change stereo pass:
	// with A, B and C, removing B moves C from index 2 to 1.
	TArray<FDisplayClusterRenderView> Removed;
	TArray<FDisplayClusterRenderView> Kept;
	for (FDisplayClusterRenderView& View : Views)
	{
		(View.PolicyType == PolicyType ? Removed : Kept).Add(MoveTemp(View));
	}
	Views = MoveTemp(Kept);
	return Removed;
}

void FDisplayClusterRenderDevice::EnqueueWarpBlend(FRHITexture2D* FrameTexture) const
{
	// The command holds shared pointers and copied rectangles, so it does not read Views, which
	// the game thread may change, and the policies live until it has run. FrameTexture goes in as
	// a plain pointer, so its owner must keep it alive that long.
	TArray<TPair<TSharedPtr<IDisplayClusterProjectionPolicy>, FIntRect>> Targets;
	for (const FDisplayClusterRenderView& View : Views)
	{
		if (View.Policy->IsWarpBlendSupported())
		{
			Targets.Add(TPair<TSharedPtr<IDisplayClusterProjectionPolicy>, FIntRect>(View.Policy, View.Rect));
		}
	}
	if (!FrameTexture || Targets.Num() == 0)
	{
		return;
	}
	ENQUEUE_RENDER_COMMAND(DisplayClusterWarpBlend)
	(
	    [Targets = MoveTemp(Targets), FrameTexture](FRHICommandListImmediate& RHICmdList)
	    {
		    for (const TPair<TSharedPtr<IDisplayClusterProjectionPolicy>, FIntRect>& Target : Targets)
		    {
			    Target.Key->ApplyWarpBlend_RenderThread(0, RHICmdList, FrameTexture, Target.Value);
		    }
	    });
}

EStereoscopicPass FDisplayClusterRenderDevice::GetViewPassForIndex(bool bStereoRequested, uint32 ViewIndex) const
{
	// The inverse of GetViewIndexForPass. The stereo request is not consulted: view 0 gets
	// eSSP_LEFT_EYE either way, view 1 the next value.
	return EStereoscopicPass(int32(eSSP_LEFT_EYE) + int32(ViewIndex));
}

uint32 FDisplayClusterRenderDevice::GetViewIndexForPass(EStereoscopicPass StereoPassType) const
{
	// eSSP_FULL also gives 0, the same as the first view, which is why FindView rules that pass
	// out before it asks for an index.
	return StereoPassType > eSSP_FULL ? uint32(StereoPassType - eSSP_LEFT_EYE) : 0;
}

const FDisplayClusterRenderView* FDisplayClusterRenderDevice::FindView(EStereoscopicPass StereoPass) const
{
	if (StereoPass <= eSSP_FULL)
	{
		return nullptr;
	}
	const uint32 Index = GetViewIndexForPass(StereoPass);
	// A pass past the last view gives null. The pointer is into the array, so it holds only until
	// Views changes.
	return Index < uint32(Views.Num()) ? &Views[int32(Index)] : nullptr;
}

const FDisplayClusterRenderView* FDisplayClusterRenderDevice::FindView(const FString& ViewportId) const
{
	return Views.FindByPredicate([&ViewportId](const FDisplayClusterRenderView& View)
	                             { return View.ViewportId.Equals(ViewportId, ESearchCase::IgnoreCase); });
}

void FDisplayClusterRenderDevice::AdjustViewRect(EStereoscopicPass StereoPass, int32& X, int32& Y, uint32& SizeX,
                                                 uint32& SizeY) const
{
	// Without a view for the pass, the caller's rectangle stays as it was.
	if (const FDisplayClusterRenderView* View = FindView(StereoPass))
	{
		X = View->Rect.Min.X;
		Y = View->Rect.Min.Y;
		SizeX = uint32(View->Rect.Width());
		SizeY = uint32(View->Rect.Height());
	}
}

void FDisplayClusterRenderDevice::CalculateStereoViewOffset(const EStereoscopicPass StereoPassType,
                                                            FRotator& ViewRotation, const float InWorldToMeters,
                                                            FVector& ViewLocation)
{
	const FDisplayClusterRenderView* View = FindView(StereoPassType);
	// If the policy gave no view, the engine's own location and rotation stand.
	if (View && View->bViewValid)
	{
		ViewLocation = View->Location;
		ViewRotation = View->Rotation;
	}
}

FMatrix FDisplayClusterRenderDevice::GetStereoProjectionMatrix(const EStereoscopicPass StereoPassType) const
{
	const FDisplayClusterRenderView* View = FindView(StereoPassType);
	return View ? View->ProjectionMatrix : FMatrix::Identity;
}

FString FDisplayClusterRenderDevice::GetViewportId(uint32 ViewIndex) const
{
	return ViewIndex < uint32(Views.Num()) ? Views[int32(ViewIndex)].ViewportId : FString();
}

bool FDisplayClusterRenderDevice::GetViewportRect(const FString& ViewportId, FIntRect& OutRect) const
{
	const FDisplayClusterRenderView* View = FindView(ViewportId);
	if (!View)
	{
		return false;
	}
	OutRect = View->Rect;
	return true;
}

TSharedPtr<IDisplayClusterProjectionPolicy>
FDisplayClusterRenderDevice::GetViewportProjectionPolicy(const FString& ViewportId) const
{
	const FDisplayClusterRenderView* View = FindView(ViewportId);
	return View ? View->Policy : TSharedPtr<IDisplayClusterProjectionPolicy>();
}
