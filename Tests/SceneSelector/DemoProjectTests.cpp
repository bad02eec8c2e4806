// The demo project against the stand-in server: a schema with the keys the editor publishes for the
// demo's levels validates against those levels, and the show's parameter tracks arrive in the level
// blueprint variables of the scene each frame names.

#include "Pivora.h"
#include "PivoraSceneSelector.h"

#include "SchemaImage.h"
#include "TestWorld.h"

#include "PivoraLink.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Misc/Paths.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <map>

using namespace PivoraTest;

namespace
{
	// Reads a variable by name through reflection. T must be the type the property really stores,
	// since the value is read through a typed pointer with no check. A null object or an unknown
	// name fails the test and gives T(), so the caller carries on without a crash.
	template <typename T> T Read(UObject* Object, const TCHAR* Name)
	{
		FProperty* Property = Object ? FindFProperty<FProperty>(Object->GetClass(), Name) : nullptr;
		EXPECT_NE(Property, nullptr) << ToUtf8(Name);
		return Property ? *Property->ContainerPtrToValuePtr<T>(Object) : T();
	}

	// Booleans need their own reader because a reflected bool may be one bit of a shared byte,
	// which a plain bool pointer cannot address. An unknown name reads as false, and Object must
	// not be null.
	bool ReadBool(UObject* Object, const TCHAR* Name)
	{
		FBoolProperty* Property = FindFProperty<FBoolProperty>(Object->GetClass(), Name);
		return Property && Property->GetPropertyValue_InContainer(Object);
	}

	// The keys the editor publishes for the demo's scenes: a sub-level scene's are the persistent
	// level's, then the sub-level's.
	const std::vector<std::string> MainKeys{"Speed",         "Offset_x",      "Offset_y",      "Offset_z",     "Show",
	                                        "FrameMarker_r", "FrameMarker_g", "FrameMarker_b", "FrameMarker_a"};
	// Puts the sub-level's own keys behind the persistent level's. It reads MainKeys during static
	// initialisation, so MainKeys has to stay defined above the constants that call this. Each
	// call adds 6 keys to the 9, which gives the 15 parameters the log lines name.
	std::vector<std::string> MainKeysThen(std::vector<std::string> Own)
	{
		std::vector<std::string> Keys = MainKeys;
		Keys.insert(Keys.end(), Own.begin(), Own.end());
		return Keys;
	}
	const std::vector<std::string> ForestKeys =
	    MainKeysThen({"LeafColour_r", "LeafColour_g", "LeafColour_b", "LeafColour_a", "Season", "Trees"});
	const std::vector<std::string> DesertKeys =
	    MainKeysThen({"Heat", "SkyTint_r", "SkyTint_g", "SkyTint_b", "SkyTint_a", "Dunes"});
} // namespace

TEST(DemoProject, StartsWithTheSelectorItsSettingNames)
{
	const std::string EngineLog = ReadTextFile(TestEngineFolder() / "engine.log");
	EXPECT_NE(EngineLog.find("LogPivora: Using the 'streaming levels' scene selector"), std::string::npos) << EngineLog;
	EXPECT_NE(FPivoraModule::Get().m_sceneSelector.Get(), nullptr);
}

