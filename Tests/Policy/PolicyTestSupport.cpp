/*
 * Backs the policy fixture: it fills the module's stream pool, builds policies and cameras, and
 * records what the library double is handed. A test steers the double's SendFrame to
 * RecordSentFrame, runs WarpBlendInFrame to drive a policy on the rendering thread, then reads the
 * result through SentFrames. The record list is shared by all tests of the program and guarded by
 * one mutex, so SetUp empties it before each test.
 */
#include "PolicyTestSupport.h"

#include "FrameStream.h"
#include "Pivora.h"
#include "PivoraStreamPool.h"
#include "TestSupport/LibraryDoubles.h"

#include "Camera/CameraActor.h"
#include "CineCameraActor.h"
#include "DynamicRHI.h"
#include "Engine/World.h"
#include "RHICommandList.h"
#include "RenderingThread.h"

namespace PivoraTest
{
	namespace
	{
		std::mutex SentMutex;
		std::vector<FSentFrame> Sent;

		// The pool belongs to the module and outlives a single test, and it accepts a second
		// stream of the same name. Looking the name up first keeps repeated SetUp calls from
		// piling up duplicates.
		void AddStreamOnce(const TCHAR* Name, uint64 Handle)
		{
			FPivoraStreamPool& Pool = *FPivoraModule::Get().m_streamPool;
			if (!Pool.GetStream(Name).IsValid())
			{
				const float Clipping[4] = {0.0f, 1.0f, 0.0f, 1.0f};
				ASSERT_TRUE(Pool.AddStream(Name, FIntPoint(64, 36), TEXT("StageCam"), Clipping, Handle, 1));
			}
		}
	} // namespace

	FTestEngineOptions PolicyEngineOptions()
	{
		FTestEngineOptions Options;
		Options.Content = PIVORA_POLICY_FIXTURES "/Content";
		Options.EngineIni = "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Stage\n";
		Options.Library = RecordingDouble();
		Options.bEnableDisplayCluster = true;
		Options.ExtraArguments = "-dc_cfg=" PIVORA_POLICY_FIXTURES "/cluster.ndisplay -dc_node=node_main";
		return Options;
	}

	void FPolicyTest::SetUp()
	{
		World = GameWorld();
		ASSERT_NE(World, nullptr);
		// Must come before AddStreamOnce, which dereferences the pool unchecked.
		ASSERT_TRUE(FPivoraModule::Get().m_streamPool.IsValid());
		AddStreamOnce(TEXT("vp_main"), MainStreamHandle);
		AddStreamOnce(TEXT("vp_wrong"), WrongStreamHandle);
		std::lock_guard<std::mutex> Lock(SentMutex);
		Sent.clear();
	}

	TSharedPtr<FPivoraProjectionPolicy> FPolicyTest::NewPolicy(const FString& ViewportId)
	{
		// The static cast is unchecked and relies on the type "pivora" making this policy class.
		return StaticCastSharedPtr<FPivoraProjectionPolicy>(
		    Factory.Create(TEXT("pivora"), TEXT("D3D11"), ViewportId, TMap<FString, FString>()));
	}

	ACameraActor* FPolicyTest::SpawnCamera(bool bCine)
	{
		return bCine ? World->SpawnActor<ACineCameraActor>() : World->SpawnActor<ACameraActor>();
	}

	TSharedPtr<FFrameStream> FPolicyTest::PoolStream(const FString& Name)
	{
		return FPivoraModule::Get().m_streamPool->GetStream(Name);
	}

	void FPolicyTest::WarpBlendInFrame(FPivoraProjectionPolicy& Policy, uint32 RenderFrame)
	{
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
		// The source is 128x72 while the region passed below is 64x36, so the policy has to honour
		// the rectangle rather than take the whole texture.
		const FTexture2DRHIRef Source =
		    RHICreateTexture2D(128, 72, uint8(PF_B8G8R8A8), 1, 1, TexCreate_RenderTargetable,
		                       RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
		// The command captures raw pointers. They stay valid because the flush below returns only
		// after the command ran, while Policy and Source are still alive.
		FPivoraProjectionPolicy* Target = &Policy;
		FRHITexture2D* SourceTexture = Source.GetReference();
		ENQUEUE_RENDER_COMMAND(PolicyTestWarpBlend)
		(
		    [Target, SourceTexture, RenderFrame](FRHICommandListImmediate& RHICmdList)
		    {
			    // Set inside the command, so that the policy sees this number when it picks the
			    // queued record for the image. It is not restored here; a fixture that cares saves
			    // and restores it.
			    GFrameNumberRenderThread = RenderFrame;
			    Target->ApplyWarpBlend_RenderThread(0, RHICmdList, SourceTexture, FIntRect(0, 0, 64, 36));
		    });
		FlushRenderingCommands();
	}

	std::vector<FSentFrame> FPolicyTest::SentFrames()
	{
		std::lock_guard<std::mutex> Lock(SentMutex);
		return Sent;
	}

	PvError FPolicyTest::RecordSentFrame(uint64_t StreamHandle, int32_t FrameType, const PvFrameTexture* Texture,
	                                     const PvCameraResponse* Camera)
	{
		std::lock_guard<std::mutex> Lock(SentMutex);
		// Copies the values out, so nothing refers to the caller's record after the return.
		Sent.push_back(FSentFrame{StreamHandle, Camera->tTracked, Camera->camera.cameraId});
		return PvError::Success;
	}

	PvCameraInfo MakeCamera(uint64 CameraId, FVector Position, FVector Rotation, float FocalLength, float SensorWidth,
	                        float SensorHeight)
	{
		// Zeroes the fields not set below, among them the image shift cx and cy, which the
		// projection tests fill in themselves.
		PvCameraInfo Camera = {};
		Camera.cameraId = CameraId;
		Camera.x = Position.X;
		Camera.y = Position.Y;
		Camera.z = Position.Z;
		Camera.rx = Rotation.X;
		Camera.ry = Rotation.Y;
		Camera.rz = Rotation.Z;
		Camera.focalLength = FocalLength;
		Camera.sensorWidth = SensorWidth;
		Camera.sensorHeight = SensorHeight;
		return Camera;
	}

	PvFrameInfo MakeFrame(double TrackedTime)
	{
		PvFrameInfo Frame = {};
		Frame.tTracked = TrackedTime;
		Frame.frameRateNumerator = 60;
		Frame.frameRateDenominator = 1;
		return Frame;
	}
} // namespace PivoraTest
