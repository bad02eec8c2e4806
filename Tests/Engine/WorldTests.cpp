// Worlds at play: travel with OpenLevel at the next tick, level streaming and visibility, actor order, auto-activating
// cameras, spawning and destroying actors, and the map the game engine starts with.

#include "EngineTestEnvironment.h"
#include "TrackingTypes.h"

#include "Camera/CameraActor.h"
#include "CineCameraActor.h"
#include "Components/BoxComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "GameMapsSettings.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
	// Keeps the order of the actors, because the tests compare whole lists and so check the order
	// as well.
	TArray<FString> ActorNames(const TArray<AActor*>& Actors)
	{
		TArray<FString> Names;
		for (const AActor* Actor : Actors)
		{
			Names.Add(Actor->GetName());
		}
		return Names;
	}

	// The query also takes derived classes, so the cine camera Cam_Cine is listed. Cameras of
	// levels that are not loaded are missing, which the streaming test uses to see levels come and
	// go.
	TArray<FString> CameraNames(UWorld* World)
	{
		TArray<AActor*> Cameras;
		UGameplayStatics::GetAllActorsOfClass(World, ACameraActor::StaticClass(), Cameras);
		return ActorNames(Cameras);
	}

	/** Records the worlds PostLoadMapWithWorld announces while it lives. */
	struct FPostLoadMapRecorder
	{
		TArray<FString> Worlds;
		FDelegateHandle Handle;

		// The lambda holds this recorder's address, so the recorder must stay where it was built,
		// and the destructor must remove the lambda before the address goes stale.
		FPostLoadMapRecorder()
		{
			Handle = FCoreUObjectDelegates::PostLoadMapWithWorld.AddLambda(
			    [this](UWorld* World)
			    {
				    Worlds.Add(World->GetName());
				    // Also written to the shared event list, so that the announcement can be
				    // placed among the actors' lifecycle calls.
				    Events().Add(FString::Printf(TEXT("PostLoadMap %s"), *World->GetName()));
			    });
		}
		~FPostLoadMapRecorder() { FCoreUObjectDelegates::PostLoadMapWithWorld.Remove(Handle); }
	};
} // namespace

TEST(Travel, OpenLevelTravelsAtTheNextTickEndingTheOldWorldsPlay)
{
	UWorld* Arena = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(Arena, nullptr);
	// A weak pointer, because the travel frees the actor and the test asks about it afterwards.
	const TWeakObjectPtr<AActor> OldTracker(FindObjectFast<AActor>(Arena->PersistentLevel, TEXT("Tracker")));
	ASSERT_TRUE(OldTracker.IsValid());
	EXPECT_TRUE(OldTracker->HasActorBegunPlay());

	FPostLoadMapRecorder Recorder;
	// Loading Arena recorded events of its own; dropping them leaves the list to the travel.
	Events().Reset();
	// The name is given in lower case and without a folder. It must still find the map, and the
	// new world carries the map's own spelling, "Stage".
	UGameplayStatics::OpenLevel(OldTracker.Get(), FName(TEXT("stage")));
	EXPECT_EQ(GameContext().World(), Arena) << "travel waits for the next tick";
	EXPECT_EQ(Events().Num(), 0);

	Tick();
	UWorld* Stage = GameContext().World();
	ASSERT_NE(Stage, nullptr);
	ASSERT_NE(Stage, Arena);
	EXPECT_EQ(Stage->GetName(), TEXT("Stage"));
	EXPECT_EQ(Stage->GetMapName(), TEXT("Stage"));
	EXPECT_TRUE(Stage->HasBegunPlay());
	EXPECT_FALSE(OldTracker.IsValid());

	// The old world finishes before the new one begins. Within the old world the actor comes
	// before its component, and PostLoadMapWithWorld is announced when the new actors have already
	// begun play.
	const TArray<FString> Expected = {
	    TEXT("EndPlay Tracker LevelTransition"),
	    TEXT("EndPlay Tracker.Probe LevelTransition"),
	    TEXT("BeginPlay StageTracker"),
	    TEXT("PostLoadMap Stage"),
	};
	EXPECT_EQ(Events(), Expected);
	EXPECT_EQ(Recorder.Worlds, TArray<FString>({TEXT("Stage")}));

	// If the request were still pending, this tick would load the map again and replace the world.
	Tick();
	EXPECT_EQ(GameContext().World(), Stage) << "a travel happens once";
}

