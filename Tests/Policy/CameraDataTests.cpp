// The camera step of every frame: each record is queued and re-lenses and moves the camera copy;
// warp and blend sends the oldest queued record with the image; and the module's frame hands every
// policy its stream's camera, so that each image leaves paired with the record it was rendered for.

#include "PolicyTestSupport.h"

#include "FrameStream.h"
#include "LibraryDoubleSteering.h"
#include "Pivora.h"
#include "PivoraStreamPool.h"
#include "TestWorld.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "RenderingThread.h"

#include <deque>

using namespace PivoraTest;

namespace
{
	size_t QueueLength(FPivoraProjectionPolicy& Policy)
	{
		std::lock_guard<std::mutex> Lock(Policy.CameraResponsesLock);
		return Policy.CameraResponses.size();
	}

	// By value: the record is packed, so a reference to its double may be misaligned.
	double FrontTrackedTime(FPivoraProjectionPolicy& Policy)
	{
		std::lock_guard<std::mutex> Lock(Policy.CameraResponsesLock);
		const double Tracked = Policy.CameraResponses.front().Response.tTracked;
		return Tracked;
	}

	TEST_F(FPolicyTest, ACineCameraTakesTheRecordsLensUnchanged)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		ACineCameraActor* Camera = Cast<ACineCameraActor>(SpawnCamera(true));
		Policy->CameraActor = Camera;
		Policy->ApplyCameraData(MakeFrame(1.0),
		                        MakeCamera(1, FVector::ZeroVector, FVector::ZeroVector, 50.0f, 24.89f, 18.66f));
		const UCineCameraComponent* Lens = Camera->GetCineCameraComponent();
		EXPECT_EQ(Lens->Filmback.SensorWidth, 24.89f);
		EXPECT_EQ(Lens->Filmback.SensorHeight, 18.66f);
		EXPECT_EQ(Lens->CurrentFocalLength, 50.0f);
	}

	TEST_F(FPolicyTest, APlainCameraTakesTheFieldOfViewAndAspectOfTheRecordsLens)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		ACameraActor* Camera = SpawnCamera(false);
		Policy->CameraActor = Camera;
		Policy->ApplyCameraData(MakeFrame(1.0),
		                        MakeCamera(1, FVector::ZeroVector, FVector::ZeroVector, 18.0f, 36.0f, 24.0f));
		// 2 atan(36 / (2 * 18)) = 90 degrees.
		EXPECT_NEAR(Camera->GetCameraComponent()->FieldOfView, 90.0f, 1e-4f);
		EXPECT_FLOAT_EQ(Camera->GetCameraComponent()->AspectRatio, 1.5f);
	}

	TEST_F(FPolicyTest, TheRecordsPoseInMetresMovesTheCopyOnTheEnginesAxesInCentimetres)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		ACameraActor* Camera = SpawnCamera(false);
		Policy->CameraActor = Camera;
		// Server x, y, z = 1, 2, 3 m; rx = 10 (pitch), ry = 20 (yaw), rz = 30 (roll) degrees.
		Policy->ApplyCameraData(MakeFrame(1.0), MakeCamera(1, FVector(1, 2, 3), FVector(10, 20, 30)));
		const USceneComponent* Root = Camera->GetRootComponent();
		EXPECT_TRUE(Root->GetRelativeLocation().Equals(FVector(300, 100, 200), 1e-3f))
		    << Root->GetRelativeLocation().X << " " << Root->GetRelativeLocation().Y << " "
		    << Root->GetRelativeLocation().Z;
		EXPECT_TRUE(Root->GetRelativeRotation().Equals(FRotator(10, 20, 30), 1e-3f));
	}

	TEST_F(FPolicyTest, ARecordWithoutTrackedCameraIsQueuedButMovesNothing)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		ACameraActor* Camera = SpawnCamera(false);
		Camera->GetCameraComponent()->SetFieldOfView(60.0f);
		Policy->CameraActor = Camera;
		const FVector Before = Camera->GetRootComponent()->GetRelativeLocation();
		Policy->ApplyCameraData(MakeFrame(2.5), MakeCamera(0, FVector(1, 2, 3), FVector(10, 20, 30), 10.0f));
		EXPECT_EQ(Camera->GetRootComponent()->GetRelativeLocation(), Before);
		EXPECT_EQ(Camera->GetCameraComponent()->FieldOfView, 60.0f);
		ASSERT_EQ(QueueLength(*Policy), 1u);
		EXPECT_EQ(FrontTrackedTime(*Policy), 2.5);
	}

	// The stream a policy's frames fetch their camera for is the pool's first of the viewport's name,
	// ignoring case, as the pool's list stands at that frame.
	TEST_F(FPolicyTest, TheFrameStreamIsLookedUpAgainOnceThePoolsListChanged)
	{
		FPivoraStreamPool Pool;
		const float Clipping[4] = {0.0f, 1.0f, 0.0f, 1.0f};
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_late"));
		EXPECT_EQ(Policy->FindFrameStream(Pool), nullptr);

		ASSERT_TRUE(Pool.AddStream(TEXT("vp_other"), FIntPoint(64, 36), TEXT("StageCam"), Clipping, 21, 1));
		EXPECT_EQ(Policy->FindFrameStream(Pool), nullptr);

		ASSERT_TRUE(Pool.AddStream(TEXT("VP_Late"), FIntPoint(64, 36), TEXT("StageCam"), Clipping, 22, 1));
		const FFrameStream* Found = Policy->FindFrameStream(Pool);
		ASSERT_NE(Found, nullptr);
		EXPECT_EQ(Found->Handle, 22u);

		ASSERT_TRUE(Pool.AddStream(TEXT("vp_late"), FIntPoint(64, 36), TEXT("StageCam"), Clipping, 23, 1));
		Found = Policy->FindFrameStream(Pool);
		ASSERT_NE(Found, nullptr);
		EXPECT_EQ(Found->Handle, 22u);

		// Another pool of the same length, without the stream found before.
		FPivoraStreamPool Other;
		for (const TCHAR* Name : {TEXT("vp_a"), TEXT("vp_b"), TEXT("vp_late")})
		{
			ASSERT_TRUE(Other.AddStream(Name, FIntPoint(64, 36), TEXT("StageCam"), Clipping, 30, 1));
		}
		Found = Policy->FindFrameStream(Other);
		ASSERT_NE(Found, nullptr);
		EXPECT_EQ(Found, Other.GetStreams()[2].Get());
	}

	class FWarpBlendTest : public FPolicyTest
	{
	protected:
		void SetUp() override
		{
			FPolicyTest::SetUp();
			FPivoraSteerHandlers Handlers;
			Handlers.SendFrame = &FPolicyTest::RecordSentFrame;
			Steer = std::make_unique<FScopedSteer>(InstalledLibrary(), Handlers);
			SavedFrameNumber = GFrameNumber;
			SavedRenderFrameNumber = GFrameNumberRenderThread;
		}

		void TearDown() override
		{
			GFrameNumber = SavedFrameNumber;
			GFrameNumberRenderThread = SavedRenderFrameNumber;
			FPolicyTest::TearDown();
		}

		std::unique_ptr<FScopedSteer> Steer;
		uint32 SavedFrameNumber = 0;
		uint32 SavedRenderFrameNumber = 0;
	};

	// Queues a record in game frame GameFrame, as the module's frame update does.
	void QueueInFrame(FPivoraProjectionPolicy& Policy, uint32 GameFrame, double TrackedTime, uint32 CameraId)
	{
		GFrameNumber = GameFrame;
		Policy.ApplyCameraData(MakeFrame(TrackedTime), MakeCamera(CameraId));
	}

	TEST_F(FWarpBlendTest, EachImageIsSentWithTheRecordOfTheFrameItWasRenderedIn)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		Policy->Stream = PoolStream(TEXT("vp_main"));
		// The rendering thread a frame behind: frame 101's record is queued before frame 100 renders.
		QueueInFrame(*Policy, 100, 1.0, 5);
		QueueInFrame(*Policy, 101, 2.0, 6);
		WarpBlendInFrame(*Policy, 100);
		ASSERT_EQ(SentFrames().size(), 1u);
		EXPECT_EQ(SentFrames()[0].Handle, MainStreamHandle);
		EXPECT_EQ(SentFrames()[0].TrackedTime, 1.0);
		EXPECT_EQ(SentFrames()[0].CameraId, 5u);
		ASSERT_EQ(QueueLength(*Policy), 1u);
		EXPECT_EQ(FrontTrackedTime(*Policy), 2.0);

		// A view of frame 100 drawn again, or a frame with no record, sends nothing: frame 101's
		// record waits for frame 101's image.
		WarpBlendInFrame(*Policy, 100);
		EXPECT_EQ(SentFrames().size(), 1u);
		WarpBlendInFrame(*Policy, 101);
		ASSERT_EQ(SentFrames().size(), 2u);
		EXPECT_EQ(SentFrames()[1].CameraId, 6u);
		WarpBlendInFrame(*Policy, 102);
		EXPECT_EQ(SentFrames().size(), 2u);
		EXPECT_EQ(QueueLength(*Policy), 0u);
	}

	TEST_F(FWarpBlendTest, ARecordWhoseFramesImageWentUnsentIsDropped)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		Policy->Stream = PoolStream(TEXT("vp_main"));
		QueueInFrame(*Policy, 100, 1.0, 5);
		QueueInFrame(*Policy, 101, 2.0, 6);
		WarpBlendInFrame(*Policy, 101);
		ASSERT_EQ(SentFrames().size(), 1u);
		EXPECT_EQ(SentFrames()[0].CameraId, 6u);
		EXPECT_EQ(QueueLength(*Policy), 0u);
	}

	TEST_F(FWarpBlendTest, APolicyWithoutStreamDropsItsFrontRecord)
	{
		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_nostream"));
		QueueInFrame(*Policy, 100, 1.0, 5);
		QueueInFrame(*Policy, 101, 2.0, 6);
		WarpBlendInFrame(*Policy, 100);
		EXPECT_TRUE(SentFrames().empty());
		ASSERT_EQ(QueueLength(*Policy), 1u);
		EXPECT_EQ(FrontTrackedTime(*Policy), 2.0);
	}

	// The server's frames: tracked times 1/60 s apart, and for the main stream a camera with a 90
	// degree lens that walks along engine X and carries the frame's number as its id.
	std::deque<PvFrameInfo> Frames;
	std::vector<uint64> CameraRequests;

	PvError AwaitFrame(int32_t TimeoutMs, PvFrameInfo* Frame)
	{
		if (Frames.empty())
		{
			return PvError::NotRequested;
		}
		*Frame = Frames.front();
		Frames.pop_front();
		return PvError::Success;
	}

	PvError FrameCamera(uint64_t StreamHandle, PvCameraInfo* Camera)
	{
		CameraRequests.push_back(StreamHandle);
		if (StreamHandle != MainStreamHandle)
		{
			return static_cast<PvError>(1);
		}
		const uint64 Number = uint64(CameraRequests.size());
		*Camera = MakeCamera(Number, FVector(0, 0, float(Number)), FVector::ZeroVector, 18.0f, 36.0f, 24.0f);
		return PvError::Success;
	}

	TEST_F(FPolicyTest, EveryFrameTheNodesPolicySendsItsImageWithTheRecordOfThatFrame)
	{
		// The cluster's own policy found no stream when the engine started; a new start of the stage
		// finds it now and spawns the copy.
		ASSERT_NE(LoadTestMap(TEXT("/Game/Maps/Stage")), nullptr);
		const TArray<TSharedPtr<FPivoraProjectionPolicy>>& Created =
		    FPivoraModule::Get().m_policyFactory->CreatedPolicies;
		ASSERT_EQ(Created.Num(), 1);
		const TSharedPtr<FPivoraProjectionPolicy> NodePolicy = Created[0];
		ASSERT_EQ(NodePolicy->ViewportId, TEXT("vp_main"));
		ASSERT_TRUE(NodePolicy->CameraActor.IsValid()) << Log.Dump();

		Frames.clear();
		CameraRequests.clear();
		for (int32 Frame = 1; Frame <= 3; ++Frame)
		{
			Frames.push_back(MakeFrame(Frame / 60.0));
		}
		FPivoraSteerHandlers Handlers;
		Handlers.AwaitFrameData = &AwaitFrame;
		Handlers.GetFrameCamera = &FrameCamera;
		Handlers.SendFrame = &FPolicyTest::RecordSentFrame;
		{
			const FScopedSteer Steer(InstalledLibrary(), Handlers);
			TickFrames(4);
			FlushRenderingCommands();
		}

		EXPECT_EQ(CameraRequests, (std::vector<uint64>{MainStreamHandle, MainStreamHandle, MainStreamHandle}));
		const std::vector<FSentFrame> Sent = SentFrames();
		ASSERT_EQ(Sent.size(), 3u) << Log.Dump();
		for (size_t Index = 0; Index < Sent.size(); ++Index)
		{
			EXPECT_EQ(Sent[Index].Handle, MainStreamHandle);
			EXPECT_DOUBLE_EQ(Sent[Index].TrackedTime, (Index + 1) / 60.0);
			EXPECT_EQ(Sent[Index].CameraId, Index + 1);
		}
		EXPECT_EQ(QueueLength(*NodePolicy), 0u);
		EXPECT_NEAR(NodePolicy->CameraActor->GetRootComponent()->GetRelativeLocation().X, 300.0f, 1e-3f);
		// The cine copy's field of view follows the lens once its player's view was updated.
		EXPECT_NEAR(NodePolicy->CameraActor->GetCameraComponent()->FieldOfView, 90.0f, 1e-4f);
		EXPECT_FLOAT_EQ(NodePolicy->CameraActor->GetCameraComponent()->AspectRatio, 1.5f);
	}
} // namespace
