// The three scene selectors on real worlds, driven as the frame synchronisation drives them: a frame
// record from pv_awaitFrameData, then ApplyScene with the world and the record's scene index.

#include "SceneSelector_Maps.h"
#include "SceneSelector_None.h"
#include "SceneSelector_StreamingLevels.h"

#include "SchemaImage.h"
#include "ServedSchema.h"
#include "TestWorld.h"

#include "TestSupport/LogCapture.h"

#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// Copies the property's storage out as a T. The cast is unchecked, so T must be the property's
	// own C++ type, such as int32 for Leaves or FColor for Sand. A null object or an unknown name
	// fails the expectation and returns T(), because an ASSERT macro can't be used in a function
	// that returns a value.
	template <typename T> T Read(UObject* Object, const TCHAR* Name)
	{
		FProperty* Property = Object ? FindFProperty<FProperty>(Object->GetClass(), Name) : nullptr;
		EXPECT_NE(Property, nullptr) << ToUtf8(Name);
		return Property ? *Property->ContainerPtrToValuePtr<T>(Object) : T();
	}

	size_t Count(const FLogCapture& Log, ELogVerbosity::Type Verbosity, const std::string& Text)
	{
		return Log.Count("LogPivora", Verbosity, Text);
	}

	// Looks through the engine's contexts for the first game world. The fallback is static so that
	// the returned reference stays valid. The tests read TravelURL from the result: it is filled
	// once a map change has been requested and empty again after the change has run.
	const FWorldContext& GameContext()
	{
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			if (Context.WorldType == EWorldType::Game)
			{
				return Context;
			}
		}
		static FWorldContext None;
		return None;
	}
} // namespace

// A schema with no scenes still accepts scene index 0, quietly and without a fetch. Index 1 is the
// first one that gets the error.
TEST(SceneSelectorNone, SchemaWithoutScenesAppliesNothing)
{
	UWorld* World = LoadTestMap(TEXT("/Game/Maps/Lobby"));
	FSchemaRecord Empty({});
	FServedSchema Server;
	Server.Serve(Empty.Get());
	SceneSelector_None Selector;
	Selector.LoadSchema(World);
	ASSERT_EQ(Selector.Schema().scenes.nScenes, 0u);

	FLogCapture Log;
	ApplyFrame(Selector, World);
	EXPECT_TRUE(Server.Fetches().empty());
	Server.SetScene(1);
	ApplyFrame(Selector, World);
	EXPECT_EQ(Count(Log, ELogVerbosity::Error, "Unable to get frame parameters - scene id 1 should be 0"), 1u)
	    << Log.Dump();
	EXPECT_TRUE(Server.Fetches().empty());
}

// Follows one value from the server to the map's script actor. The scene key 41 has to come back
// in the fetch, which shows that the selector passes on the schema's key and not the scene's
// index.
TEST(SceneSelectorNone, SingleSceneIsValidatedAndApplied)
{
	UWorld* World = LoadTestMap(TEXT("/Game/Maps/Lobby"));
	FSchemaRecord Record({{"Lobby", {"Brightness"}, 41}});
	FServedSchema Server;
	Server.Serve(Record.Get());
	Server.SetValues(41, {0.75f});
	SceneSelector_None Selector;
	// Capturing starts before the load because validation errors are logged while the schema
	// loads.
	FLogCapture Log;
	Selector.LoadSchema(World);
	EXPECT_EQ(Selector.Schema().scenes.nScenes, 1u);
	EXPECT_EQ(Count(Log, ELogVerbosity::Error, "Incomptible schema"), 0u) << Log.Dump();

	ApplyFrame(Selector, World);
	EXPECT_EQ(Read<float>(PersistentScriptActor(World), TEXT("Brightness")), 0.75f);
	// Stops the test if there was no fetch, since the next line reads the first entry.
	ASSERT_EQ(Server.Fetches().size(), 1u);
	EXPECT_EQ(Server.Fetches()[0].SceneKey, 41u);
}

