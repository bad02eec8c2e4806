// Projection policies over a game: one per viewport through the factory of its type, the calls nDisplay makes on them
// from the first world's start through frames and travel to the last world's end, the views the render device reports
// (also through a local player's scene view), and the built-in policy "camera".

#include "DisplayClusterTestCluster.h"
#include "TestSupport/LogCapture.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "IDisplayCluster.h"
#include "Kismet/GameplayStatics.h"
#include "RHI.h"
#include "RenderingThread.h"
#include "Render/Device/IDisplayClusterRenderDevice.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "Render/Projection/IDisplayClusterProjectionPolicy.h"
#include "Render/Projection/IDisplayClusterProjectionPolicyFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace DisplayClusterTest;
using PivoraTest::ToUtf8;

namespace
{
	/** A policy that writes every call it receives into a shared list and answers a pose and a projection of its own.
	 */
	class FRecordingPolicy final : public IDisplayClusterProjectionPolicy
	{
	public:
		// Calls is the fixture's list, held by reference, so the fixture must outlive the policy.
		// Index is the policy's place in the order of creation and sets the pose and projection it
		// answers.
		FRecordingPolicy(std::vector<std::string>& InCalls, const FString& InViewportId, int32 InIndex)
		    : Calls(InCalls), ViewportId(ToUtf8(InViewportId)), Index(InIndex)
		{
		}

		virtual void StartScene(UWorld* World) override
		{
			Calls.push_back("StartScene " + ViewportId + " " + ToUtf8(World->GetMapName()));
		}
		virtual void EndScene() override { Calls.push_back("EndScene " + ViewportId); }
		virtual bool HandleAddViewport(const FIntPoint& ViewportSize, const uint32 ViewsAmount) override
		{
			Calls.push_back("AddViewport " + ViewportId + " " + std::to_string(ViewportSize.X) + "x" +
			                std::to_string(ViewportSize.Y) + " " + std::to_string(ViewsAmount));
			return true;
		}
		virtual void HandleRemoveViewport() override { Calls.push_back("RemoveViewport " + ViewportId); }
		virtual bool CalculateView(const uint32 ViewIdx, FVector& InOutViewLocation, FRotator& InOutViewRotation,
		                           const FVector& ViewOffset, const float WorldToMeters, const float NCP,
		                           const float FCP) override
		{
			// The distances are cast to integers because std::to_string would write a float as
			// "10.000000".
			Calls.push_back("CalculateView " + ViewportId + " " + std::to_string(ViewIdx) + " near " +
			                std::to_string(int32(NCP)) + " far " + std::to_string(int32(FCP)));
			// Each policy answers a pose of its own: the first one X = 100 and yaw 10, the second
			// X = 200 and yaw 20. A view that got another viewport's pose is thus noticed.
			InOutViewLocation = FVector(100.0f * float(Index + 1), 0.0f, 0.0f);
			InOutViewRotation = FRotator(0.0f, 10.0f * float(Index + 1), 0.0f);
			return true;
		}
		virtual bool GetProjectionMatrix(const uint32 ViewIdx, FMatrix& OutPrjMatrix) override
		{
			Calls.push_back("Projection " + ViewportId);
			// The scale starts at 2 because a scale of 1 would be the identity, which the device
			// reports for a view without a projection.
			OutPrjMatrix = FScaleMatrix(float(Index + 2));
			return true;
		}
		virtual bool IsWarpBlendSupported() override { return true; }
		virtual void ApplyWarpBlend_RenderThread(const uint32 ViewIdx, FRHICommandListImmediate& RHICmdList,
		                                         FRHITexture2D* SrcTexture, const FIntRect& ViewportRect) override
		{
			// The texture is only tested for null, since the tests pass a pointer that must not be
			// read. The thread is noted only when a separate rendering thread runs the call, so
			// frames drawn without one have no such ending.
			Calls.push_back("WarpBlend " + ViewportId + " " + std::to_string(ViewIdx) + " " +
			                ToUtf8(ViewportRect.ToString()) + (SrcTexture ? " frame" : " none") +
			                (IsInActualRenderingThread() ? " on the rendering thread" : ""));
		}

	private:
		std::vector<std::string>& Calls;
		const std::string ViewportId;
		const int32 Index;
	};

	class FRecordingFactory final : public IDisplayClusterProjectionPolicyFactory
	{
	public:
		explicit FRecordingFactory(std::vector<std::string>& InCalls) : Calls(InCalls) {}