TEST(Travel, UnknownMapKeepsTheRunningWorld)
{
	UWorld* Stage = LoadMap(TEXT("/Game/Maps/Stage"));
	ASSERT_NE(Stage, nullptr);
	// OpenLevel does not report the unknown name to its caller; the attempt is made and fails in
	// the tick.
	UGameplayStatics::OpenLevel(Stage, FName(TEXT("Atlantis")));
	Tick();
	EXPECT_EQ(GameContext().World(), Stage);
	EXPECT_TRUE(Stage->HasBegunPlay());
	// The failed request has to be cleared too, or the following ticks would try the same travel
	// again.
	EXPECT_TRUE(GameContext().TravelURL.IsEmpty());
}

TEST(Streaming, LoadStreamLevelLoadsAtTheNextTickAndVisibilityFollows)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	ASSERT_EQ(World->GetStreamingLevels().Num(), 2);
	// The tests rely on this order in the Arena map: index 0 is Forest, which starts unloaded, and
	// index 1 is Lake, which starts loaded and visible.
	ULevelStreaming* Forest = World->GetStreamingLevels()[0];
	ULevelStreaming* Lake = World->GetStreamingLevels()[1];
	EXPECT_EQ(Forest->GetWorldAssetPackageName(), TEXT("/Game/Maps/Forest"));
	EXPECT_EQ(Forest->GetWorldAssetPackageFName(), FName(TEXT("/Game/Maps/Forest")));
	EXPECT_EQ(Forest->GetWorld(), World);
	EXPECT_TRUE(World->StreamingLevelsPrefix.IsEmpty());

	EXPECT_TRUE(Lake->IsLevelLoaded()) << "initially loaded";
	EXPECT_TRUE(Lake->IsLevelVisible());
	EXPECT_FALSE(Forest->IsLevelLoaded());
	EXPECT_EQ(Forest->GetLoadedLevel(), nullptr);
	EXPECT_EQ(Forest->GetLevelScriptActor(), nullptr);
	EXPECT_EQ(CameraNames(World), TArray<FString>({TEXT("Cam_Auto"), TEXT("Cam_Cine"), TEXT("Cam_Lake")}));

	Events().Reset();
	// The two flags ask to show the level once it is loaded and to block on the load, so a single
	// tick is enough for both. The lower-case name must find Forest.
	UGameplayStatics::LoadStreamLevel(World, FName(TEXT("forest")), true, true, FLatentActionInfo());
	EXPECT_FALSE(Forest->IsLevelLoaded()) << "loading waits for the world's streaming update";

	Tick();
	ASSERT_TRUE(Forest->IsLevelLoaded());
	EXPECT_TRUE(Forest->IsLevelVisible());
	EXPECT_TRUE(Forest->ShouldBeVisible());
	ULevel* ForestLevel = Forest->GetLoadedLevel();
	// GetWorld gives the world the level plays in, although the level was loaded inside a world
	// object of its own.
	EXPECT_EQ(ForestLevel->GetWorld(), World);
	EXPECT_TRUE(World->GetLevels().Contains(ForestLevel));
	ASSERT_NE(Forest->GetLevelScriptActor(), nullptr);
	// The level blueprint's class is named after the map with "_C" added.
	EXPECT_EQ(Forest->GetLevelScriptActor()->GetClass()->GetName(), TEXT("Forest_C"));
	// The world is already playing, so the streamed-in actor begins play as part of the same tick.
	EXPECT_EQ(Events(), TArray<FString>({TEXT("BeginPlay ForestTracker")}));
	// Cameras follow the order in which their levels were added: Forest comes after Lake although
	// it is first in the list of streaming levels.
	EXPECT_EQ(CameraNames(World),
	          TArray<FString>({TEXT("Cam_Auto"), TEXT("Cam_Cine"), TEXT("Cam_Lake"), TEXT("Cam_Forest")}));

	// Hiding and unloading are separate: after the tick the level is out of sight but still
	// loaded.
	Forest->SetShouldBeVisible(false);
	Tick();
	EXPECT_TRUE(Forest->IsLevelLoaded());
	EXPECT_FALSE(Forest->IsLevelVisible());
	Forest->SetShouldBeVisible(true);
	// No tick in between: a level that is already loaded has to be visible as soon as this is
	// asked for.
	EXPECT_TRUE(Forest->IsLevelVisible());

	// Here the level is named by its full package path, where the load above used the short name.
	UGameplayStatics::UnloadStreamLevel(World, FName(TEXT("/Game/Maps/Forest")), FLatentActionInfo(), true);
	Tick();
	EXPECT_FALSE(Forest->IsLevelLoaded());
	// Looks at the last event alone, so whatever hiding and showing the level recorded is left
	// open. The reason differs from the LevelTransition of a travel.
	EXPECT_EQ(Events().Last(), TEXT("EndPlay ForestTracker RemovedFromWorld"));
	EXPECT_EQ(CameraNames(World), TArray<FString>({TEXT("Cam_Auto"), TEXT("Cam_Cine"), TEXT("Cam_Lake")}));
}

