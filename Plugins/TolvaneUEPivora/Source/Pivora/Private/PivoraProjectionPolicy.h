// The nDisplay projection policy of the policy type "pivora" and its factory. Each policy serves one
// viewport whose id is the name of a server stream: at scene start it finds that stream, spawns a
// private copy of the camera of the stream's channel and makes it the view of a local player of its
// own. Every frame the module hands it the server's camera record (ApplyCameraData), which is queued
// and moves and re-lenses the copy; nDisplay then takes the copy's pose as the view and the copy's
// lens with the stream's clipping rectangle and the newest record's image shift as the projection.
// On the rendering thread warp and blend sends the rendered viewport to the stream with the oldest
// queued record of the frame being rendered, so each image leaves paired with the record of the
// frame it was rendered for.

#pragma once

#include "CoreMinimal.h"
#include "PivoraCameraResponseQueue.h"
#include "PivoraRecords.h"
#include "Render/Projection/IDisplayClusterProjectionPolicy.h"
#include "Render/Projection/IDisplayClusterProjectionPolicyFactory.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <mutex>

class ACameraActor;
class FFrameStream;
class FPivoraModule;
class FPivoraStreamPool;

class FPivoraProjectionPolicy : public IDisplayClusterProjectionPolicy, public TSharedFromThis<FPivoraProjectionPolicy>
{
public:
	FPivoraProjectionPolicy(const FString& InViewportId, const TMap<FString, FString>& InParameters);
	virtual ~FPivoraProjectionPolicy() override;

	virtual void StartScene(UWorld* World) override;
	// Forgets the camera copy; the copy itself stays in its world until that world goes.
	virtual void EndScene() override;
	virtual bool HandleAddViewport(const FIntPoint& ViewportSize, const uint32 ViewsAmount) override;
	virtual void HandleRemoveViewport() override;
	virtual bool CalculateView(const uint32 ViewIdx, FVector& InOutViewLocation, FRotator& InOutViewRotation,
	                           const FVector& ViewOffset, const float WorldToMeters, const float NCP,
	                           const float FCP) override;
	virtual bool GetProjectionMatrix(const uint32 ViewIdx, FMatrix& OutPrjMatrix) override;
	virtual bool IsWarpBlendSupported() override;
	virtual void ApplyWarpBlend_RenderThread(const uint32 ViewIdx, FRHICommandListImmediate& RHICmdList,
	                                         FRHITexture2D* SrcTexture, const FIntRect& ViewportRect) override;

	// Queues the camera record of this frame for sending and, when the record names a tracked camera,
	// moves and re-lenses the camera copy (game thread).
	void ApplyCameraData(const PvFrameInfo& FrameInfo, const PvCameraInfo& CameraInfo);

	// The stream of Pool that GetStream(ViewportId) gives, for the camera fetch of every frame (game
	// thread); null when there is none. The stream found is kept and looked up by name again only
	// once the pool's list has changed, or while none is found.
	const FFrameStream* FindFrameStream(const FPivoraStreamPool& Pool);

	// The viewport this policy serves; also the name of its stream.
	const FString ViewportId;
	// The viewport's policy parameters as nDisplay passed them.
	const TMap<FString, FString> Parameters;
	// Clip planes of the last view calculation; 0 before the first.
	float NearClip = 0.0f;
	float FarClip = 0.0f;
	// The policy's own copy of the channel camera, and the channel camera it was made from.
	TWeakObjectPtr<ACameraActor> CameraActor;
	TWeakObjectPtr<ACameraActor> TemplateCamera;
	// The stream named ViewportId; empty until a scene start found it. Written on the game thread only.
	TSharedPtr<FFrameStream> Stream;
	// The local player viewing CameraActor; -1 until one was found or created.
	int32 PlayerControllerId = -1;
	FPivoraModule* Module = nullptr;
	// A camera record waiting for its image, with the number of the frame (GFrameNumber) it was
	// queued in, which is the frame whose render sends it.
	struct FQueuedCameraResponse
	{
		uint32 FrameNumber;
		PvCameraResponse Response;
	};
	// Guards CameraResponses: appended at the back on the game thread, taken from the front on the
	// rendering thread. Held for nothing but that.
	std::mutex CameraResponsesLock;
	TPivoraCameraResponseQueue<FQueuedCameraResponse> CameraResponses;

private:
	// The spawned copy's camera component, or null.
	class UCameraComponent* GetCameraComponent() const;
	// Finds the stream and checks its size against the viewport; false (after logging why) to stop.
	bool FindStream();
	// Spawns the copy of the channel's camera when the channel's camera changed.
	void UpdateCameraCopy();
	// Makes the copy the view target of the policy's local player, creating the player when needed.
	void ViewThroughCopy(UWorld* World);

	// What FindFrameStream found last: the stream, its index in the pool's list and the list's length
	// then. Game thread only.
	TSharedPtr<FFrameStream> FrameStream;
	int32 FrameStreamIndex = INDEX_NONE;
	int32 FrameStreamListLength = INDEX_NONE;
};

class FPivoraProjectionPolicyFactory : public IDisplayClusterProjectionPolicyFactory
{
public:
	// The policy type this factory serves.
	static const TCHAR* const PolicyType;

	virtual TSharedPtr<IDisplayClusterProjectionPolicy> Create(const FString& InPolicyType, const FString& RHIName,
	                                                           const FString& ViewportId,
	                                                           const TMap<FString, FString>& InParameters) override;

	// Every policy this factory made, in creation order; never shrinks.
	TArray<TSharedPtr<FPivoraProjectionPolicy>> CreatedPolicies;
};
