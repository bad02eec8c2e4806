// The copy of the scene the rendering thread draws from: every primitive with its transform, shape, colour, lighting
// and whether a game view draws it (its own, its owner's and its level's visibility), the world's fog, the views'
// hidden and show-only lists, and that a frame's copy is not touched by the game thread's next frame.

#include "EngineTestEnvironment.h"

#include "Components/BoxComponent.h"
#include "Components/ExponentialHeightFogComponent.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "HAL/Event.h"
#include "RenderingThread.h"
#include "SceneInterface.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
	// Looks only inside the given level. A null level gives null, so a failed level lookup can be
	// passed straight in.
	AActor* FindActor(ULevel* Level, const TCHAR* Name)
	{
		return Level ? FindObjectFast<AActor>(Level, FName(Name)) : nullptr;
	}

	// Null if the level, the actor or the component is missing; callers need a single check.
	UShapeComponent* FindShape(ULevel* Level, const TCHAR* Actor, const TCHAR* Component)
	{
		AActor* Owner = FindActor(Level, Actor);
		return Owner ? FindObjectFast<UShapeComponent>(Owner, FName(Component)) : nullptr;
	}

	// Null for a missing shape as well as for a shape the snapshot lacks. The table test asserts
	// the shape first to tell the two apart.
	const FPrimitiveSnapshot* FindIn(const FSceneSnapshot& Snapshot, const UShapeComponent* Shape)
	{
		return Shape ? Snapshot.FindPrimitive(Shape->ComponentId) : nullptr;
	}

	// The map is expected to have exactly one streaming level. None or several give null, so the
	// index 0 is not read from an empty array.
	ULevelStreaming* Pond(UWorld* World)
	{
		return World->GetStreamingLevels().Num() == 1 ? World->GetStreamingLevels()[0] : nullptr;
	}
} // namespace