TEST(Streaming, StreamingLevelLookupMatchesWholeNamesOnly)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	// A short name or a full package path finds the level, in any case of letters.
	EXPECT_EQ(UGameplayStatics::GetStreamingLevel(World, FName(TEXT("LAKE"))), World->GetStreamingLevels()[1]);
	EXPECT_EQ(UGameplayStatics::GetStreamingLevel(World, FName(TEXT("/Game/Maps/Lake"))),
	          World->GetStreamingLevels()[1]);
	// "ake" is the tail of the right name and "/Game/Lake" has the right short name in the wrong
	// folder. A lookup that compared endings or dropped the path would accept one of them.
	EXPECT_EQ(UGameplayStatics::GetStreamingLevel(World, FName(TEXT("ake"))), nullptr);
	EXPECT_EQ(UGameplayStatics::GetStreamingLevel(World, FName(TEXT("/Game/Lake"))), nullptr);
}

TEST(Actors, LifecycleOrderAndTheAutoActivatingCameras)
{
	// Cleared before the load, because components register and actors begin play while LoadMap
	// runs.
	Events().Reset();
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	TArray<FString> TrackerEvents;
	for (const FString& Event : Events())
	{
		// The space in front of the name matters: "BeginPlay ForestTracker" ends with "Tracker"
		// but not with " Tracker", so other levels' trackers stay out.
		if (Event.EndsWith(TEXT(" Tracker")) || Event.EndsWith(TEXT(" Tracker.Probe")))
		{
			TrackerEvents.Add(Event);
		}
	}
	// The component is registered before its actor begins play, and the actor's BeginPlay is
	// recorded before the component's.
	EXPECT_EQ(TrackerEvents, TArray<FString>({TEXT("Register Tracker.Probe"), TEXT("BeginPlay Tracker"),
	                                          TEXT("BeginPlay Tracker.Probe")}));

	TArray<FString> AutoCameras;
	for (UWorld::FConstCameraActorIterator It = World->GetAutoActivateCameraIterator(); It; ++It)
	{
		AutoCameras.Add((*It)->GetName());
	}
	// Arena's other loaded cameras, Cam_Cine and Cam_Lake, must not appear in this iterator.
	EXPECT_EQ(AutoCameras, TArray<FString>({TEXT("Cam_Auto")}));

	ATrackingActor* Actor = Cast<ATrackingActor>(FindObjectFast<AActor>(World->PersistentLevel, TEXT("Tracker")));
	ASSERT_NE(Actor, nullptr);
	Tick();
	Tick();
	// Exactly the two ticks above: loading the map must not tick the actor itself.
	EXPECT_EQ(Actor->Ticks, 2);
}

