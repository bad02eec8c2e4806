// The renderer through nDisplay and through its own entry: a level drawn from two viewports' cameras into the node's
// frame before warp and blend, depth order, an off-centre projection, the hidden and show-only lists, the show flags
// that change the pixels, frame n drawn from frame n's world while the game thread moves on, and a colour driven into a
// material parameter collection arriving byte for byte on a camera's marker and on its spawned copy's.

#include "DisplayClusterTestCluster.h"

#include "Components/ShapeComponent.h"
#include "DynamicRHI.h"
#include "Engine/Level.h"
#include "Engine/GameEngine.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GlobalShader.h"
#include "IDisplayCluster.h"
#include "LaunchEngineLoop.h"
#include "Misc/DisplayClusterHelpers.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "Render/IDisplayClusterRenderManager.h"
#include "Render/Projection/IDisplayClusterProjectionPolicy.h"
#include "Render/Projection/IDisplayClusterProjectionPolicyFactory.h"
#include "RendererInterface.h"
#include "RenderingThread.h"
#include "SceneInterface.h"
#include "ShaderCompiler.h"
#include "UObject/UnrealType.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

using namespace DisplayClusterTest;
using DisplayClusterHelpers::math::GetProjectionMatrixFromOffsets;

namespace
{
	const FColor Red(255, 0, 0);
	const FColor Green(0, 255, 0);
	const FColor Blue(0, 0, 255);
	const FColor Yellow(255, 255, 0);
	const FColor Black(0, 0, 0);

	/** Pixels of a B8G8R8A8 texture read back, rows top to bottom. */
	struct FPixels
	{
		int32 Width = 0;
		TArray<uint8> Bytes;

		FColor At(int32 X, int32 Y) const
		{
			const uint8* Pixel = Bytes.GetData() + (Y * Width + X) * 4;
			return FColor(Pixel[2], Pixel[1], Pixel[0], Pixel[3]);
		}
	};

	/** Rendering thread: waits for the GPU and reads the texture. */
	FPixels ReadPixels_RenderThread(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Texture)
	{
		RHICmdList.SubmitCommandsAndFlushGPU();
		FPixels Pixels;
		Pixels.Width = Texture->GetSizeX();
		EXPECT_TRUE(RHIReadTexture2DPixels(Texture, Pixels.Bytes));
		return Pixels;
	}

	/** Game thread: the texture's pixels once every render command enqueued so far has run. */
	FPixels ReadPixels(FRHITexture2D* Texture)
	{
		FPixels Pixels;
		ENQUEUE_RENDER_COMMAND(ReadTestPixels)
		([Texture, &Pixels](FRHICommandListImmediate& RHICmdList)
		 { Pixels = ReadPixels_RenderThread(RHICmdList, Texture); });
		FlushRenderingCommands();
		return Pixels;
	}

	/** A camera at (-500, 0, 0) looking along +X, or one at (0, -500, 0) looking along +Y. */
	struct FTestPose
	{
		FVector Location;
		FRotator Rotation;
	};
	const FTestPose AlongX{FVector(-500, 0, 0), FRotator(0, 0, 0)};
	const FTestPose AlongY{FVector(0, -500, 0), FRotator(0, 90, 0)};

	/**
	 * The test's policy type "testcam": parameter "pose" is "x" (AlongX, a symmetric frustum 90 degrees across for a
	 * 2:3 viewport) or "y" (AlongY, the right half of a 90 degree frustum: the view axis is the viewport's left edge).
	 * The "x" policy reads the frame texture in its warp and blend.
	 */
	class FTestCameraPolicy final : public IDisplayClusterProjectionPolicy
	{
	public:
		FTestCameraPolicy(bool bInAlongX, std::function<void(FPixels)> InOnWarpBlend)
		    : bAlongX(bInAlongX), OnWarpBlend(MoveTemp(InOnWarpBlend))
		{
		}

