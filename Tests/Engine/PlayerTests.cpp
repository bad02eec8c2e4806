// Local players and their controllers: controller ids, the controllers a map load gives them, view targets with
// blends, and the scene view a local player computes from its camera.

#include "EngineTestEnvironment.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace EngineTest;

namespace
{
	/** Arena loaded for the test; the local players the test adds are removed afterwards, so that later maps get no
	 * controllers. */
	class PlayersTest : public ::testing::Test
	{
	protected:
		// A fatal failure here makes GoogleTest skip the test body but still run TearDown, so test
		// bodies can use World without checking it.
		virtual void SetUp() override
		{
			World = LoadMap(TEXT("/Game/Maps/Arena"));
			ASSERT_NE(World, nullptr);
		}

		// Removes from the end and asks for the count again on each pass, since every removal
		// shortens the list. The game instance outlives a single test, which is why players left
		// in it would reach the next one.
		virtual void TearDown() override
		{
			UGameInstance* GameInstance = Engine().GameInstance;
			while (GameInstance->GetNumLocalPlayers() > 0)
			{
				GameInstance->RemoveLocalPlayer(GameInstance->GetLocalPlayers().Last());
			}
		}

		// Finds actors of derived classes as well, so a cine camera comes back as its base type
		// and has to be cast by a test that needs its lens. An unknown name gives null.
		ACameraActor* Camera(const TCHAR* Name) const
		{
			return FindObjectFast<ACameraActor>(World->PersistentLevel, Name);
		}

		/** A camera actor spawned at Location looking along +X, with a field of view of Fov degrees. */
		ACameraActor* SpawnCamera(const FVector& Location, float Fov) const
		{
			ACameraActor* Spawned = World->SpawnActor<ACameraActor>(Location, FRotator::ZeroRotator);
			Spawned->GetCameraComponent()->SetFieldOfView(Fov);
			return Spawned;
		}

		// Set anew for each test, because GoogleTest builds a fresh fixture object every time. It
		// is not updated when a test travels to another map; from then on the test has to use the
		// world it fetches itself.
		UWorld* World = nullptr;
	};