// Captures on the calling thread, with no rendering thread involved, and compares the copy with
// the live components. The pond level is loaded but not made visible, which is why Lily is in the
// copy yet drawn nowhere.
TEST(SceneSnapshot, HoldsEveryPrimitiveWithItsPlacementLookAndDrawState)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Shapes"));
	ASSERT_NE(World, nullptr);
	ASSERT_NE(Pond(World), nullptr);
	ULevel* PondLevel = Pond(World)->GetLoadedLevel();
	ASSERT_NE(PondLevel, nullptr);
	const FSceneSnapshotRef Snapshot = FSceneInterface::CaptureSnapshot(*World, 42);
	EXPECT_EQ(Snapshot->FrameNumber, 42u);

	struct FCase
	{
		// Actor names are looked up per level, so each row says whether its actor is in the
		// persistent level or in the pond.
		ULevel* Level;
		const TCHAR* Actor;
		const TCHAR* Component;
		EPrimitiveShape Shape;
		FVector Origin;
		FColor Color;
		EPrimitiveLighting Lighting;
		bool bDrawInGame;
		/** Hidden in game, by the actor or the component, still draws in the editor. */
		bool bDrawInEditor;
	};
	const FColor Default(223, 149, 157, 255);
	ULevel* Main = World->PersistentLevel;
	// Ghost and Shy are hidden in game only, so the editor still draws them. Lily's whole level is
	// not visible, which turns off both flags.
	const FCase Cases[] = {
	    {Main, TEXT("Crate"), TEXT("Box"), EPrimitiveShape::Box, FVector(100, 0, 50), FColor(255, 0, 0),
	     EPrimitiveLighting::Unlit, true, true},
	    {Main, TEXT("Floor"), TEXT("Plane"), EPrimitiveShape::Plane, FVector(0, 0, 0), FColor(128, 128, 128),
	     EPrimitiveLighting::SimpleLit, true, true},
	    {Main, TEXT("Ball"), TEXT("Sphere"), EPrimitiveShape::Sphere, FVector(0, 0, 200), FColor(0, 255, 0, 128),
	     EPrimitiveLighting::SimpleLit, true, true},
	    {Main, TEXT("Kit"), TEXT("Body"), EPrimitiveShape::Cylinder, FVector(0, 300, -40), Default,
	     EPrimitiveLighting::SimpleLit, true, true},
	    {Main, TEXT("Ghost"), TEXT("Box"), EPrimitiveShape::Box, FVector(0, 0, 0), Default,
	     EPrimitiveLighting::SimpleLit, false, true},
	    {Main, TEXT("Shy"), TEXT("Sphere"), EPrimitiveShape::Sphere, FVector(0, 0, 0), Default,
	     EPrimitiveLighting::SimpleLit, false, true},
	    {PondLevel, TEXT("Lily"), TEXT("Plane"), EPrimitiveShape::Plane, FVector(0, 0, 0), FColor(0, 128, 0),
	     EPrimitiveLighting::SimpleLit, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(ToUtf8(Case.Actor));
		const UShapeComponent* Shape = FindShape(Case.Level, Case.Actor, Case.Component);
		ASSERT_NE(Shape, nullptr);
		const FPrimitiveSnapshot* Primitive = FindIn(*Snapshot, Shape);
		ASSERT_NE(Primitive, nullptr);
		// The owner is kept as an object key, so the identity of the actor can be compared without
		// the copy holding a pointer to it.
		EXPECT_EQ(Primitive->Owner, FObjectKey(FindActor(Case.Level, Case.Actor)));
		EXPECT_EQ(Primitive->Shape, Case.Shape);
		EXPECT_EQ(Primitive->LocalToWorld.GetOrigin(), Case.Origin);
		EXPECT_EQ(Primitive->Color, Case.Color);
		EXPECT_EQ(Primitive->Lighting, Case.Lighting);
		EXPECT_EQ(Primitive->bDrawInGame, Case.bDrawInGame);
		EXPECT_EQ(Primitive->bDrawInEditor, Case.bDrawInEditor);
	}
	// Nine primitives of the persistent level and Lily. The table covers seven of the ten; the
	// count catches missing or doubled entries among the rest.
	EXPECT_EQ(Snapshot->Primitives.Num(), 10);

	// The crate is turned a quarter to the left and doubled: its local +X corner lies along world +Y.
	const FPrimitiveSnapshot* Crate = FindIn(*Snapshot, FindShape(Main, TEXT("Crate"), TEXT("Box")));
	ASSERT_NE(Crate, nullptr);
	// The extent stays in local space; the doubling is found only in LocalToWorld.
	EXPECT_EQ(Crate->Extent, FVector(10, 20, 30));
	// Doubling (10, 20, 30) gives (20, 40, 60), the quarter turn takes X and Y to (-40, 20), and
	// adding the origin (100, 0, 50) gives (60, 20, 110). The checks allow 1e-3 because the
	// rotation is not exact in floating point.
	const FVector4 Corner = Crate->LocalToWorld.TransformPosition(FVector(10, 20, 30));
	EXPECT_NEAR(Corner.X, 100 - 40, 1e-3);
	EXPECT_NEAR(Corner.Y, 20, 1e-3);
	EXPECT_NEAR(Corner.Z, 50 + 60, 1e-3);

	ASSERT_TRUE(Snapshot->Fog.IsSet());
	EXPECT_FLOAT_EQ(Snapshot->Fog->Density, 0.05f);
	EXPECT_FLOAT_EQ(Snapshot->Fog->Height, -50.0f);
	EXPECT_EQ(Snapshot->Fog->InscatteringColor, FLinearColor(0.5f, 0.6f, 0.7f, 1.0f));
}