		virtual TSharedPtr<IDisplayClusterProjectionPolicy> Create(const FString& PolicyType, const FString& RHIName,
		                                                           const FString& ViewportId,
		                                                           const TMap<FString, FString>& Parameters) override
		{
			// The type is written as the factory receives it, which lets a test see that the
			// spelling of the configuration is kept: "Create Recorder D3D12 vp_a Tint=red".
			std::string Line = "Create " + ToUtf8(PolicyType) + " " + ToUtf8(RHIName) + " " + ToUtf8(ViewportId);
			for (const TPair<FString, FString>& Parameter : Parameters)
			{
				Line += " " + ToUtf8(Parameter.Key) + "=" + ToUtf8(Parameter.Value);
			}
			Calls.push_back(Line);
			// The first policy gets index 0. The count belongs to the factory, so a fresh factory
			// starts again at 0.
			return MakeShared<FRecordingPolicy>(Calls, ViewportId, Created++);
		}

	private:
		std::vector<std::string>& Calls;
		int32 Created = 0;
	};

	/** A stand-in for the renderer's frame texture: the render manager only passes it on. */
	FRHITexture2D* FakeFrameTexture()
	{
		// The address of a static is non-null and stays valid for the whole run, but there is no
		// texture behind it: code that used it as one would read foreign memory.
		static int32 Storage = 0;
		return reinterpret_cast<FRHITexture2D*>(&Storage);
	}

	class DisplayClusterRenderingTest : public FGameTest
	{
	protected:
		virtual void SetUp() override
		{
			FGameTest::SetUp();
			// GRHIName is a global that other tests of the executable share, so it is put back in
			// TearDown. The fixed name makes the "Create" lines the same on each machine.
			SavedRHIName = GRHIName;
			GRHIName = TEXT("D3D12");
		}

		virtual void TearDown() override
		{
			// The game ends and the module is unloaded while the fixture's list still exists,
			// because the policies write their last calls into it. The name is restored after
			// that.
			FGameTest::TearDown();
			GRHIName = SavedRHIName;
		}

		/** Loads the module for the viewports and registers the recording factory for "recorder". */
		IDisplayClusterRenderManager& LoadRecording(const std::string& Viewports)
		{
			// The order matters: the module must be loaded to have a render manager, and the
			// factory must be registered before StartGame, when the policies are created.
			IDisplayClusterRenderManager* RenderMgr = LoadWithConfig(OneNodeConfig(Viewports)).GetRenderMgr();
			// An ASSERT macro returns without a value and cannot be used in a function that
			// returns one, so this is an EXPECT.
			EXPECT_TRUE(
			    RenderMgr->RegisterProjectionPolicyFactory(TEXT("recorder"), MakeShared<FRecordingFactory>(Calls)));
			return *RenderMgr;
		}

		// Hands over the calls since the last take and leaves the list empty, so that each check
		// sees just the calls of its own step. Tests also call it for the emptying alone.
		std::vector<std::string> TakeCalls()
		{
			std::vector<std::string> Taken;
			Taken.swap(Calls);
			return Taken;
		}

		std::vector<std::string> Calls;
		FString SavedRHIName;
	};