// Either kind of mismatch must replace the whole schema with a single scene named Default, and
// frames after that must leave the map's variables alone.
TEST(SceneSelectorNone, IncompatibleSchemasFallBackToTheDefault)
{
	UWorld* World = LoadTestMap(TEXT("/Game/Maps/Lobby"));
	struct FCase
	{
		const char* Name;
		std::vector<FSceneSpec> Scenes;
	};
	// In the first case the Lobby scene matches the map, so the number of scenes alone causes the
	// rejection. In the second the number is right, but the key Contrast is not the Brightness
	// that Lobby exposes.
	const FCase Cases[] = {
	    {"two scenes", {{"Lobby", {"Brightness"}, 1}, {"Stage", {"Height", "Lit"}, 2}}},
	    {"mismatching scene", {{"Lobby", {"Contrast"}, 1}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FSchemaRecord Record(Case.Scenes);
		FServedSchema Server;
		Server.Serve(Record.Get());
		// Key 1 belongs to the Lobby scene in both cases. If a rejected scene were still applied,
		// its 0.5 would reach Brightness.
		Server.SetValues(1, {0.5f});
		SceneSelector_None Selector;
		FLogCapture Log;
		Selector.LoadSchema(World);
		EXPECT_EQ(Count(Log, ELogVerbosity::Error, "Incomptible schema"), 1u) << Log.Dump();
		ASSERT_EQ(Selector.Schema().scenes.nScenes, 1u);
		EXPECT_STREQ(Selector.Schema().scenes.scenes[0].name, "Default");

		// The count of the rejected scene remains; the default scene has no values to write.
		const float Before = Read<float>(PersistentScriptActor(World), TEXT("Brightness"));
		ApplyFrame(Selector, World);
		EXPECT_EQ(Read<float>(PersistentScriptActor(World), TEXT("Brightness")), Before);
	}
}

namespace
{
	// Starts each test in Lobby with three scenes served. Scenes 1 and 2 both belong to the map
	// Stage, and their names differ in case only. Scene 1 lists the keys the map has, while scene
	// 2 lists Dark where the map has Lit.
	class SceneSelectorMapsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The map has to run before the schema is loaded, because LoadSchema is given the
			// running world.
			ASSERT_NE(LoadTestMap(TEXT("/Game/Maps/Lobby")), nullptr);
			Server.Serve(Record.Get());
			Server.SetValues(1, {0.25f});
			Server.SetValues(2, {12.0f, 1.0f});
			Selector.LoadSchema(GameWorld());
		}

		// Declared before Server, which keeps a pointer to this record: members are destroyed in
		// reverse order, so the record outlives its user.
		FSchemaRecord Record{
		    {{"Lobby", {"Brightness"}, 1}, {"stage", {"Height", "Lit"}, 2}, {"Stage", {"Height", "Dark"}, 3}}};
		FServedSchema Server;
		SceneSelector_Maps Selector;
	};
} // namespace

// While Lobby runs, a frame for scene 1 only requests the map change. The frames that follow the
// change validate the scene once and write its values.
TEST_F(SceneSelectorMapsTest, AnotherScenesMapIsOpenedEveryFrameUntilItRuns)
{
	FLogCapture Log;
	Server.SetScene(1);
	UWorld* Lobby = GameWorld();
	ApplyFrame(Selector, Lobby);
	EXPECT_FALSE(GameContext().TravelURL.IsEmpty());
	ApplyFrame(Selector, Lobby);
	EXPECT_TRUE(Server.Fetches().empty()) << "nothing is written while another map runs";

	// The requested map change happens in this tick. It replaces the world, so the pointer has to
	// be fetched again afterwards.
	TickFrames(1);
	UWorld* Stage = GameWorld();
	ASSERT_NE(Stage, Lobby);
	ASSERT_TRUE(Stage->GetName().Equals(TEXT("Stage"), ESearchCase::IgnoreCase)) << ToUtf8(Stage->GetName());
	EXPECT_TRUE(GameContext().TravelURL.IsEmpty());

	// The names differ in letter case only: the running map is the scene's.
	ApplyFrame(Selector, Stage);
	ApplyFrame(Selector, Stage);
	EXPECT_TRUE(GameContext().TravelURL.IsEmpty());
	// Two frames ran on Stage but validation was logged once, so its result is kept between
	// frames. The two fetches below come from those same frames, as the Lobby frames made none.
	EXPECT_EQ(Count(Log, ELogVerbosity::Log, "Validating schema for stage with 2 parameters"), 1u) << Log.Dump();
	ASSERT_EQ(Server.Fetches().size(), 2u);
	EXPECT_EQ(Server.Fetches()[0].SceneKey, 2u);
	EXPECT_EQ(Read<float>(PersistentScriptActor(Stage), TEXT("Height")), 12.0f);
}

