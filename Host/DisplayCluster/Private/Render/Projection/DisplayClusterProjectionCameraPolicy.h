// nDisplay's built-in projection policy "camera": the viewport shows the camera actor named by the parameter "camera"
// (the actor's object name, letter case ignored, searched in every level of the world at scene start), with the
// symmetric reversed-Z projection of the camera's horizontal field of view at the viewport's aspect ratio. Without
// that camera the viewport keeps the player's view and has no projection (a warning names the camera).
#pragma once

#include "CoreMinimal.h"
#include "Render/Projection/IDisplayClusterProjectionPolicy.h"
#include "Render/Projection/IDisplayClusterProjectionPolicyFactory.h"
#include "UObject/WeakObjectPtrTemplates.h"

class ACameraActor;
class UCameraComponent;

/** The "camera" policy of one viewport (game thread). */
class FDisplayClusterProjectionCameraPolicy final : public IDisplayClusterProjectionPolicy
{
public:
	/** The policy type. */
	static const TCHAR* const Type;
	/** The parameter that names the camera actor. */
	static const TCHAR* const CameraParameter;

	FDisplayClusterProjectionCameraPolicy(const FString& InViewportId, const TMap<FString, FString>& Parameters);

	virtual void StartScene(UWorld* World) override;
	virtual void EndScene() override;
	virtual bool HandleAddViewport(const FIntPoint& InViewportSize, const uint32 ViewsAmount) override;
	virtual void HandleRemoveViewport() override;
	virtual bool CalculateView(const uint32 ViewIdx, FVector& InOutViewLocation, FRotator& InOutViewRotation,
	                           const FVector& ViewOffset, const float WorldToMeters, const float NCP,
	                           const float FCP) override;
	virtual bool GetProjectionMatrix(const uint32 ViewIdx, FMatrix& OutPrjMatrix) override;

private:
	UCameraComponent* GetCameraComponent() const;

	const FString ViewportId;
	const FString CameraName;
	/** The camera of the current scene; a world object, so held weakly across travel. */
	TWeakObjectPtr<ACameraActor> Camera;
	FIntPoint ViewportSize = FIntPoint(0, 0);
	float NearClip = 0.0f;
	float FarClip = 0.0f;
};

/** Makes "camera" policies. */
class FDisplayClusterProjectionCameraPolicyFactory final : public IDisplayClusterProjectionPolicyFactory
{
public:
	virtual TSharedPtr<IDisplayClusterProjectionPolicy> Create(const FString& PolicyType, const FString& RHIName,
	                                                           const FString& ViewportId,
	                                                           const TMap<FString, FString>& Parameters) override;
};
