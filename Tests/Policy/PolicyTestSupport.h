// What the policy tests share: the streams the module's pool serves them, policies of their own from
// a factory of their own, cameras spawned in the stage world, and the frames the double was sent.

#pragma once

#include "CoreMinimal.h"
#include "PivoraProjectionPolicy.h"
#include "PivoraRecords.h"
#include "TestSupport/LogCapture.h"
#include "TestWorld.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

class ACameraActor;
class FFrameStream;
class UWorld;

namespace PivoraTest
{
	// Handles of the pool's streams: "vp_main" (64x36, channel "StageCam", like its viewport) and
	// "vp_wrong" (64x36, channel "StageCam", while its viewport is 128x72).
	constexpr uint64 MainStreamHandle = 11;
	constexpr uint64 WrongStreamHandle = 12;

	// One frame the double was handed.
	struct FSentFrame
	{
		uint64 Handle;
		double TrackedTime;
		uint64 CameraId;
	};

	class FPolicyTest : public ::testing::Test
	{
	protected:
		// Makes sure the pool holds the two streams and clears the frames sent before.
		void SetUp() override;

		// A policy of the test's own factory for the viewport.
		TSharedPtr<FPivoraProjectionPolicy> NewPolicy(const FString& ViewportId);
		// A camera actor spawned in the stage world: a cine camera or a plain one.
		ACameraActor* SpawnCamera(bool bCine);
		// The pool's stream of that name.
		static TSharedPtr<FFrameStream> PoolStream(const FString& Name);
		// Runs the policy's warp and blend once on the rendering thread as the render of frame
		// RenderFrame, with a source of the node's frame size and the viewport's region, and waits for it.
		static void WarpBlendInFrame(FPivoraProjectionPolicy& Policy, uint32 RenderFrame);

		// The frames the double was sent since SetUp (while a test steers SendFrame to RecordSentFrame).
		static std::vector<FSentFrame> SentFrames();
		static PvError RecordSentFrame(uint64_t StreamHandle, int32_t FrameType, const PvFrameTexture* Texture,
		                               const PvCameraResponse* Camera);

		UWorld* World = nullptr;
		FPivoraProjectionPolicyFactory Factory;
		FLogCapture Log;
	};

	// The engine of the policy tests: nDisplay with the one-node cluster of the fixtures (viewport
	// "vp_main" of type "pivora", "vp_wrong" and "vp_nostream" of a type without factory) on the stage map.
	FTestEngineOptions PolicyEngineOptions();

	// A camera record with the pose in metres and degrees and a lens in millimetres.
	PvCameraInfo MakeCamera(uint64 CameraId, FVector Position = FVector::ZeroVector,
	                        FVector Rotation = FVector::ZeroVector, float FocalLength = 35.0f,
	                        float SensorWidth = 36.0f, float SensorHeight = 20.25f);
	PvFrameInfo MakeFrame(double TrackedTime);
} // namespace PivoraTest