// A scene can have the right map and still the wrong parameters. Its map is opened, the check
// fails once, and the failure is remembered: the second frame neither checks again nor fetches.
TEST_F(SceneSelectorMapsTest, SceneFailingValidationIsNeverApplied)
{
	Server.SetScene(2);
	ApplyFrame(Selector, GameWorld());
	TickFrames(1);
	UWorld* Stage = GameWorld();
	ASSERT_TRUE(Stage->GetName().Equals(TEXT("Stage"), ESearchCase::IgnoreCase)) << ToUtf8(Stage->GetName());

	FLogCapture Log;
	ApplyFrame(Selector, Stage);
	ApplyFrame(Selector, Stage);
	EXPECT_EQ(Count(Log, ELogVerbosity::Log, "Validating schema for Stage with 2 parameters"), 1u) << Log.Dump();
	EXPECT_EQ(Count(Log, ELogVerbosity::Error, "Parameter mismatch - expected Dark, got Lit"), 1u) << Log.Dump();
	EXPECT_TRUE(Server.Fetches().empty());

	// Going back to the first scene switches maps again.
	Server.SetScene(0);
	// The failed scene must not block the others. This frame requests Lobby, the tick opens it,
	// and the next frame writes the 0.25 served for key 1.
	ApplyFrame(Selector, Stage);
	TickFrames(1);
	ASSERT_EQ(ToUtf8(GameWorld()->GetName()), "Lobby");
	ApplyFrame(Selector, GameWorld());
	EXPECT_EQ(Read<float>(PersistentScriptActor(GameWorld()), TEXT("Brightness")), 0.25f);
}

// Three scenes make 0 to 2 the valid indices, so 3 is the first one outside. It must log one error
// and request no map change.
TEST_F(SceneSelectorMapsTest, SceneIdsBeyondTheSchemaAreRejected)
{
	FLogCapture Log;
	Server.SetScene(3);
	ApplyFrame(Selector, GameWorld());
	EXPECT_EQ(Count(Log, ELogVerbosity::Error, "bla"), 1u) << Log.Dump();
	EXPECT_TRUE(GameContext().TravelURL.IsEmpty());
}

namespace
{
	// Runs each test on Island, which streams Forest, Desert and Canyon. A scene's values are
	// shared out in order: the first four go to the persistent level's Tide and Wind, the rest to
	// the scene's own level. For key 11 that gives Tide 5, Wind 6, 7 and 8, and Leaves 42.
	class SceneSelectorStreamingLevelsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = LoadTestMap(TEXT("/Game/Maps/Island"));
			ASSERT_NE(World, nullptr);
			// The prefix and the level name Pfx_Canyon differ in case, so a match with the scene
			// Canyon also shows that the prefix is compared without regard to case.
			World->StreamingLevelsPrefix = TEXT("PFX_");
			Forest = FindStreamingLevel(World, TEXT("Forest"));
			Desert = FindStreamingLevel(World, TEXT("Desert"));
			Canyon = FindStreamingLevel(World, TEXT("Pfx_Canyon"));
			ASSERT_TRUE(Forest && Desert && Canyon);
			// The tests depend on this mix: Forest exercises the path that loads a level first,
			// the other two the path for levels already loaded.
			ASSERT_FALSE(Forest->IsLevelLoaded());
			ASSERT_TRUE(Desert->IsLevelLoaded() && Canyon->IsLevelLoaded());