		virtual void StartScene(UWorld* World) override {}
		virtual void EndScene() override {}
		virtual bool HandleAddViewport(const FIntPoint& ViewportSize, const uint32 ViewsAmount) override
		{
			return true;
		}
		virtual void HandleRemoveViewport() override {}
		virtual bool CalculateView(const uint32 ViewIdx, FVector& InOutViewLocation, FRotator& InOutViewRotation,
		                           const FVector& ViewOffset, const float WorldToMeters, const float NCP,
		                           const float FCP) override
		{
			InOutViewLocation = (bAlongX ? AlongX : AlongY).Location;
			InOutViewRotation = (bAlongX ? AlongX : AlongY).Rotation;
			return true;
		}
		virtual bool GetProjectionMatrix(const uint32 ViewIdx, FMatrix& OutPrjMatrix) override
		{
			OutPrjMatrix = bAlongX ? GetProjectionMatrixFromOffsets(-10, 10, 15, -15, 10, 10)
			                       : GetProjectionMatrixFromOffsets(0, 10, 10, -10, 10, 10);
			return true;
		}
		virtual bool IsWarpBlendSupported() override { return bAlongX; }
		virtual void ApplyWarpBlend_RenderThread(const uint32 ViewIdx, FRHICommandListImmediate& RHICmdList,
		                                         FRHITexture2D* SrcTexture, const FIntRect& ViewportRect) override
		{
			OnWarpBlend(ReadPixels_RenderThread(RHICmdList, SrcTexture));
		}

	private:
		const bool bAlongX;
		std::function<void(FPixels)> OnWarpBlend;
	};

	class FTestCameraFactory final : public IDisplayClusterProjectionPolicyFactory
	{
	public:
		explicit FTestCameraFactory(std::function<void(FPixels)> InOnWarpBlend) : OnWarpBlend(MoveTemp(InOnWarpBlend))
		{
		}

		virtual TSharedPtr<IDisplayClusterProjectionPolicy> Create(const FString& PolicyType, const FString& RHIName,
		                                                           const FString& ViewportId,
		                                                           const TMap<FString, FString>& Parameters) override
		{
			const FString* Pose = Parameters.Find(TEXT("pose"));
			return MakeShared<FTestCameraPolicy>(Pose && *Pose == TEXT("x"), OnWarpBlend);
		}

	private:
		std::function<void(FPixels)> OnWarpBlend;
	};

	class SceneRenderingTest : public FGameTest
	{
	protected:
		virtual void SetUp() override
		{
			FGameTest::SetUp();
			// As at engine start-up: the global shaders compile before the rendering thread looks them up.
			InitializeShaderTypes();
			CompileGlobalShaderMap();
		}

		virtual void TearDown() override
		{
			FGameTest::TearDown();
			if (bRenderingThread)
			{
				StopRenderingThread();
			}
			RHIExit();
		}

		/** Loads nDisplay for a 64x48 node whose left half shows AlongX and right half AlongY, starts the RHI and
		 * plays Map. */
		UWorld* StartCluster(const FString& Map)
		{
			IDisplayClusterRenderManager* RenderMgr =
			    LoadWithConfig(OneNodeConfig(Viewport("vp_x", 0, 0, 32, 48, "testcam", "\"pose\": \"x\"") + ", " +
			                                     Viewport("vp_y", 32, 0, 32, 48, "testcam", "\"pose\": \"y\""),
			                                 FIntPoint(64, 48)))
			        .GetRenderMgr();
			EXPECT_TRUE(RenderMgr->RegisterProjectionPolicyFactory(
			    TEXT("testcam"), MakeShared<FTestCameraFactory>(
			                         [this](FPixels Pixels)
			                         {
				                         std::lock_guard<std::mutex> Guard(WarpBlendLock);
				                         WarpBlendFrames.push_back(MoveTemp(Pixels));
			                         })));
			RHIInit(false);
			return StartGame(Map);
		}

		void StartTheRenderingThread()
		{
			StartRenderingThread();
			bRenderingThread = true;
		}

		static FRHITexture2D* FrameTexture() { return IDisplayCluster::Get().GetRenderMgr()->GetFrameTexture(); }