TEST(Actors, SpawnFromATemplateAndDestroy)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	AActor* Crate = FindObjectFast<AActor>(World->PersistentLevel, TEXT("Crate"));
	ASSERT_NE(Crate, nullptr);

	FActorSpawnParameters Parameters;
	// The template is a live actor of the map, so the copy takes over its present state and not
	// just the defaults of its class.
	Parameters.Template = Crate;
	AActor* Copy = World->SpawnActor<AActor>(Crate->GetClass(), Parameters);
	ASSERT_NE(Copy, nullptr);
	// Two objects with the same outer cannot share a name, so the copy has to be given a new one.
	EXPECT_NE(Copy->GetName(), Crate->GetName());
	// Searched inside Copy, so this cannot be the crate's own lid.
	UBoxComponent* Lid = FindObjectFast<UBoxComponent>(Copy, TEXT("Lid"));
	ASSERT_NE(Lid, nullptr) << "instance components are copied";
	EXPECT_EQ(Lid->GetOwner(), Copy);
	EXPECT_EQ(Lid->ShapeColor, FColor(0, 0, 255, 255));
	EXPECT_TRUE(Lid->IsRegistered());
	EXPECT_TRUE(Copy->HasActorBegunPlay());
	ASSERT_NE(Copy->GetRootComponent(), nullptr);
	EXPECT_EQ(Copy->GetRootComponent()->GetOwner(), Copy);
	EXPECT_EQ(Copy->GetRootComponent()->GetName(), TEXT("Box"));
	// The attachment must point into the copy. A lid still attached to the crate's root would move
	// with the crate.
	EXPECT_EQ(Lid->GetAttachParent(), Copy->GetRootComponent());
	// No transform was passed, so the location can only come from the template.
	EXPECT_EQ(Copy->GetActorLocation(), Crate->GetActorLocation());

	Events().Reset();
	FActorSpawnParameters Named;
	Named.Name = TEXT("Spawned");
	ATrackingActor* Spawned =
	    World->SpawnActor<ATrackingActor>(FVector(1.0f, 2.0f, 3.0f), FRotator::ZeroRotator, Named);
	ASSERT_NE(Spawned, nullptr);
	EXPECT_EQ(Spawned->GetName(), TEXT("Spawned"));
	EXPECT_EQ(Spawned->GetLevel(), World->PersistentLevel);
	const TWeakObjectPtr<AActor> Weak(Spawned);
	EXPECT_TRUE(Spawned->Destroy());
	// The weak pointer turns invalid with Destroy itself; the test asks for no collection. Spawned
	// must not be used after this.
	EXPECT_FALSE(Weak.IsValid());
	// The world is playing, so BeginPlay happens inside SpawnActor, before the destruction is
	// recorded.
	EXPECT_EQ(Events(), TArray<FString>({TEXT("BeginPlay Spawned"), TEXT("EndPlay Spawned Destroyed")}));
	TArray<AActor*> Trackers;
	UGameplayStatics::GetAllActorsOfClass(World, ATrackingActor::StaticClass(), Trackers);
	EXPECT_EQ(ActorNames(Trackers), TArray<FString>({TEXT("Tracker")}));
}