// Takes the pond level through visible, hidden and unloaded, with a new snapshot after each step.
// Each step builds on the state the one before it left, so their order matters.
TEST(SceneSnapshot, LevelVisibilityAndHiddenFogDecideWhatIsDrawn)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Shapes"));
	ASSERT_NE(World, nullptr);
	ULevelStreaming* Streaming = Pond(World);
	ASSERT_NE(Streaming, nullptr);
	const UShapeComponent* LilyComponent = FindShape(Streaming->GetLoadedLevel(), TEXT("Lily"), TEXT("Plane"));
	ASSERT_NE(LilyComponent, nullptr);
	// The id outlives the component, which unloading the level frees.
	const FPrimitiveComponentId Lily = LilyComponent->ComponentId;

	// This only requests the change. The flush completes it, so the snapshot must come after the
	// flush or it could still show the old state.
	Streaming->SetShouldBeVisible(true);
	World->FlushLevelStreaming();
	// With Haze hidden, the pond's fog is the only one left to choose. The height tells them
	// apart: -50 for the persistent level's fog, 10 for the pond's.
	FindActor(World->PersistentLevel, TEXT("Haze"))->SetActorHiddenInGame(true);
	FSceneSnapshotRef Snapshot = FSceneInterface::CaptureSnapshot(*World, 1);
	ASSERT_NE(Snapshot->FindPrimitive(Lily), nullptr);
	EXPECT_TRUE(Snapshot->FindPrimitive(Lily)->bDrawInGame);
	ASSERT_TRUE(Snapshot->Fog.IsSet()) << "the streamed-in level's fog, now that the persistent one is hidden";
	EXPECT_FLOAT_EQ(Snapshot->Fog->Height, 10.0f);
	// The expected density is read from the class defaults, so the check follows a change of the
	// default value.
	EXPECT_FLOAT_EQ(Snapshot->Fog->Density, GetDefault<UExponentialHeightFogComponent>()->FogDensity);

	Streaming->SetShouldBeVisible(false);
	World->FlushLevelStreaming();
	Snapshot = FSceneInterface::CaptureSnapshot(*World, 2);
	// Hiding the level keeps Lily in the copy and clears its flag; it takes the unloading below to
	// remove the entry.
	EXPECT_FALSE(Snapshot->FindPrimitive(Lily)->bDrawInGame);
	EXPECT_FALSE(Snapshot->Fog.IsSet()) << "a hidden level's fog is not the world's";

	Streaming->SetShouldBeLoaded(false);
	World->FlushLevelStreaming();
	Snapshot = FSceneInterface::CaptureSnapshot(*World, 3);
	EXPECT_EQ(Snapshot->FindPrimitive(Lily), nullptr);
	// The ten primitives of the full map less Lily.
	EXPECT_EQ(Snapshot->Primitives.Num(), 9);
}