		static UShapeComponent* FindShape(UWorld* World, const TCHAR* ActorName)
		{
			for (AActor* Actor : World->PersistentLevel->Actors)
			{
				if (Actor && Actor->GetName() == ActorName)
				{
					return Actor->FindComponentByClass<UShapeComponent>();
				}
			}
			ADD_FAILURE() << "no actor " << PivoraTest::ToUtf8(ActorName);
			return nullptr;
		}

		std::mutex WarpBlendLock;
		std::vector<FPixels> WarpBlendFrames;
		bool bRenderingThread = false;
	};

	TEST_F(SceneRenderingTest, TwoViewportsShowTheLevelFromTheirCamerasBeforeWarpAndBlend)
	{
		ASSERT_NE(StartCluster(TEXT("/Game/Maps/Shapes")), nullptr);
		DrawViewports();

		ASSERT_NE(FrameTexture(), nullptr);
		EXPECT_EQ(FrameTexture()->GetSizeXY(), FIntPoint(64, 48));
		ASSERT_EQ(WarpBlendFrames.size(), 1u) << "warp and blend reads the frame once";
		const FPixels& Frame = WarpBlendFrames[0];
		struct FExpected
		{
			const char* What;
			int32 X;
			int32 Y;
			FColor Color;
		};
		const FExpected Cases[] = {
		    {"the near box in front of the far one", 16, 24, Red},
		    {"the far box around the near one", 11, 24, Green},
		    {"the background beside them", 2, 24, Black},
		    {"the blue box at +Y on the right", 25, 24, Blue},
		    {"the yellow box at +Z above", 16, 15, Yellow},
		    {"the off-centre view's axis at its viewport's left edge", 36, 24, Red},
		    {"nothing in the off-centre view's middle", 48, 24, Black},
		    {"nothing to the right of it", 56, 24, Black},
		};
		for (const FExpected& Case : Cases)
		{
			EXPECT_EQ(Frame.At(Case.X, Case.Y), Case.Color) << Case.What << " at (" << Case.X << ", " << Case.Y << ")";
		}
	}

	TEST_F(SceneRenderingTest, AFrameShowsItsOwnWorldWhileTheGameThreadChangesTheNext)
	{
		UWorld* World = StartCluster(TEXT("/Game/Maps/Shapes"));
		ASSERT_NE(World, nullptr);
		UShapeComponent* Near = FindShape(World, TEXT("Near"));
		ASSERT_NE(Near, nullptr);
		StartTheRenderingThread();

		// Frame n is enqueued behind a render command that holds the rendering thread until the game thread has
		// already changed the world for frame n + 1.
		std::promise<void> Release;
		std::shared_future<void> Released = Release.get_future().share();
		ENQUEUE_RENDER_COMMAND(HoldRenderingThread)([Released](FRHICommandListImmediate&) { Released.wait(); });
		FSceneInterface::SendWorldSnapshots(GFrameCounter);
		FEngineLoop::OnViewportDraw().Broadcast(1.0f / 30.0f);
		Engine->RedrawViewports();
		Near->ShapeColor = Blue;
		Release.set_value();
		const FPixels FrameN = ReadPixels(FrameTexture());
		DrawViewports();
		const FPixels FrameN1 = ReadPixels(FrameTexture());

		EXPECT_EQ(FrameN.At(16, 24), Red);
		EXPECT_EQ(FrameN1.At(16, 24), Blue);
	}

	/** One family of one view AlongX (90 degrees across, square) into a 16x16 target; the pixel at its centre. */
	struct FFamilyCase
	{
		const char* Name;
		const TCHAR* Map;
		std::function<void(FEngineShowFlags&)> SetFlags;
		/** Actor names for the view's hidden list. */
		std::vector<const TCHAR*> Hidden;
		/** Actor names for the view's show-only list; unset without one. */
		TOptional<std::vector<const TCHAR*>> ShowOnly;
		std::function<void(const FColor&)> Check;
	};