TEST(Actors, ACameraSpawnedFromATemplateHasItsLensTagsAndComponents)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	ACineCameraActor* Template = FindObjectFast<ACineCameraActor>(World->PersistentLevel, TEXT("Cam_Cine"));
	ASSERT_NE(Template, nullptr);
	// The template is changed after loading, so a copy made from the class defaults or from the
	// map file would miss the tag, the focal length and the marker.
	Template->Tags.Add(TEXT("Channel1"));
	Template->GetCineCameraComponent()->SetCurrentFocalLength(85.0f);
	UBoxComponent* Marker = NewObject<UBoxComponent>(Template, TEXT("Marker"));
	Marker->ShapeColor = FColor(1, 2, 3, 255);
	// Attached before it is registered, as SetupAttachment is meant for components that are not
	// registered yet.
	Marker->SetupAttachment(Template->GetRootComponent());
	// Lists the marker among the actor's instance components, the kind that
	// SpawnFromATemplateAndDestroy shows being copied.
	Template->AddInstanceComponent(Marker);
	Marker->RegisterComponentWithWorld(World);

	FActorSpawnParameters Parameters;
	Parameters.Template = Template;
	ACineCameraActor* Copy = World->SpawnActor<ACineCameraActor>(Template->GetClass(), Parameters);
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->Tags, Template->Tags);
	const UCineCameraComponent* Lens = Copy->GetCineCameraComponent();
	ASSERT_NE(Lens, nullptr);
	// The copy needs a lens component of its own; with a shared one, changing one camera would
	// change the other.
	EXPECT_NE(Lens, Template->GetCineCameraComponent());
	EXPECT_EQ(Lens->GetOwner(), Copy);
	EXPECT_FLOAT_EQ(Lens->CurrentFocalLength, 85.0f);
	EXPECT_EQ(Lens->Filmback, Template->GetCineCameraComponent()->Filmback);
	// The field of view follows from focal length and filmback, so the copy must agree here as
	// well as in the two values it comes from.
	EXPECT_FLOAT_EQ(Lens->FieldOfView, Template->GetCineCameraComponent()->FieldOfView);
	EXPECT_TRUE(Copy->GetActorTransform().Equals(Template->GetActorTransform()));
	const UBoxComponent* CopiedMarker = FindObjectFast<UBoxComponent>(Copy, TEXT("Marker"));
	ASSERT_NE(CopiedMarker, nullptr);
	EXPECT_EQ(CopiedMarker->ShapeColor, FColor(1, 2, 3, 255));
	EXPECT_EQ(CopiedMarker->GetAttachParent(), Copy->GetRootComponent());
	EXPECT_TRUE(Copy->HasActorBegunPlay()) << "the world plays";

	// Into a world that has not begun play, the copy waits for the world's BeginPlay.
	UWorld* Idle = UWorld::CreateWorld(EWorldType::Game, TEXT("IdleWorld"));
	Idle->InitWorld();
	FActorSpawnParameters IdleParameters;
	// The template lives in the Arena world while the copy is spawned into Idle, so a template may
	// come from another world.
	IdleParameters.Template = Template;
	ACineCameraActor* Waiting = Idle->SpawnActor<ACineCameraActor>(Template->GetClass(), IdleParameters);
	ASSERT_NE(Waiting, nullptr);
	EXPECT_FALSE(Waiting->HasActorBegunPlay());
	Idle->BeginPlay();
	EXPECT_TRUE(Waiting->HasActorBegunPlay());
	// The test made this world itself and gave it no world context, so it also has to take it
	// down.
	Idle->DestroyWorld(false);
}

TEST(GameEngine, StartupMapComesFromTheCommandLineElseTheProjectSetting)
{
	// The project file comes first and is passed over; the first argument after it that is not a
	// switch is the map.
	EXPECT_EQ(UGameEngine::GetStartupMap(TEXT("/tmp/Show/Show.uproject /Game/Maps/Stage -game -frames=3")),
	          TEXT("/Game/Maps/Stage"));
	// The map may also follow a switch, and a short name is returned as it was written.
	EXPECT_EQ(UGameEngine::GetStartupMap(TEXT("Show.uproject -game Stage")), TEXT("Stage"));
	// Splitting at each space would cut the log path in two and take its second half for a map.
	// Read properly, the line names no map, so the project's default is used.
	EXPECT_EQ(UGameEngine::GetStartupMap(TEXT("\"/tmp/My Show/Show.uproject\" -abslog=\"/tmp/a b/run.log\" -game")),
	          TEXT("/Game/Maps/Arena"))
	    << "a quoted switch value with a space is not a map";
	// Quotes around the map are removed from the result.
	EXPECT_EQ(UGameEngine::GetStartupMap(TEXT("Show.uproject -abslog=\"/tmp/a b/run.log\" \"/Game/Maps/Stage\"")),
	          TEXT("/Game/Maps/Stage"));
	// The setting holds an object path, package and asset name, and the startup map is the package
	// alone: "/Game/Maps/Arena.Arena" becomes "/Game/Maps/Arena".
	EXPECT_EQ(UGameMapsSettings::GetGameDefaultMap(), TEXT("/Game/Maps/Arena.Arena"));
	EXPECT_EQ(UGameEngine::GetStartupMap(TEXT("Show.uproject -game")), TEXT("/Game/Maps/Arena"));

	EXPECT_EQ(Engine().GetWorldFromContextObject(nullptr, EGetWorldErrorMode::ReturnNull), nullptr);
	UWorld* World = LoadMap(TEXT("Arena"));
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(Engine().GetGameWorld(), World);
	EXPECT_EQ(GameContext().World(), World);
	EXPECT_EQ(World->WorldType, EWorldType::Game);
	EXPECT_EQ(
	    Engine().GetWorldFromContextObject(World->PersistentLevel->GetLevelScriptActor(), EGetWorldErrorMode::Assert),
	    World);
}