	TEST_F(DisplayClusterRenderingTest, PoliciesLiveFromTheFirstWorldsStartThroughTravelToTheLastWorldsEnd)
	{
		// The capture starts before the module loads and the game starts, so that the warning
		// about the skipped viewport falls within it.
		PivoraTest::FLogCapture Log;
		IDisplayClusterRenderManager& RenderMgr =
		    LoadRecording(Viewport("vp_a", 0, 0, 960, 540, "Recorder", "\"Tint\": \"red\"") + ", " +
		                  Viewport("vp_skipped", 0, 540, 960, 540, "unknown") + ", " +
		                  Viewport("vp_b", 960, 0, 960, 540, "RECORDER"));
		EXPECT_TRUE(TakeCalls().empty()) << "nothing before a world starts";

		ASSERT_NE(StartGame(), nullptr);
		// The steps run over the viewports one after the other: first each policy is created, then
		// each gets its scene, then each its viewport. The last number of "AddViewport" is the
		// amount of views, one per viewport.
		EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
		                           "Create Recorder D3D12 vp_a Tint=red",
		                           "Create RECORDER D3D12 vp_b",
		                           "StartScene vp_a Studio",
		                           "StartScene vp_b Studio",
		                           "AddViewport vp_a 960x540 1",
		                           "AddViewport vp_b 960x540 1",
		                       }));
		EXPECT_EQ(Log.Count("LogDisplayClusterRender", ELogVerbosity::Warning,
		                    "No projection policy factory for <unknown>: viewport 'vp_skipped' is not rendered"),
		          1u)
		    << Log.Dump();
		ASSERT_NE(RenderMgr.GetRenderDevice(), nullptr);
		// The engine holds the device as IStereoRendering, so the cast brings both pointers to the
		// same base before they are compared.
		EXPECT_EQ(GEngine->StereoRenderingDevice.Get(), static_cast<IStereoRendering*>(RenderMgr.GetRenderDevice()));

		// A frame without frame texture has no warp and blend; with one, each policy gets its region.
		const std::vector<std::string> Views = {"CalculateView vp_a 0 near 10 far 10", "Projection vp_a",
		                                        "CalculateView vp_b 0 near 10 far 10", "Projection vp_b"};
		// No frame texture has been set yet, so the policies are asked for view and projection and
		// nothing more. Equal near and far distances again stand for a far plane at infinity.
		DrawViewports();
		EXPECT_EQ(TakeCalls(), Views);
		// The texture stays set from frame to frame until it is replaced, so the frame drawn after
		// the travel expects the warp calls too.
		RenderMgr.SetFrameTexture(FakeFrameTexture());
		DrawViewports();
		std::vector<std::string> Frame = Views;
		Frame.insert(Frame.end(), {"WarpBlend vp_a 0 Min=(X=0 Y=0) Max=(X=960 Y=540) frame",
		                           "WarpBlend vp_b 0 Min=(X=960 Y=0) Max=(X=1920 Y=540) frame"});
		EXPECT_EQ(TakeCalls(), Frame);

		// Travel keeps the policies: the old world's scene ends, the new one's starts.
		ASSERT_NE(Travel(TEXT("/Game/Maps/Hall")), nullptr);
		// There is no "Create" and no "AddViewport" here: the same policies go on. Both old scenes
		// end before the first new one starts.
		EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"EndScene vp_a", "EndScene vp_b", "StartScene vp_a Hall",
		                                                 "StartScene vp_b Hall"}));
		DrawViewports();
		EXPECT_EQ(TakeCalls(), Frame);

		EndGame();
		// Scenes end before viewports are removed, the reverse of the start, and the device goes
		// away with the last world.
		EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"EndScene vp_a", "EndScene vp_b", "RemoveViewport vp_a",
		                                                 "RemoveViewport vp_b"}));
		EXPECT_EQ(RenderMgr.GetRenderDevice(), nullptr);
		DrawViewports();
		EXPECT_TRUE(TakeCalls().empty()) << "no frames after the last world";
		RenderMgr.SetFrameTexture(nullptr);
	}

	TEST_F(DisplayClusterRenderingTest, WarpAndBlendRunsOnTheRenderingThread)
	{
		IDisplayClusterRenderManager& RenderMgr = LoadRecording(Viewport("vp_a", 0, 0, 960, 540, "recorder"));
		ASSERT_NE(StartGame(), nullptr);
		RenderMgr.SetFrameTexture(FakeFrameTexture());
		// Drops the calls of the game's start so that the list below holds one frame.
		TakeCalls();
		StartRenderingThread();
		DrawViewports();
		// The list has no lock, so the rendering thread must have finished its work before
		// TakeCalls reads it. Stopping the thread ensures that.
		StopRenderingThread();
		RenderMgr.SetFrameTexture(nullptr);
		EXPECT_EQ(TakeCalls(),
		          (std::vector<std::string>{"CalculateView vp_a 0 near 10 far 10", "Projection vp_a",
		                                    "WarpBlend vp_a 0 Min=(X=0 Y=0) Max=(X=960 Y=540) frame on the rendering "
		                                    "thread"}));
	}

	TEST_F(DisplayClusterRenderingTest, UnregisteringAFactoryTakesItsViewportsOutOfTheRendering)
	{
		IDisplayClusterRenderManager& RenderMgr =
		    LoadRecording(Viewport("vp_a", 0, 0, 960, 540, "recorder") + ", " +
		                  Viewport("vp_cam", 960, 0, 960, 540, "camera", "\"camera\": \"CamLeft\""));
		ASSERT_NE(StartGame(), nullptr);
		ASSERT_EQ(GEngine->StereoRenderingDevice->GetDesiredNumberOfViews(true), 2);
		TakeCalls();

		// The factory is taken away in the middle of a game and under another spelling. Its policy
		// must be shut down within this call, without waiting for a frame or the end of the world.
		EXPECT_TRUE(RenderMgr.UnregisterProjectionPolicyFactory(TEXT("Recorder")));
		EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"EndScene vp_a", "RemoveViewport vp_a"}));
		ASSERT_EQ(GEngine->StereoRenderingDevice->GetDesiredNumberOfViews(true), 1);
		// The view numbers close up: vp_cam was view 1 and is now view 0. A view index must
		// therefore not be kept across a change of factories.
		EXPECT_EQ(RenderMgr.GetRenderDevice()->GetViewportId(0), TEXT("vp_cam"));
		DrawViewports();
		EndGame();
		EXPECT_TRUE(TakeCalls().empty()) << "the policy is called no more";
	}

	TEST_F(DisplayClusterRenderingTest, WithoutAClusterConfigurationThereIsNoNDisplayFrame)
	{
		IDisplayClusterRenderManager* RenderMgr = Load().GetRenderMgr();
		// The factory is accepted, but without a configuration there are no viewports to create
		// policies for, so it is never asked for one.
		ASSERT_TRUE(RenderMgr->RegisterProjectionPolicyFactory(TEXT("recorder"), MakeShared<FRecordingFactory>(Calls)));
		ASSERT_NE(StartGame(), nullptr);
		DrawViewports();
		EXPECT_TRUE(TakeCalls().empty());
		EXPECT_EQ(RenderMgr->GetRenderDevice(), nullptr);
		EXPECT_FALSE(GEngine->StereoRenderingDevice.IsValid());
	}

	TEST_F(DisplayClusterRenderingTest, TheDeviceReportsEachViewsViewportRectangleViewAndProjection)
	{
		IDisplayClusterRenderManager& RenderMgr = LoadRecording(Viewport("vp_a", 0, 0, 960, 540, "recorder") + ", " +
		                                                        Viewport("vp_b", 960, 540, 640, 480, "recorder"));
		ASSERT_NE(StartGame(), nullptr);
		// A frame is drawn first so that each policy has been asked for its pose and projection
		// before the device is queried.
		DrawViewports();

		IStereoRendering* Device = GEngine->StereoRenderingDevice.Get();
		ASSERT_NE(Device, nullptr);
		ASSERT_EQ(Device->GetDesiredNumberOfViews(true), 2);
		struct FViewCase
		{
			const TCHAR* ViewportId;
			FIntRect Rect;
			float Scale;
			FVector Location;
			float Yaw;
		};
		// The rectangles hold corners, not sizes: vp_b starts at (960, 540) with 640x480 and so
		// ends at (1600, 1020). Scale, location and yaw are what the recording policy answers for
		// index 0 and 1.
		const FViewCase Cases[] = {{TEXT("vp_a"), FIntRect(0, 0, 960, 540), 2.0f, FVector(100, 0, 0), 10.0f},
		                           {TEXT("vp_b"), FIntRect(960, 540, 1600, 1020), 3.0f, FVector(200, 0, 0), 20.0f}};
		for (int32 Index = 0; Index < 2; ++Index)
		{
			const FViewCase& Case = Cases[Index];
			// Index to pass and back must give the same index, and no view may use eSSP_FULL, the
			// pass of ordinary drawing without stereo.
			const EStereoscopicPass Pass = Device->GetViewPassForIndex(true, uint32(Index));
			EXPECT_NE(Pass, eSSP_FULL);
			EXPECT_EQ(Device->GetViewIndexForPass(Pass), uint32(Index));
			EXPECT_EQ(RenderMgr.GetRenderDevice()->GetViewportId(uint32(Index)), Case.ViewportId);
			// The start values are not a valid answer for either viewport, so a device that left
			// them untouched would fail.
			int32 X = -1, Y = -1;
			uint32 SizeX = 0, SizeY = 0;
			Device->AdjustViewRect(Pass, X, Y, SizeX, SizeY);
			EXPECT_EQ(FIntRect(X, Y, X + int32(SizeX), Y + int32(SizeY)), Case.Rect) << Index;
			FVector Location = FVector::ZeroVector;
			FRotator Rotation = FRotator::ZeroRotator;
			Device->CalculateStereoViewOffset(Pass, Rotation, 100.0f, Location);
			EXPECT_EQ(Location, Case.Location) << Index;
			EXPECT_EQ(Rotation, FRotator(0.0f, Case.Yaw, 0.0f)) << Index;
			EXPECT_EQ(Device->GetStereoProjectionMatrix(Pass), FScaleMatrix(Case.Scale)) << Index;
		}
		// With two views, index 2 is one past the end; the answer is an empty name and not an
		// error.
		EXPECT_EQ(RenderMgr.GetRenderDevice()->GetViewportId(2), FString());
	}

	/** Two "camera" viewports of different shapes, showing CamLeft and CamRight. */
	class DisplayClusterCameraPolicyTest : public FGameTest
	{
	protected:
		// The right viewport spells both the policy type and the parameter key with a capital, so
		// each test that loads the cameras also covers lookup without regard to case. RightCamera
		// may name an actor that does not exist.
		void LoadCameras(const std::string& RightCamera = "CamRight")
		{
			LoadWithConfig(
			    OneNodeConfig(Viewport("vp_left", 0, 0, 960, 540, "camera", "\"camera\": \"CamLeft\"") + ", " +
			                  Viewport("vp_right", 960, 0, 640, 480, "Camera", "\"Camera\": \"" + RightCamera + "\"")));
		}

		static UCameraComponent* Lens(UWorld* World, const TCHAR* Name)
		{
			// The actor's outer is its level, so each level of the world is searched and not just
			// the persistent one. The result is null when no level has a camera of that name.
			for (ULevel* Level : World->GetLevels())
			{
				if (ACameraActor* Camera = FindObjectFast<ACameraActor>(Level, Name))
				{
					return Camera->GetCameraComponent();
				}
			}
			return nullptr;
		}

		/** The engine's reversed-Z projection of the lens's horizontal field of view at Aspect, far plane at
		 * infinity. */
		static FMatrix SymmetricProjection(const UCameraComponent* Camera, float Aspect)
		{
			// The matrix takes half angles: a field of view of 90 degrees becomes pi / 4. The same
			// angle is given for both axes and Aspect then scales the vertical one, so the
			// horizontal field of view is kept whatever the viewport's shape.
			const float HalfFOV = FMath::DegreesToRadians(Camera->FieldOfView * 0.5f);
			return FReversedZPerspectiveMatrix(HalfFOV, HalfFOV, 1.0f, Aspect, GNearClippingPlane, GNearClippingPlane);
		}
	};

	TEST_F(DisplayClusterCameraPolicyTest, EachViewIsItsCameraWithTheSymmetricProjectionOfItsFieldOfView)
	{
		LoadCameras();
		UWorld* World = StartGame();
		ASSERT_NE(World, nullptr);
		// The device's views do not need a player, but the check through GetProjectionData below
		// goes through the player's local player.
		APlayerController* Player = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Player, nullptr);
		DrawViewports();

		struct FCameraCase
		{
			const TCHAR* Camera;
			FIntRect Rect;
			float Aspect;
		};
		// The aspect is that of the viewport, not of the camera: 16:9 on the left and 4:3 on the
		// right. A projection built from the whole 1920x1080 window would fail for the right one.
		const FCameraCase Cases[] = {{TEXT("CamLeft"), FIntRect(0, 0, 960, 540), 960.0f / 540.0f},
		                             {TEXT("CamRight"), FIntRect(960, 0, 1600, 480), 640.0f / 480.0f}};
		IStereoRendering* Device = GEngine->StereoRenderingDevice.Get();
		ASSERT_NE(Device, nullptr);
		for (int32 Index = 0; Index < 2; ++Index)
		{
			const FCameraCase& Case = Cases[Index];
			const UCameraComponent* Camera = Lens(World, Case.Camera);
			ASSERT_NE(Camera, nullptr);
			const EStereoscopicPass Pass = Device->GetViewPassForIndex(true, uint32(Index));
			EXPECT_TRUE(Device->GetStereoProjectionMatrix(Pass).Equals(SymmetricProjection(Camera, Case.Aspect), 1e-5f))
			    << ToUtf8(Case.Camera);

			// The local player's scene view of that pass is the device's view.
			FSceneViewProjectionData Data;
			// The size passed is that of the whole window, while the rectangle that comes back
			// must be the region of this one view.
			ASSERT_TRUE(Player->GetLocalPlayer()->GetProjectionData(FIntPoint(1920, 1080), Pass, Data));
			EXPECT_EQ(Data.ViewRect, Case.Rect);
			EXPECT_TRUE(Data.ViewOrigin.Equals(Camera->GetComponentLocation(), 1e-3f)) << ToUtf8(Case.Camera);
			// The second matrix changes axes from the world's X forward, Y right, Z up to the
			// view's X right, Y up, Z forward: its first row sends world X to view Z.
			EXPECT_TRUE(Data.ViewRotationMatrix.Equals(
			    FInverseRotationMatrix(Camera->GetComponentRotation()) *
			        FMatrix(FPlane(0, 0, 1, 0), FPlane(1, 0, 0, 0), FPlane(0, 1, 0, 0), FPlane(0, 0, 0, 1)),
			    1e-5f));
			EXPECT_EQ(Data.ProjectionMatrix, Device->GetStereoProjectionMatrix(Pass));
		}

		// The view follows its camera from frame to frame.
		Lens(World, TEXT("CamLeft"))->GetOwner()->SetActorLocation(FVector(1.0f, 2.0f, 3.0f));
		// The new position is expected after the next frame, in which the policy is asked for its
		// view again.
		DrawViewports();
		FVector Location = FVector::ZeroVector;
		FRotator Rotation = FRotator::ZeroRotator;
		Device->CalculateStereoViewOffset(Device->GetViewPassForIndex(true, 0), Rotation, 100.0f, Location);
		EXPECT_TRUE(Location.Equals(Lens(World, TEXT("CamLeft"))->GetComponentLocation(), 1e-3f));
	}

	TEST_F(DisplayClusterCameraPolicyTest, AfterTravelTheCameraOfTheNewWorldIsShown)
	{
		LoadCameras();
		ASSERT_NE(StartGame(), nullptr);
		// The policies survive travel, so a camera found in Studio must not be kept: its world has
		// ended. Hall has its own CamLeft, and both position and field of view are checked against
		// that one.
		UWorld* Hall = Travel(TEXT("/Game/Maps/Hall"));
		ASSERT_NE(Hall, nullptr);
		DrawViewports();
		IStereoRendering* Device = GEngine->StereoRenderingDevice.Get();
		FVector Location = FVector::ZeroVector;
		FRotator Rotation = FRotator::ZeroRotator;
		Device->CalculateStereoViewOffset(Device->GetViewPassForIndex(true, 0), Rotation, 100.0f, Location);
		EXPECT_TRUE(Location.Equals(FVector(0.0f, 0.0f, 900.0f), 1e-3f));
		EXPECT_TRUE(Device->GetStereoProjectionMatrix(Device->GetViewPassForIndex(true, 0))
		                .Equals(SymmetricProjection(Lens(Hall, TEXT("CamLeft")), 960.0f / 540.0f), 1e-5f));
	}

	TEST_F(DisplayClusterCameraPolicyTest, WithoutItsCameraAViewKeepsThePlayersViewAndHasNoProjection)
	{
		PivoraTest::FLogCapture Log;
		LoadCameras("Nobody");
		UWorld* World = StartGame();
		ASSERT_NE(World, nullptr);
		// The warning is expected once and already after StartGame, before any frame is drawn. The
		// left viewport has its camera and adds none.
		EXPECT_EQ(Log.Count("LogDisplayClusterProjectionCamera", ELogVerbosity::Warning,
		                    "Viewport 'vp_right': no camera actor 'Nobody' in Studio"),
		          1u)
		    << Log.Dump();
		APlayerController* Player = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Player, nullptr);
		AActor* Crate = FindObjectFast<AActor>(World->PersistentLevel, TEXT("Crate"));
		Player->SetViewTarget(Crate);
		// The tick lets the player's camera take over the new view target before the frame is
		// drawn. Crate stands in for the player's view because its position is known.
		World->Tick(LEVELTICK_All, 0.1f);
		DrawViewports();

		IStereoRendering* Device = GEngine->StereoRenderingDevice.Get();
		const EStereoscopicPass Pass = Device->GetViewPassForIndex(true, 1);
		// The start value is neither zero nor the crate's place, so the check shows that the
		// device put the player's view there and did not just leave the argument alone.
		FVector Location(7.0f, 7.0f, 7.0f);
		FRotator Rotation = FRotator::ZeroRotator;
		Device->CalculateStereoViewOffset(Pass, Rotation, 100.0f, Location);
		EXPECT_TRUE(Location.Equals(Crate->GetActorLocation(), 1e-3f));
		// The identity marks a view without a projection. The pose still falls back to the
		// player's view, so the two are checked separately.
		EXPECT_EQ(Device->GetStereoProjectionMatrix(Pass), FMatrix::Identity);
	}
} // namespace