	void PrintTo(const FFamilyCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ViewFamilyTest : public SceneRenderingTest, public ::testing::WithParamInterface<FFamilyCase>
	{
	};

	/** Draws World's current state through the renderer's own entry: one family of one view AlongX (90 degrees
	 * across, square) into a Size x Size B8G8R8A8 target, with the view's hidden and show-only lists. */
	FPixels RenderAlongX(UWorld* World, const FEngineShowFlags& ShowFlags, const TSet<FPrimitiveComponentId>& Hidden,
	                     const TOptional<TSet<FPrimitiveComponentId>>& ShowOnly, int32 Size)
	{
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::White);
		const FTextureRenderTarget Target(RHICreateTexture2D(uint32(Size), uint32(Size), uint8(PF_B8G8R8A8), 1, 1,
		                                                     TexCreate_RenderTargetable, ERHIAccess::RTV, CreateInfo));
		EXPECT_TRUE(Target.GetRenderTargetTexture().IsValid());
		FSceneViewFamilyContext Family(FSceneViewFamily::ConstructionValues(&Target, World->Scene.Get(), ShowFlags));
		FSceneViewInitOptions Options;
		Options.ViewFamily = &Family;
		Options.ViewOrigin = AlongX.Location;
		Options.ViewRotationMatrix = FSceneViewInitOptions::MakeViewRotationMatrix(AlongX.Rotation);
		Options.ProjectionMatrix = GetProjectionMatrixFromOffsets(-10, 10, 10, -10, 10, 10);
		Options.SetViewRectangle(FIntRect(0, 0, Size, Size));
		Options.HiddenPrimitives = Hidden;
		Options.ShowOnlyPrimitives = ShowOnly;
		Family.Views.Add(new FSceneView(Options));
		FSceneInterface::SendWorldSnapshots(GFrameCounter);
		GetRendererModule().BeginRenderingViewFamily(nullptr, &Family);
		return ReadPixels(Target.GetRenderTargetTexture());
	}

	TEST_P(ViewFamilyTest, TheCentrePixelFollowsTheListsAndShowFlags)
	{
		const FFamilyCase& Case = GetParam();
		RHIInit(false);
		UWorld* World = StartGame(Case.Map);
		ASSERT_NE(World, nullptr);
		FEngineShowFlags ShowFlags(ESFIM_Game);
		Case.SetFlags(ShowFlags);
		TSet<FPrimitiveComponentId> Hidden;
		for (const TCHAR* Name : Case.Hidden)
		{
			Hidden.Add(FindShape(World, Name)->ComponentId);
		}
		TOptional<TSet<FPrimitiveComponentId>> ShowOnly;
		if (Case.ShowOnly.IsSet())
		{
			ShowOnly.Emplace();
			for (const TCHAR* Name : Case.ShowOnly.GetValue())
			{
				ShowOnly->Add(FindShape(World, Name)->ComponentId);
			}
		}
		Case.Check(RenderAlongX(World, ShowFlags, Hidden, ShowOnly, 16).At(8, 8));
	}

	const auto Is = [](FColor Expected) { return [Expected](const FColor& Pixel) { EXPECT_EQ(Pixel, Expected); }; };
	const auto GameFlags = [](FEngineShowFlags&) {};
	const auto WithoutFog = [](FEngineShowFlags& Flags) { Flags.SetFog(false); };

