// The render device of the nDisplay stand-in: the node's views and what their policies gave this frame.
#pragma once

#include "CoreMinimal.h"
#include "Render/Device/IDisplayClusterRenderDevice.h"

class FRHITexture2D;

/** One view: a viewport with a policy, and the policy's answers of the current frame. */
struct FDisplayClusterRenderView
{
	FString ViewportId;
	/** The policy type, in lower case. */
	FString PolicyType;
	FIntRect Rect;
	TSharedPtr<IDisplayClusterProjectionPolicy> Policy;
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	FMatrix ProjectionMatrix;
	bool bViewValid = false;
	bool bProjectionValid = false;
};

/** The stereo rendering device of this node (game thread; warp and blend on the rendering thread). */
class FDisplayClusterRenderDevice final : public IDisplayClusterRenderDevice
{
public:
	explicit FDisplayClusterRenderDevice(TArray<FDisplayClusterRenderView> InViews);

	const TArray<FDisplayClusterRenderView>& GetViews() const { return Views; }

	/** Asks every view's policy for its view, starting from the player's, and projection. */
	void CalculateViews(const FVector& PlayerLocation, const FRotator& PlayerRotation);
	/** Takes out the views whose policy type (lower case) is PolicyType; answers them. */
	TArray<FDisplayClusterRenderView> RemoveViews(const FString& PolicyType);
	/** Enqueues one render command with the warp and blend of every view whose policy supports it. */
	void EnqueueWarpBlend(FRHITexture2D* FrameTexture) const;

	virtual bool IsStereoEnabled() const override { return true; }
	virtual bool EnableStereo(bool bStereo = true) override { return true; }
	virtual int32 GetDesiredNumberOfViews(bool bStereoRequested) const override { return Views.Num(); }
	virtual EStereoscopicPass GetViewPassForIndex(bool bStereoRequested, uint32 ViewIndex) const override;
	virtual uint32 GetViewIndexForPass(EStereoscopicPass StereoPassType) const override;
	virtual void AdjustViewRect(EStereoscopicPass StereoPass, int32& X, int32& Y, uint32& SizeX,
	                            uint32& SizeY) const override;
	virtual void CalculateStereoViewOffset(const EStereoscopicPass StereoPassType, FRotator& ViewRotation,
	                                       const float WorldToMeters, FVector& ViewLocation) override;
	virtual FMatrix GetStereoProjectionMatrix(const EStereoscopicPass StereoPassType) const override;

	virtual FString GetViewportId(uint32 ViewIndex) const override;
	virtual bool GetViewportRect(const FString& ViewportId, FIntRect& OutRect) const override;
	virtual TSharedPtr<IDisplayClusterProjectionPolicy>
	GetViewportProjectionPolicy(const FString& ViewportId) const override;

private:
	const FDisplayClusterRenderView* FindView(EStereoscopicPass StereoPass) const;
	const FDisplayClusterRenderView* FindView(const FString& ViewportId) const;

	TArray<FDisplayClusterRenderView> Views;
};