// Checks the visibility rule on a primitive built by hand, with no world or snapshot.
TEST(SceneSnapshot, ViewsHideListedPrimitivesOrShowOnlyTheirList)
{
	FPrimitiveSnapshot Primitive;
	Primitive.ComponentId = FPrimitiveComponentId(7);
	Primitive.bDrawInGame = true;
	const FPrimitiveComponentId Other(8);

	struct FCase
	{
		const char* Name;
		bool bDrawInGame;
		TSet<FPrimitiveComponentId> Hidden;
		// Unset and empty differ: an unset list restricts nothing, while an empty one shows
		// nothing at all.
		TOptional<TSet<FPrimitiveComponentId>> ShowOnly;
		bool bShown;
	};
	// The last row has the primitive in both lists and expects it not to be shown, so the hidden
	// list wins.
	const FCase Cases[] = {
	    {"no lists", true, {}, {}, true},
	    {"not drawn in game", false, {}, {}, false},
	    {"hidden", true, {Primitive.ComponentId}, {}, false},
	    {"another hidden", true, {Other}, {}, true},
	    {"show-only with it", true, {}, TSet<FPrimitiveComponentId>{Primitive.ComponentId}, true},
	    {"show-only without it", true, {}, TSet<FPrimitiveComponentId>{Other}, false},
	    {"empty show-only", true, {}, TSet<FPrimitiveComponentId>{}, false},
	    {"show-only but hidden",
	     true,
	     {Primitive.ComponentId},
	     TSet<FPrimitiveComponentId>{Primitive.ComponentId},
	     false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Primitive.bDrawInGame = Case.bDrawInGame;
		EXPECT_EQ(Primitive.IsShownInView(Case.Hidden, Case.ShowOnly), Case.bShown);
	}
}

// Queues two frames while the rendering thread is held, changing the crate between them. If both
// draws read shared state, the first would show the second's colour and place.
TEST(SceneSnapshot, TheRenderingThreadDrawsAFrameFromThatFramesCopy)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Shapes"));
	ASSERT_NE(World, nullptr);
	AActor* Crate = FindActor(World->PersistentLevel, TEXT("Crate"));
	UShapeComponent* Box = FindShape(World->PersistentLevel, TEXT("Crate"), TEXT("Box"));
	ASSERT_NE(Box, nullptr);
	const FPrimitiveComponentId Id = Box->ComponentId;
	const TSharedRef<FSceneInterface, ESPMode::ThreadSafe> Scene = World->Scene.ToSharedRef();

	// Filled on the rendering thread and read here only after the flush. The defaults match
	// neither frame number, so a draw that found no primitive fails the checks.
	struct FSeen
	{
		bool bOnRenderingThread = false;
		uint64 FrameNumber = 0;
		FColor Color;
		FVector Origin;
		bool bDrawInGame = false;
	};
	FSeen Seen[2];
	// The scene reference is captured by value and keeps the scene alive until the command has
	// run. Out is captured by reference, so Seen must outlive the queued commands.
	auto DrawFrame = [Scene, Id](FSeen& Out)
	{
		ENQUEUE_RENDER_COMMAND(DrawFrame)
		(
		    [Scene, Id, &Out](FRHICommandListImmediate&)
		    {
			    Out.bOnRenderingThread = IsInActualRenderingThread();
			    // The snapshot is fetched when the command runs, not when it is queued, so each
			    // draw depends on its place behind the matching send. The local pointer keeps the
			    // copy alive while Primitive is read.
			    const TSharedPtr<const FSceneSnapshot, ESPMode::ThreadSafe> Snapshot = Scene->GetRenderSnapshot();
			    const FPrimitiveSnapshot* Primitive = Snapshot ? Snapshot->FindPrimitive(Id) : nullptr;
			    if (Primitive)
			    {
				    Out.FrameNumber = Snapshot->FrameNumber;
				    Out.Color = Primitive->Color;
				    Out.Origin = Primitive->LocalToWorld.GetOrigin();
				    Out.bDrawInGame = Primitive->bDrawInGame;
			    }
		    });
	};

	StartRenderingThread();
	FEvent Gate(true);
	// Holds back everything queued after it. Without the gate, frame 10 might be drawn before the
	// crate changes, and the test would pass without proving that the copies are separate.
	ENQUEUE_RENDER_COMMAND(HoldTheRenderingThread)([&Gate](FRHICommandListImmediate&) { Gate.Wait(); });

	// Frame n, then frame n+1 changes the crate while the rendering thread has not yet drawn frame n.
	Tick();
	// The send must be queued ahead of the draw, which otherwise would find no snapshot or that of
	// an earlier frame.
	FSceneInterface::SendWorldSnapshots(10);
	DrawFrame(Seen[0]);

	Box->ShapeColor = FColor(0, 0, 255);
	Crate->SetActorLocation(FVector(-100, 0, 0));
	Crate->SetActorHiddenInGame(true);
	Tick();
	FSceneInterface::SendWorldSnapshots(11);
	DrawFrame(Seen[1]);

	// The gate has to open before the flush, which waits for the queue and would otherwise hang
	// behind the held command.
	Gate.Trigger();
	FlushRenderingCommands();
	StopRenderingThread();

	EXPECT_TRUE(Seen[0].bOnRenderingThread);
	// By the time this frame was drawn, the live crate was already blue, moved and hidden. Red at
	// (100, 0, 50) can come only from the copy of frame 10.
	EXPECT_EQ(Seen[0].FrameNumber, 10u);
	EXPECT_EQ(Seen[0].Color, FColor(255, 0, 0));
	EXPECT_EQ(Seen[0].Origin, FVector(100, 0, 50));
	EXPECT_TRUE(Seen[0].bDrawInGame);

	EXPECT_EQ(Seen[1].FrameNumber, 11u);
	EXPECT_EQ(Seen[1].Color, FColor(0, 0, 255));
	EXPECT_EQ(Seen[1].Origin, FVector(-100, 0, 0));
	EXPECT_FALSE(Seen[1].bDrawInGame);
}