	INSTANTIATE_TEST_SUITE_P(
	    Cases, ViewFamilyTest,
	    ::testing::Values(
	        FFamilyCase{"EverythingShowsTheNearBox", TEXT("/Game/Maps/Shapes"), GameFlags, {}, {}, Is(Red)},
	        FFamilyCase{"HidingItShowsTheFarBox", TEXT("/Game/Maps/Shapes"), GameFlags, {TEXT("Near")}, {}, Is(Green)},
	        FFamilyCase{"ShowingOnlyTheFarBoxShowsIt",
	                    TEXT("/Game/Maps/Shapes"),
	                    GameFlags,
	                    {},
	                    std::vector<const TCHAR*>{TEXT("Far")},
	                    Is(Green)},
	        FFamilyCase{"AnEmptyShowOnlyListShowsNothing",
	                    TEXT("/Game/Maps/Shapes"),
	                    GameFlags,
	                    {},
	                    std::vector<const TCHAR*>{},
	                    Is(Black)},
	        FFamilyCase{"WithoutLightingALitBoxIsItsFlatColour",
	                    TEXT("/Game/Maps/Haze"),
	                    [](FEngineShowFlags& Flags)
	                    {
		                    Flags.SetFog(false);
		                    Flags.SetLighting(false);
	                    },
	                    {},
	                    {},
	                    Is(FColor(255, 255, 255))},
	        FFamilyCase{"ALitBoxIsShadedByTheLight",
	                    TEXT("/Game/Maps/Haze"),
	                    WithoutFog,
	                    {},
	                    {},
	                    [](const FColor& Pixel)
	                    {
		                    EXPECT_EQ(Pixel.R, Pixel.G);
		                    EXPECT_EQ(Pixel.G, Pixel.B);
		                    EXPECT_GT(Pixel.R, 80);
		                    EXPECT_LT(Pixel.R, 200);
	                    }},
	        FFamilyCase{"FogTurnsItTowardsTheFogsColour",
	                    TEXT("/Game/Maps/Haze"),
	                    GameFlags,
	                    {},
	                    {},
	                    [](const FColor& Pixel)
	                    {
		                    EXPECT_GT(Pixel.B, Pixel.R + 40);
		                    EXPECT_EQ(Pixel.R, Pixel.G);
	                    }}),
	    [](const ::testing::TestParamInfo<FFamilyCase>& Info) { return std::string(Info.param.Name); });

	/** A camera's marker plane takes the colour the level blueprint drives into the collection parameter, and so does
	 * the marker of a copy spawned with the camera as template; every level of every channel of the colour arrives
	 * byte for byte in the target, with the haze on. */
	TEST_F(SceneRenderingTest, AMarkerAndTheMarkerOfASpawnedCopyShowTheDrivenColourExactly)
	{
		RHIInit(false);
		UWorld* World = StartGame(TEXT("/Game/Maps/Marked"));
		ASSERT_NE(World, nullptr);
		AActor* Cam = FindObjectFast<AActor>(World->PersistentLevel, TEXT("Cam"));
		ASSERT_NE(Cam, nullptr);
		FActorSpawnParameters Spawn;
		Spawn.Template = Cam;
		Spawn.Name = TEXT("CamCopy");
		AActor* Copy = World->SpawnActor(Cam->GetClass(), nullptr, Spawn);
		ASSERT_NE(Copy, nullptr);
		UShapeComponent* Markers[2] = {FindObjectFast<UShapeComponent>(Cam, TEXT("Marker")),
		                               FindObjectFast<UShapeComponent>(Copy, TEXT("Marker"))};
		ASSERT_NE(Markers[0], nullptr);
		ASSERT_NE(Markers[1], nullptr);
		ALevelScriptActor* Script = World->PersistentLevel->GetLevelScriptActor();
		const FProperty* Variable = Script->GetClass()->FindPropertyByName(TEXT("FrameMarker"));
		ASSERT_NE(Variable, nullptr);
		const FEngineShowFlags ShowFlags(ESFIM_Game);
		ASSERT_TRUE(ShowFlags.Fog);

		for (int32 Level = 0; Level < 16; ++Level)
		{
			const FColor Code(uint8(Level * 17), uint8((15 - Level) * 17), uint8((Level * 7 % 16) * 17), 255);
			*Variable->ContainerPtrToValuePtr<FColor>(Script) = Code;
			Engine->Tick(1.0f / 30.0f, false);
			for (int32 Shown = 0; Shown < 2; ++Shown)
			{
				SCOPED_TRACE(std::string(Shown == 0 ? "camera" : "copy") + " " + PivoraTest::ToUtf8(Code.ToString()));
				const FPixels Pixels = RenderAlongX(World, ShowFlags, {Markers[1 - Shown]->ComponentId}, {}, 64);
				for (const int32 X : {1, 32, 62})
				{
					EXPECT_EQ(Pixels.At(X, 22), Code) << "at x " << X;
				}
				EXPECT_NE(Pixels.At(32, 40), Code) << "the wall below the marker";
			}
		}
	}
} // namespace