			Server.Serve(Record.Get());
			Server.SetValues(10, {1, 2, 3, 4});
			Server.SetValues(11, {5, 6, 7, 8, 42});
			Server.SetValues(13, {9, 10, 11, 12, 3.5f});
			Server.SetValues(14, {13, 14, 15, 16});
			// Created here and not with the other members, so that it misses the map load above
			// but catches all that LoadSchema logs.
			Log = std::make_unique<FLogCapture>();
			Selector.LoadSchema(World);
		}

		// Compares the visibility requested for each level, so no tick is needed between
		// ApplyFrame and this check.
		void ExpectVisible(bool bForest, bool bDesert, bool bCanyon) const
		{
			EXPECT_EQ(Forest->ShouldBeVisible(), bForest);
			EXPECT_EQ(Desert->ShouldBeVisible(), bDesert);
			EXPECT_EQ(Canyon->ShouldBeVisible(), bCanyon);
		}

		float Tide() const { return Read<float>(PersistentScriptActor(World), TEXT("Tide")); }

		// Must stay above Record, whose initialiser copies these keys.
		const std::vector<std::string> Island{"Tide", "Wind_x", "Wind_y", "Wind_z"};
		// Desert leaves out the level's Sand variable, which makes its validation fail. Nowhere
		// matches no streaming level and has only the persistent level's keys.
		FSchemaRecord Record{{
		    {"Island", Island, 10},
		    {"Forest", {"Tide", "Wind_x", "Wind_y", "Wind_z", "Leaves"}, 11},
		    {"Desert", {"Tide", "Wind_x", "Wind_y", "Wind_z", "Heat"}, 12},
		    {"Canyon", {"Tide", "Wind_x", "Wind_y", "Wind_z", "Depth"}, 13},
		    {"Nowhere", Island, 14},
		}};
		UWorld* World = nullptr;
		ULevelStreaming* Forest = nullptr;
		ULevelStreaming* Desert = nullptr;
		ULevelStreaming* Canyon = nullptr;
		FServedSchema Server;
		std::unique_ptr<FLogCapture> Log;
		SceneSelector_StreamingLevels Selector;
	};
} // namespace

// A level that isn't loaded has no variables to compare, so Forest's check is put off. Desert's
// check fails, yet all five scenes remain in the schema.
TEST_F(SceneSelectorStreamingLevelsTest, LoadValidatesTheLoadedLevelsAndKeepsEveryScene)
{
	EXPECT_EQ(Selector.Schema().scenes.nScenes, 5u) << "the load never fails for this selector";
	EXPECT_EQ(Count(*Log, ELogVerbosity::Log, "Skipping validation of unloaded streaming level Forest"), 1u)
	    << Log->Dump();
	for (const char* Scene : {"Island with 4", "Desert with 5", "Canyon with 5", "Nowhere with 4"})
	{
		EXPECT_EQ(Count(*Log, ELogVerbosity::Log, std::string("Validating schema for ") + Scene + " parameters"), 1u)
		    << Scene;
	}
	EXPECT_EQ(Count(*Log, ELogVerbosity::Error, "Failed to validate schema for Desert"), 1u) << Log->Dump();
	// Either wording may report Sand, depending on whether it is treated as one value or several.
	// The sum demands exactly one report in total.
	EXPECT_EQ(Count(*Log, ELogVerbosity::Error, "Property Sand not exposed in schema") +
	              Count(*Log, ELogVerbosity::Error, "Properties for Sand not exposed in schema"),
	          1u);
}

// The first frame only requests the level and the tick completes the load. The next frame runs the
// postponed check, shows the level and writes the values.
TEST_F(SceneSelectorStreamingLevelsTest, UnloadedLevelIsLoadedFirstThenShownAndApplied)
{
	Server.SetScene(1);
	// Drops what the load in SetUp logged, so the counts below cover this test's frames only.
	Log->Clear();
	ApplyFrame(Selector, World);
	EXPECT_EQ(Count(*Log, ELogVerbosity::Log, "Loading level /Game/Maps/Forest"), 1u) << Log->Dump();
	EXPECT_TRUE(Server.Fetches().empty());

	TickFrames(1);
	ASSERT_TRUE(Forest->IsLevelLoaded());
	ApplyFrame(Selector, World);
	EXPECT_EQ(Count(*Log, ELogVerbosity::Log, "Validating schema for Forest with 5 parameters"), 1u) << Log->Dump();
	EXPECT_EQ(Count(*Log, ELogVerbosity::Error, "Failed to validate schema for Forest"), 0u) << Log->Dump();
	ExpectVisible(true, false, false);
	EXPECT_EQ(Tide(), 5.0f);
	// The values are served as floats, and the fifth one, 42, has to arrive converted in an int32
	// variable.
	EXPECT_EQ(Read<int32>(Forest->GetLevelScriptActor(), TEXT("Leaves")), 42);

	// Validated once: later frames only apply.
	ApplyFrame(Selector, World);
	EXPECT_EQ(Count(*Log, ELogVerbosity::Log, "Validating schema for Forest with 5 parameters"), 1u);
	// Two fetches for three frames: the frame that requested the level made none.
	EXPECT_EQ(Server.Fetches().size(), 2u);
}