	TEST_F(PlayersTest, ControllerIdsAreTheLowestFreeOnesUnlessOneIsAskedFor)
	{
		// Three ways to ask: no id takes the lowest free one, 0; an explicit 5 is taken as given;
		// -1 again means the lowest free one, which is 1 and not 6, since the gap below 5 is still
		// open.
		APlayerController* First = UGameplayStatics::CreatePlayer(World);
		APlayerController* Fifth = UGameplayStatics::CreatePlayer(World, 5);
		APlayerController* Second = UGameplayStatics::CreatePlayer(World, -1);
		ASSERT_NE(First, nullptr);
		ASSERT_NE(Fifth, nullptr);
		ASSERT_NE(Second, nullptr);
		EXPECT_EQ(UGameplayStatics::GetPlayerControllerID(First), 0);
		EXPECT_EQ(UGameplayStatics::GetPlayerControllerID(Fifth), 5);
		EXPECT_EQ(UGameplayStatics::GetPlayerControllerID(Second), 1);
		EXPECT_EQ(UGameplayStatics::GetPlayerControllerID(nullptr), -1);
		EXPECT_EQ(UGameplayStatics::CreatePlayer(World, 5), nullptr) << "the id is taken";

		EXPECT_EQ(UGameplayStatics::GetPlayerControllerFromID(World, 5), Fifth);
		EXPECT_EQ(UGameplayStatics::GetPlayerControllerFromID(World, 1), Second);
		EXPECT_EQ(UGameplayStatics::GetPlayerControllerFromID(World, 2), nullptr);
		// The index counts players in the order they were added, the id does not: index 1 is the
		// player with id 5, while id 1 belongs to the player at index 2.
		EXPECT_EQ(UGameplayStatics::GetPlayerController(World, 1), Fifth) << "players in the order they were added";
		EXPECT_EQ(World->GetFirstPlayerController(), First);

		// A freed id is given out again; a fourth player fills the game.
		Engine().GameInstance->RemoveLocalPlayer(First->GetLocalPlayer());
		// Ids 5 and 1 are in use at this point, so the lowest free one is the 0 that First gave
		// up.
		APlayerController* Again = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Again, nullptr);
		EXPECT_EQ(UGameplayStatics::GetPlayerControllerID(Again), 0);
		// Three players are left before this call: Fifth, Second and Again. This one is the
		// fourth, and the call after it is refused because the game is full, not because of an id.
		EXPECT_NE(UGameplayStatics::CreatePlayer(World), nullptr);
		EXPECT_EQ(UGameplayStatics::CreatePlayer(World), nullptr) << "the game takes four local players";
	}

	TEST_F(PlayersTest, EachPlayerGetsAControllerAndAPawnInEveryMapItPlays)
	{
		APlayerController* Controller = UGameplayStatics::CreatePlayer(World, -1, true);
		ASSERT_NE(Controller, nullptr);
		// The local player outlives the map, its controller does not. This pointer is kept to
		// check after travel that the new controller belongs to the same player.
		ULocalPlayer* Player = Controller->GetLocalPlayer();
		ASSERT_NE(Player, nullptr);
		EXPECT_EQ(Player->PlayerController, Controller);
		EXPECT_EQ(Controller->GetWorld(), World);
		EXPECT_TRUE(Controller->HasActorBegunPlay());
		ASSERT_NE(Controller->GetPawn(), nullptr);
		EXPECT_EQ(Controller->GetPawn()->GetController(), Controller);
		// The first player views the camera that activates for Player0.
		EXPECT_EQ(Controller->GetViewTarget(), Camera(TEXT("Cam_Auto")));

		// A weak pointer can be asked after travel whether its object still exists; the raw
		// Controller must not be used by then.
		const TWeakObjectPtr<APlayerController> InArena(Controller);
		// OpenLevel only requests the travel; the tick that follows carries it out. The new world
		// is therefore fetched after the tick, and the fixture's World, which still points at
		// Arena, is not used again.
		UGameplayStatics::OpenLevel(World, TEXT("Stage"));
		Tick();
		EXPECT_FALSE(InArena.IsValid()) << "the old world's controller went with it";
		UWorld* Stage = GameContext().World();
		ASSERT_NE(Stage, nullptr);
		ASSERT_EQ(Stage->GetMapName(), TEXT("Stage"));
		APlayerController* InStage = UGameplayStatics::GetPlayerControllerFromID(Stage, 0);
		ASSERT_NE(InStage, nullptr) << "the player keeps its id across travel";
		EXPECT_EQ(InStage->GetWorld(), Stage);
		EXPECT_EQ(InStage->GetLocalPlayer(), Player);
		EXPECT_EQ(Player->PlayerController, InStage);
		EXPECT_TRUE(InStage->HasActorBegunPlay());
		EXPECT_EQ(InStage->GetViewTarget(), InStage->GetPawn()) << "Stage has no camera for Player0";

		// Without spawning, the player gets its controller with the next map.
		EXPECT_EQ(UGameplayStatics::CreatePlayer(Stage, -1, false), nullptr);
		// The null returned above means that no controller was spawned, not that the call failed:
		// the player was added and counts as the second.
		ASSERT_EQ(Engine().GameInstance->GetNumLocalPlayers(), 2);
		UWorld* Arena = LoadMap(TEXT("/Game/Maps/Arena"));
		ASSERT_NE(Arena, nullptr);
		// The added player took the lowest free id, 1, as the first one still holds 0. Loading the
		// map gave both of them controllers.
		EXPECT_NE(UGameplayStatics::GetPlayerControllerFromID(Arena, 1), nullptr);
		EXPECT_EQ(Arena->GetNumPlayerControllers(), 2);
	}

	TEST_F(PlayersTest, AViewTargetWithoutBlendIsViewedFromTheNextCameraUpdate)
	{
		APlayerController* Controller = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Controller, nullptr);
		ACameraActor* Cine = Camera(TEXT("Cam_Cine"));
		// With a blend time of 0 the target changes at once, but the cached view is computed
		// during the tick. That is why GetViewTarget is checked before Tick and the pose after it.
		Controller->SetViewTargetWithBlend(Cine, 0.0f, VTBlend_Linear, 0.0f, false);
		EXPECT_EQ(Controller->GetViewTarget(), Cine);
		Tick();

		const FMinimalViewInfo& POV = Controller->GetCameraCachePOV();
		const UCameraComponent* Lens = Cine->GetCameraComponent();
		EXPECT_TRUE(POV.Location.Equals(Lens->GetComponentLocation(), 1e-3f));
		EXPECT_TRUE(POV.Rotation.Equals(Lens->GetComponentRotation(), 1e-3f));
		EXPECT_FLOAT_EQ(POV.FOV, Lens->FieldOfView);
		EXPECT_FLOAT_EQ(POV.AspectRatio, Lens->AspectRatio);

		// A target without camera is viewed from the actor itself, with the default lens; none views the controller.
		AActor* Crate = FindObjectFast<AActor>(World->PersistentLevel, TEXT("Crate"));
		Controller->SetViewTarget(Crate);
		Tick();
		EXPECT_TRUE(Controller->GetCameraCachePOV().Location.Equals(Crate->GetActorLocation(), 1e-3f));
		EXPECT_FLOAT_EQ(Controller->GetCameraCachePOV().FOV, APlayerController::DefaultFOV);
		Controller->SetViewTarget(nullptr);
		EXPECT_EQ(Controller->GetViewTarget(), Controller);
	}

	TEST_F(PlayersTest, ACineCameraLensWrittenFieldByFieldReachesItsFieldOfViewAtTheNextCameraUpdate)
	{
		APlayerController* Controller = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Controller, nullptr);
		// Camera returns the base type, and the filmback and focal length exist on the cine
		// component alone.
		ACineCameraActor* Cine = Cast<ACineCameraActor>(Camera(TEXT("Cam_Cine")));
		ASSERT_NE(Cine, nullptr);
		Controller->SetViewTargetWithBlend(Cine, 0.0f, VTBlend_Linear, 0.0f, false);
		UCineCameraComponent* Lens = Cine->GetCineCameraComponent();
		// Plain field writes run no code that could update FieldOfView, so the new lens takes
		// effect when the tick derives the angle from these three values.
		Lens->Filmback.SensorWidth = 36.0f;
		Lens->Filmback.SensorHeight = 24.0f;
		Lens->CurrentFocalLength = 18.0f;
		Tick();
		// 2 atan(36 / (2 * 18)) = 90 degrees across, 36 / 24 = 1.5.
		EXPECT_NEAR(Lens->FieldOfView, 90.0f, 1e-4f);
		EXPECT_FLOAT_EQ(Lens->AspectRatio, 1.5f);
		// The cached view shows the new angle after the same single tick, so the lens has to be
		// recomputed before the camera is read, not after.
		EXPECT_NEAR(Controller->GetCameraCachePOV().FOV, 90.0f, 1e-4f);
	}

	struct FBlendCase
	{
		// Also becomes the suffix of the test's name, so it has to be unique among the cases and
		// hold nothing but characters GoogleTest accepts there, such as letters and digits.
		const char* Name;
		EViewTargetBlendFunction Function;
		// Shapes the three ease functions; the other cases pass 0.
		float Exponent;
		/** Weight of the new view halfway through. */
		float HalfwayWeight;
	};

	// GoogleTest finds this overload through the namespace of FBlendCase and prints the name in
	// failure messages; without it a case would show as raw bytes.
	void PrintTo(const FBlendCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	// Adds the parameter to the existing fixture, so the blend cases get the same map loading and
	// player removal as the other tests.
	class PlayersBlendTest : public PlayersTest, public ::testing::WithParamInterface<FBlendCase>
	{
	};

	TEST_P(PlayersBlendTest, TheViewMovesFromTheOldTargetToTheNewOneOverTheBlendTime)
	{
		const FBlendCase& Case = GetParam();
		APlayerController* Controller = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Controller, nullptr);
		// Position and field of view both change between the cameras, so the weight can be read
		// from either. EaseIn with weight 0.25 gives X = 250 and 60 + 40 * 0.25 = 70 degrees.
		ACameraActor* From = SpawnCamera(FVector(0.0f, 0.0f, 0.0f), 60.0f);
		ACameraActor* To = SpawnCamera(FVector(1000.0f, 0.0f, 0.0f), 100.0f);
		Controller->SetViewTarget(From);
		// Makes From the current view before the blend starts, so that the blend leaves from X = 0
		// and 60 degrees.
		Tick(0.1f);

		Controller->SetViewTargetWithBlend(To, 2.0f, Case.Function, Case.Exponent, false);
		EXPECT_EQ(Controller->GetViewTarget(), To) << "the target blended to";
		// One second of a two-second blend, a time fraction of 0.5. The second tick below brings
		// the total to exactly the blend time, where every function has to arrive at To.
		Tick(1.0f);
		const FMinimalViewInfo& Halfway = Controller->GetCameraCachePOV();
		EXPECT_NEAR(Halfway.Location.X, 1000.0f * Case.HalfwayWeight, 0.05f);
		EXPECT_NEAR(Halfway.FOV, 60.0f + 40.0f * Case.HalfwayWeight, 1e-3f);

		Tick(1.0f);
		EXPECT_NEAR(Controller->GetCameraCachePOV().Location.X, 1000.0f, 1e-3f);
		EXPECT_FLOAT_EQ(Controller->GetCameraCachePOV().FOV, 100.0f);
		EXPECT_EQ(Controller->GetViewTarget(), To);
	}

	// Weights at time fraction t = 0.5: Cubic 3t² - 2t³ = 0.75 - 0.25 = 0.5; EaseIn 0.5² = 0.25;
	// EaseOut 0.5^(1/2) = 0.7071; EaseInOut is symmetric and gives 0.5 for any exponent;
	// PreBlended shows the new view in full from the start.
	INSTANTIATE_TEST_SUITE_P(Functions, PlayersBlendTest,
	                         ::testing::Values(FBlendCase{"Linear", VTBlend_Linear, 0.0f, 0.5f},
	                                           FBlendCase{"Cubic", VTBlend_Cubic, 0.0f, 0.5f},
	                                           FBlendCase{"EaseIn", VTBlend_EaseIn, 2.0f, 0.25f},
	                                           FBlendCase{"EaseOut", VTBlend_EaseOut, 2.0f, 0.70710678f},
	                                           FBlendCase{"EaseInOut", VTBlend_EaseInOut, 3.0f, 0.5f},
	                                           FBlendCase{"PreBlended", VTBlend_PreBlended, 0.0f, 1.0f}),
	                         [](const ::testing::TestParamInfo<FBlendCase>& Info)
	                         { return std::string(Info.param.Name); });

	TEST_F(PlayersTest, BlendWeightsFollowTheirCurves)
	{
		struct FCurveCase
		{
			EViewTargetBlendFunction Function;
			float AtAQuarter;
		};
		// A quarter tells apart the curves that all meet at 0.5 halfway. With exponent 2: Cubic 3
		// * 0.0625 - 2 * 0.015625 = 0.15625, EaseIn 0.25² = 0.0625, EaseOut 0.25^(1/2) = 0.5,
		// EaseInOut 0.5 * (2 * 0.25)² = 0.125.
		const FCurveCase Cases[] = {{VTBlend_Linear, 0.25f},
		                            {VTBlend_Cubic, 0.15625f},
		                            {VTBlend_EaseIn, 0.0625f},
		                            {VTBlend_EaseOut, 0.5f},
		                            {VTBlend_EaseInOut, 0.125f}};
		FViewTargetTransitionParams Params;
		Params.BlendExp = 2.0f;
		for (const FCurveCase& Case : Cases)
		{
			Params.BlendFunction = Case.Function;
			EXPECT_NEAR(Params.GetBlendAlpha(0.25f), Case.AtAQuarter, 1e-5f) << "function " << int(Case.Function);
			// Both ends have to be met whatever the curve, or the view would jump when a blend
			// starts or finishes.
			EXPECT_FLOAT_EQ(Params.GetBlendAlpha(0.0f), 0.0f) << "function " << int(Case.Function);
			EXPECT_FLOAT_EQ(Params.GetBlendAlpha(1.0f), 1.0f) << "function " << int(Case.Function);
		}
	}

	TEST_F(PlayersTest, ALockedOutgoingViewStaysWhereTheBlendBegan)
	{
		APlayerController* Controller = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Controller, nullptr);
		// Both lenses have the same angle, so the position alone tells how the blend went.
		ACameraActor* From = SpawnCamera(FVector(0.0f, 0.0f, 0.0f), 90.0f);
		ACameraActor* To = SpawnCamera(FVector(1000.0f, 0.0f, 0.0f), 90.0f);
		Controller->SetViewTarget(From);
		Tick(0.1f);

		// The last argument locks the outgoing view. From moves after the blend has begun but
		// before the tick: halfway, a view that followed it would be at Y = 250, the locked one
		// stays at 0.
		Controller->SetViewTargetWithBlend(To, 2.0f, VTBlend_Linear, 0.0f, true);
		From->SetActorLocation(FVector(0.0f, 500.0f, 0.0f));
		Tick(1.0f);
		EXPECT_NEAR(Controller->GetCameraCachePOV().Location.X, 500.0f, 0.05f);
		EXPECT_NEAR(Controller->GetCameraCachePOV().Location.Y, 0.0f, 0.05f)
		    << "the outgoing camera's move is not seen";

		// Unlocked, the outgoing camera's move shows in the blend.
		Controller->SetViewTarget(From);
		// From still stands at Y = 500 here, so this tick makes that the view the second blend
		// leaves from. After the move back to the origin a followed camera gives Y = 0 halfway,
		// while a locked one would give 250.
		Tick(0.1f);
		Controller->SetViewTargetWithBlend(To, 2.0f, VTBlend_Linear, 0.0f, false);
		From->SetActorLocation(FVector(0.0f, 0.0f, 0.0f));
		Tick(1.0f);
		EXPECT_NEAR(Controller->GetCameraCachePOV().Location.Y, 0.0f, 0.05f);
		EXPECT_NEAR(Controller->GetCameraCachePOV().Location.X, 500.0f, 0.05f);
	}

	TEST_F(PlayersTest, TheSceneViewIsTheCameraPoseWithAReversedZProjectionOfItsLens)
	{
		APlayerController* Controller = UGameplayStatics::CreatePlayer(World);
		ASSERT_NE(Controller, nullptr);
		ACameraActor* Cine = Camera(TEXT("Cam_Cine"));
		Controller->SetViewTarget(Cine);
		// GetProjectionData works from the player's current view, so the tick has to bring in
		// Cam_Cine first.
		Tick();
		const UCameraComponent* Lens = Cine->GetCameraComponent();

		// Cam_Cine constrains its aspect ratio (24.89 / 18.67): a 1920x1080 frame is letterboxed at the sides.
		FSceneViewProjectionData Data;
		ASSERT_TRUE(Controller->GetLocalPlayer()->GetProjectionData(FIntPoint(1920, 1080), eSSP_FULL, Data));
		EXPECT_EQ(Data.ViewRect, FIntRect(0, 0, 1920, 1080));
		// 1080 * 24.89 / 18.67 is about 1439.8 and rounds to 1440. The bars are (1920 - 1440) / 2
		// = 240 wide, so the view runs from 240 to 1680. The right edge is computed as left plus
		// width, which keeps the width exact when the remainder is odd.
		const int32 FittedWidth = int32(FMath::RoundToFloat(1080.0f * Lens->AspectRatio));
		EXPECT_EQ(Data.ConstrainedViewRect,
		          FIntRect((1920 - FittedWidth) / 2, 0, (1920 - FittedWidth) / 2 + FittedWidth, 1080));
		EXPECT_TRUE(Data.ViewOrigin.Equals(Lens->GetComponentLocation(), 1e-3f));
		// Straight ahead lands in the middle at the near plane's depth 1; the edges of the horizontal field of view and
		// of the vertical one it gives at the camera's aspect ratio land on the edges of the view.
		const FMatrix ViewProjection = Data.ComputeViewProjectionMatrix();
		// Half the width of the view at distance 1 from the camera. Dividing it by the aspect
		// ratio gives half the height, as the lens angle is the horizontal one.
		const float HalfWidth = FMath::Tan(FMath::DegreesToRadians(Lens->FieldOfView * 0.5f));
		const float HalfHeight = HalfWidth / Lens->AspectRatio;
		// Right and Up are offsets per unit of distance ahead, not world distances; the loop
		// scales them together with the forward vector.
		struct FPointCase
		{
			float Right;
			float Up;
			FVector ExpectedNdc;
		};
		// The centre, the right edge and the bottom edge. The negative Up expects y = -1, so a
		// projection flipped vertically would fail.
		const FPointCase Points[] = {{0.0f, 0.0f, FVector(0.0f, 0.0f, 1.0f)},
		                             {HalfWidth, 0.0f, FVector(1.0f, 0.0f, 1.0f)},
		                             {0.0f, -HalfHeight, FVector(0.0f, -1.0f, 1.0f)}};
		for (const FPointCase& Point : Points)
		{
			// Scaling the whole sum by the near distance puts every point on the near plane, where
			// reversed Z gives depth 1; farther points would come out lower. This local World is a
			// position and hides the fixture's member of the same name.
			const FVector World =
			    Lens->GetComponentLocation() +
			    (Lens->GetForwardVector() + Lens->GetRightVector() * Point.Right + Lens->GetUpVector() * Point.Up) *
			        GNearClippingPlane;
			const FVector4 Clip = ViewProjection.TransformPosition(World);
			// Dividing by W turns clip coordinates into normalised ones, in which the view's edges
			// lie at -1 and 1.
			EXPECT_TRUE(FVector(Clip.X / Clip.W, Clip.Y / Clip.W, Clip.Z / Clip.W).Equals(Point.ExpectedNdc, 1e-4f))
			    << "right " << Point.Right << " up " << Point.Up;
		}

		// A frame without width has no aspect ratio to project with, so the call reports false;
		// callers have to check the result before using Data.
		EXPECT_FALSE(Controller->GetLocalPlayer()->GetProjectionData(FIntPoint(0, 1080), eSSP_FULL, Data));
	}
} // namespace