TEST(DemoProject, SchemaValidatesAndTheShowDrivesTheScenes)
{
	UWorld* World = GameWorld();
	ASSERT_NE(World, nullptr);
	ASSERT_EQ(ToUtf8(World->GetName()), "Main");
	ALevelScriptActor* Main = PersistentScriptActor(World);
	ASSERT_NE(Main, nullptr);

	// Compares the order as well as the names, so it ties the hand-written list to what the level
	// really exposes before the schema is built from it.
	EXPECT_EQ(ExposedKeys({Main}), MainKeys);
	// The order of the scenes here is their index in the frame data: 0 is Main, 1 is Forest and 2
	// is Desert in the switch below.
	FSchemaRecord Record({{"Main", MainKeys}, {"Forest", ForestKeys}, {"Desert", DesertKeys}},
	                     {"DesertCam", "ForestCam", "MainCam", "SideCam"});
	ASSERT_TRUE(FindStreamingLevel(World, TEXT("Forest"))->IsLevelLoaded()) << "loaded at start, hidden";
	const FTCHARToUTF8 ProjectPath(*FPaths::GetProjectFilePath());
	// Saved before LoadSchemas, so that the module loads this schema back and validates it against
	// the levels.
	ASSERT_EQ(PivoraLink::instance().saveSchema(ProjectPath.Get(), &Record.Get()), PvError::Success);

	// Starts before LoadSchemas, since the validation lines counted below are written during that
	// call.
	FLogCapture Log;
	FPivoraModule& Module = FPivoraModule::Get();
	Module.LoadSchemas(World);
	ASSERT_EQ(Module.m_World.Get(), World);
	FPivoraSceneSelector& Selector = *Module.m_sceneSelector;
	ASSERT_EQ(Selector.Schema().scenes.nScenes, 3u);
	// Nine keys: one for Speed, three for Offset, one for Show and four for FrameMarker.
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Log, "Validating schema for Main with 9 parameters"), 1u)
	    << Log.Dump();
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Log, "Validating schema for Desert with 15 parameters"), 1u)
	    << Log.Dump();
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Log, "Validating schema for Forest with 15 parameters"), 1u)
	    << Log.Dump();

	ULevelStreaming* Forest = FindStreamingLevel(World, TEXT("Forest"));
	ULevelStreaming* Desert = FindStreamingLevel(World, TEXT("Desert"));
	std::map<uint32, int> Checked;
	// A reference, so each pass of the loop sees what the module received for the current frame.
	const FPivoraSyncFrameData& Sync = Module.m_syncFrameData;
	// A bound against a show that never ends. The run is expected to stop earlier through
	// bReceiving, after 120 + 60 + 60 = 240 frames.
	for (int32 Frame = 0; Frame < 300; ++Frame)
	{
		// The frame begins by waiting for the show's next record and applying it before the world ticks.
		TickFrames(1);
		if (!Sync.bReceiving)
		{
			break;
		}
		const PvFrameInfo& Info = Sync.FrameInfo;

		const double Time = Info.tTracked;
		switch (Info.sceneIndex)
		{
		case 0:
			EXPECT_NEAR(Read<float>(Main, TEXT("Speed")), Time, 1e-3);
			EXPECT_EQ(Read<FVector>(Main, TEXT("Offset")).Z, 50.0f);
			// The track switches Show off from 1.0 up to, but not including, 1.5 seconds.
			EXPECT_EQ(ReadBool(Main, TEXT("Show")), Time < 1.0 || Time >= 1.5);
			EXPECT_FALSE(Desert->ShouldBeVisible());
			++Checked[0];
			break;
		case 1:
			EXPECT_TRUE(Forest->ShouldBeVisible());
			// Speed and Offset live in the persistent level, so they are read from Main although
			// the frame names the Forest scene.
			EXPECT_EQ(Read<float>(Main, TEXT("Speed")), 2.5f);
			EXPECT_EQ(Read<FVector>(Main, TEXT("Offset")).Z, 25.0f);
			EXPECT_EQ(Read<FColor>(Forest->GetLevelScriptActor(), TEXT("LeafColour")), FColor(51, 153, 25, 255));
			// The season steps from 2 to 3 within this scene, at 4.0 seconds of tracked time.
			EXPECT_EQ(Read<uint8>(Forest->GetLevelScriptActor(), TEXT("Season")), Time < 4.0 ? 2 : 3);
			EXPECT_EQ(Read<int32>(Forest->GetLevelScriptActor(), TEXT("Trees")), 320);
			EXPECT_FALSE(Desert->ShouldBeVisible());
			++Checked[1];
			break;
		case 2:
			EXPECT_EQ(Read<float>(Desert->GetLevelScriptActor(), TEXT("Heat")), 0.75f);
			EXPECT_EQ(Read<FLinearColor>(Desert->GetLevelScriptActor(), TEXT("SkyTint")),
			          FLinearColor(0.9f, 0.5f, 0.25f, 1.0f));
			EXPECT_EQ(Read<uint8>(Desert->GetLevelScriptActor(), TEXT("Dunes")), 64);
			EXPECT_EQ(Read<FVector>(Main, TEXT("Offset")).Y, 10.0f);
			EXPECT_TRUE(Desert->ShouldBeVisible());
			EXPECT_FALSE(Forest->ShouldBeVisible());
			++Checked[2];
			break;
		default:
			ADD_FAILURE() << "scene " << Info.sceneIndex;
		}
	}
	// The totals prove that each branch above really ran; a show that ended at once would
	// otherwise pass without a single check.
	EXPECT_EQ(Checked[0], 120);
	EXPECT_EQ(Checked[1], 60) << "the forest is loaded already: its first frame shows its values";
	EXPECT_EQ(Checked[2], 60);
	// Forest was loaded and hidden from the start, so entering its scene only has to show it.
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Log, "Loading level /Game/Maps/Forest"), 0u) << Log.Dump();
	for (const FCapturedLine& Line : Log.Lines("LogPivora"))
	{
		EXPECT_NE(Line.Verbosity, ELogVerbosity::Error) << Line.Text;
	}
	// Neither Exposure nor Caption is among the published keys, so both must still hold their own
	// values after the whole show.
	EXPECT_EQ(Read<float>(Main, TEXT("Exposure")), 1.0f) << "the inherited variable is not driven";
	EXPECT_EQ(Read<FString>(Main, TEXT("Caption")), FString(TEXT("Pivora demo")));
}