// Scene 0 carries the persistent level's own name and scene 4 names no level at all. Both write to
// the persistent level and hide the streaming levels.
TEST_F(SceneSelectorStreamingLevelsTest, ScenesWithoutALevelGoToThePersistentLevelAndHideAll)
{
	for (uint32 Scene : {0u, 4u})
	{
		SCOPED_TRACE(Scene);
		// Makes one level visible again in each round, so that there is something for the frame to
		// hide.
		Desert->SetShouldBeVisible(true);
		Server.SetScene(Scene);
		ApplyFrame(Selector, World);
		ExpectVisible(false, false, false);
		EXPECT_EQ(Tide(), Scene == 0 ? 1.0f : 13.0f);
	}
}

TEST_F(SceneSelectorStreamingLevelsTest, PrefixedLevelMatchesTheSceneWithoutThePrefix)
{
	Server.SetScene(3);
	ApplyFrame(Selector, World);
	ExpectVisible(false, false, true);
	// The fifth value for key 13, after the four that go to the persistent level.
	EXPECT_EQ(Read<float>(Canyon->GetLevelScriptActor(), TEXT("Depth")), 3.5f);
	EXPECT_EQ(Tide(), 9.0f);
}

// For this selector a failed check is only reported. The five values are used up in order, 17 to
// 20 for the persistent level and 99 for Heat, and writing stops there.
TEST_F(SceneSelectorStreamingLevelsTest, SceneFailingItsCheckIsStillAppliedWithinTheValues)
{
	Server.SetValues(12, {17, 18, 19, 20, 99});
	Server.SetScene(2);
	ApplyFrame(Selector, World);
	ExpectVisible(false, true, false);
	EXPECT_EQ(Tide(), 17.0f);
	EXPECT_EQ(Read<float>(Desert->GetLevelScriptActor(), TEXT("Heat")), 99.0f);
	EXPECT_EQ(Read<FColor>(Desert->GetLevelScriptActor(), TEXT("Sand")), FColor(0, 0, 0, 0))
	    << "no values are left for Sand";
}

TEST_F(SceneSelectorStreamingLevelsTest, AfterTravelTheScenesAreFoundInTheRunningWorld)
{
	// The schema was loaded in one world; the frames arrive after travel to another map.
	const TWeakObjectPtr<ULevelStreaming> OldForest(Forest);
	// Travel destroys the fixture's world, so World, Forest, Desert and Canyon must not be used
	// from here on. The test works with its own Lobby and Island pointers instead.
	UWorld* Lobby = LoadTestMap(TEXT("/Game/Maps/Lobby"));
	ASSERT_NE(Lobby, nullptr);
	// Proves that a level pointer remembered from the schema load would now be stale. The selector
	// has to look the level up in the world it is given.
	ASSERT_FALSE(OldForest.IsValid()) << "the old world is collected at travel";
	Server.SetScene(1);
	Log->Clear();
	ApplyFrame(Selector, Lobby);
	EXPECT_EQ(Count(*Log, ELogVerbosity::Log, "Loading level"), 0u) << Log->Dump();
	EXPECT_EQ(Count(*Log, ELogVerbosity::Error, "Failed to validate schema for Forest"), 1u) << Log->Dump();
	// The check has failed, but the scene is applied all the same: its first value, 5, goes to the
	// first variable that Lobby exposes, although the key said Tide.
	EXPECT_EQ(Read<float>(PersistentScriptActor(Lobby), TEXT("Brightness")), 5.0f)
	    << "Lobby streams no Forest: the scene goes to its persistent level";

	// Back on the map with the scene's level: the new world's level is loaded, shown and given the values.
	UWorld* Island = LoadTestMap(TEXT("/Game/Maps/Island"));
	ASSERT_NE(Island, nullptr);
	ULevelStreaming* NewForest = FindStreamingLevel(Island, TEXT("Forest"));
	ASSERT_NE(NewForest, nullptr);
	Log->Clear();
	ApplyFrame(Selector, Island);
	EXPECT_EQ(Count(*Log, ELogVerbosity::Log, "Loading level /Game/Maps/Forest"), 1u) << Log->Dump();
	TickFrames(1);
	ASSERT_TRUE(NewForest->IsLevelLoaded());
	ApplyFrame(Selector, Island);
	EXPECT_TRUE(NewForest->ShouldBeVisible());
	EXPECT_EQ(Read<float>(PersistentScriptActor(Island), TEXT("Tide")), 5.0f);
	EXPECT_EQ(Read<int32>(NewForest->GetLevelScriptActor(), TEXT("Leaves")), 42);
}

