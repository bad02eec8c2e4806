// The plugin's viewport client on a node of three views: "vp_a" and "vp_b" are streams of the channels CamA and CamB,
// "vp_c" is nDisplay's own camera view of CamA, beyond the plugin's policies. Each stream is drawn as a view family
// of its own, with its channel's show flags and visible or hidden actors, and set up by the scene view extensions with
// a context naming its nDisplay viewport; before any local player the node's frame is nDisplay's. The stage: a camera's
// view along +X of a small blue box (Doomed) in front of a large red one (Hero) before a green wall (Backdrop), all
// unlit.

#include "Pivora.h"
#include "PivoraChannelDefinition.h"
#include "PivoraProjectionPolicy.h"
#include "PivoraStreamPool.h"
#include "PivoraViewportClient.h"
#include "TestSupport/LogCapture.h"
#include "TestWorld.h"
#include "ViewportClientSupport.h"

#include "CanvasTypes.h"
#include "Camera/CameraActor.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Render/DisplayClusterSceneViewExtensionContext.h"
#include "Render/DisplayClusterViewportClient.h"
#include "SceneView.h"
#include "SceneViewExtension.h"
#include "UObject/Package.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	// The stage is unlit, so its surfaces reach the frame in their exact colours and can be
	// compared for equality. Black is where nothing was drawn.
	const FColor Red(255, 0, 0);
	const FColor Green(0, 255, 0);
	const FColor Blue(0, 0, 255);
	const FColor Black(0, 0, 0);

	const FIntRect RegionA(0, 0, 32, 32);
	// The views lie side by side, each 32 pixels wide, so the centre of view i is at x = 32 * i +
	// 16: 16, 48 and 80.
	const FIntPoint CentreA(16, 16);
	const FIntPoint CentreB(48, 16);
	const FIntPoint CentreC(80, 16);
	// Inside vp_a beside the red box: the wall behind it.
	const FIntPoint EdgeA(2, 16);

	// Views count from 0: vp_a and vp_b take the two policies, so vp_c, the third view, is number
	// 2.
	const char* const BeyondPoliciesWarning =
	    "View 2 has no pivora projection policy (2 created): it is drawn without its channel's show flags and "
	    "visibility";

	// The pool belongs to the module and lasts from test to test, so a stream is added just the
	// first time. An ASSERT in here ends this helper and not the SetUp that calls it.
	void AddStreamOnce(const TCHAR* Name, const TCHAR* Channel, uint64 Handle)
	{
		FPivoraStreamPool& Pool = *FPivoraModule::Get().m_streamPool;
		if (!Pool.GetStream(Name).IsValid())
		{
			const float Clipping[4] = {0.0f, 1.0f, 0.0f, 1.0f};
			ASSERT_TRUE(Pool.AddStream(Name, FIntPoint(32, 32), Channel, Clipping, Handle, 1));
		}
	}

	class ChannelDrawingTest : public ::testing::Test
	{
	protected:
		// Checks what the drawing tests take for granted, so that a wrong pixel later points to
		// the drawing and not to a missing stream, client or policy.
		void SetUp() override
		{
			ASSERT_TRUE(FPivoraModule::Get().m_streamPool.IsValid());
			AddStreamOnce(TEXT("vp_a"), TEXT("CamA"), 21);
			AddStreamOnce(TEXT("vp_b"), TEXT("CamB"), 22);
			// The tests edit channel definitions, destroy actors and remove players without
			// putting anything back, so they count on a freshly loaded stage here.
			World = LoadTestMap(Map());
			ASSERT_NE(World, nullptr);
			ASSERT_TRUE(GEngine->GameViewport && GEngine->GameViewport->IsA(UPivoraViewportClient::StaticClass()));
			const TArray<TSharedPtr<FPivoraProjectionPolicy>>& Policies =
			    FPivoraModule::Get().m_policyFactory->CreatedPolicies;
			// Three views but two policies, since vp_c uses nDisplay's own projection type.
			ASSERT_EQ(Policies.Num(), 2);
			for (const TSharedPtr<FPivoraProjectionPolicy>& Policy : Policies)
			{
				// Each policy must have found its camera and a player by now; the viewport id in
				// the message tells which stream did not.
				ASSERT_TRUE(Policy->TemplateCamera.IsValid()) << ToUtf8(Policy->ViewportId);
				ASSERT_GE(Policy->PlayerControllerId, 0) << ToUtf8(Policy->ViewportId);
			}
		}

		// SetUp calls this after the fixture is fully constructed, so a derived fixture can choose
		// another map by overriding it.
		virtual const TCHAR* Map() const { return TEXT("/Game/Maps/Stage"); }

		// Null when the level has no actor of that name or the actor has no channel definition.
		UPivoraChannelDefinition* Channel(const TCHAR* CameraName) const
		{
			AActor* Camera = FindActor(World->PersistentLevel, CameraName);
			return Camera ? Camera->FindComponentByClass<UPivoraChannelDefinition>() : nullptr;
		}

		AActor* Actor(const TCHAR* Name) const { return FindActor(World->PersistentLevel, Name); }

		// Set by SetUp. Channel and Actor dereference it, so they can be used from then on.
		UWorld* World = nullptr;
	};

	// First in the file: the warning is written once per process.
	TEST_F(ChannelDrawingTest, AViewBeyondThePoliciesIsDrawnWithTheDefaultsAndReportedOnce)
	{
		UPivoraChannelDefinition* ChannelA = Channel(TEXT("CamA"));
		ASSERT_NE(ChannelA, nullptr);
		// vp_a and vp_c look through the same camera, so hiding everything in its channel tells a
		// view that follows the channel from one that does not.
		ChannelA->DefaultVisibility = EVisibilty::Hidden;

		// Capturing starts before the first draw, which is the one that writes the warning. The
		// second draw would raise the count to 2 if it were repeated.
		FLogCapture Log;
		DrawFrame();
		DrawFrame();
		const FPixels Frame = NodeFrame();
		EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Warning, BeyondPoliciesWarning), 1u) << Log.Dump();
		EXPECT_EQ(Frame.At(CentreC.X, CentreC.Y), Blue) << "nDisplay's camera view of CamA shows every actor";
		EXPECT_EQ(Frame.At(CentreA.X, CentreA.Y), Black) << "while the stream of CamA's channel shows none";
	}

	TEST_F(ChannelDrawingTest, AHiddenByDefaultChannelShowsOnlyItsVisibleActors)
	{
		UPivoraChannelDefinition* ChannelA = Channel(TEXT("CamA"));
		ASSERT_NE(ChannelA, nullptr);
		ChannelA->DefaultVisibility = EVisibilty::Hidden;

		DrawFrame();
		FPixels Frame = NodeFrame();
		std::string Failure;
		EXPECT_TRUE(Frame.AllAre(RegionA, Black, Failure)) << "an empty list shows nothing: " << Failure;
		EXPECT_EQ(Frame.At(CentreB.X, CentreB.Y), Blue) << "the other channel in the same frame shows everything";

		// Doomed stands in front of Hero and is not listed, so red at the centre shows that the
		// list decides and not the depth.
		ChannelA->VisibleActors.Add(Actor(TEXT("Hero")));
		DrawFrame();
		Frame = NodeFrame();
		EXPECT_EQ(Frame.At(CentreA.X, CentreA.Y), Red) << "the listed box, not the one in front of it";
		EXPECT_EQ(Frame.At(EdgeA.X, EdgeA.Y), Black) << "not the wall behind it";
		EXPECT_EQ(Frame.At(CentreB.X, CentreB.Y), Blue);
	}

	TEST_F(ChannelDrawingTest, AVisibleByDefaultChannelHidesItsListedActorsAlsoAfterOneWasDestroyed)
	{
		UPivoraChannelDefinition* ChannelA = Channel(TEXT("CamA"));
		ASSERT_NE(ChannelA, nullptr);
		AActor* Doomed = Actor(TEXT("Doomed"));
		ASSERT_NE(Doomed, nullptr);
		// The channel's default visibility is left as the map has it, and one listed actor is
		// taken away: the centre changes from blue to the red box behind.
		ChannelA->HiddenActors.Add(Doomed);
		DrawFrame();
		FPixels Frame = NodeFrame();
		EXPECT_EQ(Frame.At(CentreA.X, CentreA.Y), Red) << "the box behind the hidden one";
		EXPECT_EQ(Frame.At(EdgeA.X, EdgeA.Y), Green);
		EXPECT_EQ(Frame.At(CentreB.X, CentreB.Y), Blue);

		// The list now holds Doomed, about to be destroyed, and Hero after it. If the dead entry
		// ended the walk through the list, Hero would still be drawn and the centre would be red.
		ChannelA->HiddenActors.Add(Actor(TEXT("Hero")));
		ASSERT_TRUE(Doomed->Destroy());
		DrawFrame();
		Frame = NodeFrame();
		// Doomed is destroyed and Hero hidden, which leaves the wall. In vp_b Hero is not hidden,
		// so the same spot there is red.
		EXPECT_EQ(Frame.At(CentreA.X, CentreA.Y), Green) << "the live entry still hides its actor";
		EXPECT_EQ(Frame.At(CentreB.X, CentreB.Y), Red) << "the destroyed box is gone from every view";
	}

	// Writes down, for every family it sets up, the nDisplay viewport its context names and the family's views so far.
	class FViewportRecordingExtension final : public ISceneViewExtension
	{
	public:
		virtual bool IsActiveThisFrame(const FSceneViewExtensionContext& Context) const override
		{
			// The cast gives null for the engine's plain context, and that is recorded as "none".
			const auto* ClusterContext = dynamic_cast<const FDisplayClusterSceneViewExtensionContext*>(&Context);
			ContextViewport = ClusterContext ? ToUtf8(ClusterContext->ViewportId) : "none";
			return true;
		}

		virtual void SetupViewFamily(FSceneViewFamily& InViewFamily) override
		{
			// Pairs the family with the context seen last, so it relies on IsActiveThisFrame being
			// asked for a family before that family is set up.
			Families.push_back(ContextViewport + " with " + std::to_string(InViewFamily.Views.Num()) + " views");
		}

		// Mutable because IsActiveThisFrame is const and has to leave the viewport's name for
		// SetupViewFamily.
		mutable std::string ContextViewport;
		std::vector<std::string> Families;
	};

	TEST_F(ChannelDrawingTest, EachViewsFamilyIsSetUpByTheExtensionsOfItsViewportWhileTheyLive)
	{
		TSharedRef<FViewportRecordingExtension, ESPMode::ThreadSafe> Extension =
		    FSceneViewExtensions::NewExtension<FViewportRecordingExtension>();
		DrawFrame();
		// One family for each view, in the node's order. The count is 0 because the extensions set
		// up a family before its view is added.
		EXPECT_EQ(Extension->Families,
		          (std::vector<std::string>{"vp_a with 0 views", "vp_b with 0 views", "vp_c with 0 views"}));

		const TWeakPtr<FViewportRecordingExtension, ESPMode::ThreadSafe> Gone = Extension;
		// The assignment drops the test's one strong reference to the first extension. If the
		// registry held another, the weak pointer would still be valid.
		Extension = FSceneViewExtensions::NewExtension<FViewportRecordingExtension>();
		EXPECT_FALSE(Gone.IsValid()) << "the registry keeps no extension alive";
		DrawFrame();
		// The new extension starts with an empty list, so three entries are those of this one
		// frame.
		EXPECT_EQ(Extension->Families.size(), 3u);
	}

	class FogChannelTest : public ChannelDrawingTest
	{
	protected:
		// CamA's channel switches Fog off; CamB's keeps the game's flags.
		virtual const TCHAR* Map() const override { return TEXT("/Game/Maps/Foggy"); }
	};

	TEST_F(FogChannelTest, TwoStreamsOfOneFrameEachHaveTheirChannelsShowFlags)
	{
		// Checks the map itself first: if both channels had the same flags, the pixels below would
		// prove nothing.
		ASSERT_FALSE(Channel(TEXT("CamA"))->ShowFlags.Fog);
		ASSERT_TRUE(Channel(TEXT("CamB"))->ShowFlags.Fog);
		DrawFrame();
		const FPixels Frame = NodeFrame();
		EXPECT_EQ(Frame.At(CentreA.X, CentreA.Y), Red) << "without fog the unlit box is its own colour";
		// The exact fogged colour is not fixed. The box is pure red, (255, 0, 0), so less red and
		// some blue are enough to show fog.
		const FColor Fogged = Frame.At(CentreB.X, CentreB.Y);
		EXPECT_LT(Fogged.R, 255) << ToUtf8(Fogged.ToString());
		EXPECT_GT(Fogged.B, 0) << "the fog's blue over the box: " << ToUtf8(Fogged.ToString());
		EXPECT_EQ(Frame.At(CentreC.X, CentreC.Y), Fogged) << "nDisplay's view with the game's flags is fogged alike";
	}

	class NoLocalPlayerTest : public ChannelDrawingTest
	{
	protected:
		void SetUp() override
		{
			// The base set-up comes first because it requires each policy to have a player; the
			// players are removed after that check.
			ChannelDrawingTest::SetUp();
			UGameInstance* GameInstance = World->GetGameInstance();
			ASSERT_NE(GameInstance, nullptr);
			while (GameInstance->GetNumLocalPlayers() > 0)
			{
				// The assertion also ends the loop: a removal that failed would leave the count
				// above zero for good.
				ASSERT_TRUE(GameInstance->RemoveLocalPlayer(GameInstance->GetLocalPlayers()[0]));
			}
			ASSERT_EQ(World->GetFirstPlayerController(), nullptr);
		}
	};

	TEST_F(NoLocalPlayerTest, BeforeAnyLocalPlayerTheFrameIsNDisplays)
	{
		// Would turn vp_a black if the plugin's drawing applied it, so the blue centre below shows
		// that it did not run.
		Channel(TEXT("CamA"))->DefaultVisibility = EVisibilty::Hidden;
		const TSharedRef<FViewportRecordingExtension, ESPMode::ThreadSafe> Extension =
		    FSceneViewExtensions::NewExtension<FViewportRecordingExtension>();
		DrawFrame();
		const FPixels Frame = NodeFrame();
		EXPECT_EQ(Frame.At(CentreA.X, CentreA.Y), Blue) << "the channel's visibility is not applied";
		// With players there are three families, one for each viewport. Here a single one covers
		// the node, and its context is not nDisplay's.
		EXPECT_EQ(Extension->Families, (std::vector<std::string>{"none with 0 views"}))
		    << "one family of every view, with the engine's context";

		UDisplayClusterViewportClient* NDisplayClient = NewObject<UDisplayClusterViewportClient>(GetTransientPackage());
		NDisplayClient->World = World;
		FViewport* Viewport = GEngine->GameViewport->Viewport;
		FCanvas Canvas(Viewport, World);
		// Draws again without a tick, so the world is the same as in the frame above. That frame's
		// pixels were copied out by NodeFrame, so this draw cannot change them.
		NDisplayClient->Draw(Viewport, &Canvas);
		const FPixels NDisplayFrame = NodeFrame();
		EXPECT_TRUE(Frame.Bytes == NDisplayFrame.Bytes) << "the same pixels as nDisplay's own client draws";
	}
} // namespace