// A level can go away and return within the same world. The script actor is a new object after the
// reload, so the selector must not hold on to the earlier one.
TEST_F(SceneSelectorStreamingLevelsTest, UnloadedSceneLevelGetsNothingUntilItIsLoadedAgain)
{
	Server.SetValues(12, {17, 18, 19, 20, 99});
	Server.SetScene(2);
	ApplyFrame(Selector, World);
	ASSERT_EQ(Read<float>(Desert->GetLevelScriptActor(), TEXT("Heat")), 99.0f);

	const TWeakObjectPtr<ALevelScriptActor> OldDesertScript(Desert->GetLevelScriptActor());
	// The last argument makes the unload blocking. The request is still carried out by the world's
	// update, hence the tick.
	UGameplayStatics::UnloadStreamLevel(World, FName(TEXT("Desert")), FLatentActionInfo(), true);
	TickFrames(1);
	ASSERT_FALSE(Desert->IsLevelLoaded());
	ASSERT_FALSE(OldDesertScript.IsValid()) << "the unloaded level is collected";

	Server.SetValues(12, {21, 22, 23, 24, 77});
	ApplyFrame(Selector, World);
	// The server already offers 21 for Tide, so the old 17 shows that the frame left even the
	// persistent level alone.
	EXPECT_EQ(Tide(), 17.0f) << "nothing is applied while the scene's level is unloaded";

	UGameplayStatics::LoadStreamLevel(World, FName(TEXT("Desert")), true, true, FLatentActionInfo());
	TickFrames(1);
	ASSERT_TRUE(Desert->IsLevelLoaded());
	ApplyFrame(Selector, World);
	EXPECT_EQ(Tide(), 21.0f);
	EXPECT_EQ(Read<float>(Desert->GetLevelScriptActor(), TEXT("Heat")), 77.0f);
}

TEST_F(SceneSelectorStreamingLevelsTest, SceneIdsBeyondTheScenesAreRejected)
{
	Server.SetScene(9);
	Log->Clear();
	ApplyFrame(Selector, World);
	EXPECT_EQ(Count(*Log, ELogVerbosity::Error, "Unable to get frame parameters - scene id 9 >= 5"), 1u) << Log->Dump();

	// A failed reload keeps the scene specs but leaves the one-scene default schema.
	FServedSchema Failing;
	// Constructing Failing has cleared the state it shares with the fixture's Server and steered
	// the library anew. No schema is served now, so this load fails.
	Selector.LoadSchema(World);
	ASSERT_EQ(Selector.Schema().scenes.nScenes, 1u);
	// Index 3 would fit the five scenes loaded earlier, but not the single default scene. The
	// error's limit of 1 shows that the current schema decides.
	Failing.SetScene(3);
	Log->Clear();
	ApplyFrame(Selector, World);
	EXPECT_EQ(Count(*Log, ELogVerbosity::Error, "Unable to get frame parameters - scene id 3 >= 1"), 1u) << Log->Dump();
}
