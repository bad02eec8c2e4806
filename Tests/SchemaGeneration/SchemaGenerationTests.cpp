// The schema the editor publishes from the project's levels: the level caches it writes, the scenes each
// scene-selection setting makes of them, the channels of every level, and stale caches left out and deleted.

#include "PivoraEditorModule.h"

#include "LibraryDoubleSteering.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempProject.h"
#include "TestWorld.h"

#include "Editor.h"
#include "Modules/ModuleManager.h"
#include "PivoraSettings.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	// Holds copies of the texts, since the tests read them after the save call has returned and
	// the record's pointers may no longer be valid.
	struct FSavedScene
	{
		std::string Name;
		std::vector<std::string> Keys;
	};

	struct FSavedSchema
	{
		std::string ProjectPath;
		std::vector<std::string> Channels;
		std::vector<FSavedScene> Scenes;
	};

	// A global, because the save handler is a plain function pointer and cannot carry the test
	// object. Empty means that no schema was captured, which differs from a captured schema
	// without scenes.
	std::optional<FSavedSchema> GSaved;

	// Copies the schema while the call lasts. A further save replaces the earlier capture instead
	// of adding to it.
	PvError CaptureSchema(const char* ProjectPath, const PvSchema* Schema)
	{
		FSavedSchema Saved;
		Saved.ProjectPath = ProjectPath;
		for (uint32 Index = 0; Index < Schema->nChannels; ++Index)
		{
			Saved.Channels.push_back(Schema->channels[Index]);
		}
		for (uint32 Index = 0; Index < Schema->scenes.nScenes; ++Index)
		{
			const PvScene& Scene = Schema->scenes.scenes[Index];
			FSavedScene& SavedScene = Saved.Scenes.emplace_back();
			SavedScene.Name = Scene.name;
			for (uint32 Parameter = 0; Parameter < Scene.nParameters; ++Parameter)
			{
				SavedScene.Keys.push_back(Scene.parameters[Parameter].key);
			}
		}
		GSaved = Saved;
		return PvError::Success;
	}

	// Leaves GSaved alone, so after a refused save Generate has no schema of that run to return.
	PvError RefuseSchema(const char*, const PvSchema*)
	{
		return PvError(3);
	}

	// Keys are compared in order, so a parent's parameters placed after a level's own would count
	// as a difference.
	bool operator==(const FSavedScene& A, const FSavedScene& B)
	{
		return A.Name == B.Name && A.Keys == B.Keys;
	}

	// gtest finds this by argument-dependent lookup, so it must stay in the namespace of
	// FSavedScene. Lobby prints as "Lobby { Brightness }".
	void PrintTo(const FSavedScene& Scene, std::ostream* Stream)
	{
		*Stream << Scene.Name << " {";
		for (const std::string& Key : Scene.Keys)
		{
			*Stream << " " << Key;
		}
		*Stream << " }";
	}

	class SchemaGenerationTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			GSaved.reset();
			Settings = GetMutableDefault<UPivoraSettings>();
			// The settings are the class default object, shared by the whole process; the selector
			// is kept here and put back in TearDown so that later tests do not inherit it.
			Selector = Settings->SceneSelector;
		}
		void TearDown() override { Settings->SceneSelector = Selector; }

		std::optional<FSavedSchema> Generate(EPivoraSceneSelector SceneSelector,
		                                     PvFunction::SaveSchema* Save = &CaptureSchema)
		{
			Settings->SceneSelector = SceneSelector;
			FPivoraSteerHandlers Handlers;
			Handlers.SaveSchema = Save;
			// Must be a named object: a temporary would be destroyed at the end of this statement,
			// before the generation runs.
			const FScopedSteer Steer(InstalledLibrary(), Handlers);
			FModuleManager::GetModuleChecked<FPivoraEditorModule>(TEXT("PivoraEditor")).GenerateAssetMetadata();
			// Only SetUp empties GSaved, so a second call in the same test whose save is refused
			// would return the schema of the first.
			return GSaved;
		}

		std::filesystem::path CacheFile(const std::string& Level) const
		{
			// The cache path mirrors the level's package path: /Game/Maps/Lobby is cached as
			// Content/Cache/Game/Maps/Lobby.uasset in the plugin folder.
			return TestEngineProject().PluginDir() / "Content" / "Cache" / "Game" / "Maps" / (Level + ".uasset");
		}

		UPivoraSettings* Settings = nullptr;
		EPivoraSceneSelector Selector = EPivoraSceneSelector::None;
		FLogCapture Log;
	};

	const FSavedScene Lobby = {"Lobby", {"Brightness"}};

	TEST_F(SchemaGenerationTest, StreamingLevelsMakeTheDefaultMapSceneZeroAndEverySubLevelAfterIt)
	{
		const std::optional<FSavedSchema> Saved = Generate(EPivoraSceneSelector::StreamingLevels);
		ASSERT_TRUE(Saved.has_value()) << Log.Dump();
		EXPECT_EQ(Saved->ProjectPath, TestEngineProject().ProjectFile().string());
		// Scene order is part of the check, with the default map at index 0. Each sub-level lists
		// Lobby's Brightness before its own parameter.
		EXPECT_EQ(Saved->Scenes,
		          (std::vector<FSavedScene>{
		              Lobby, {"Forest", {"Brightness", "Density"}}, {"Desert", {"Brightness", "Heat"}}}));
		// Cam and cam are two channels; Cam of two levels is one; a name's non-ASCII letter is one '?' per byte.
		EXPECT_EQ(Saved->Channels, (std::vector<std::string>{"??berblick", "Cam", "cam"}));
		// Exposed is no scene under this setting, yet its cache is written like the others.
		for (const char* Level : {"Lobby", "Forest", "Desert", "Exposed"})
		{
			EXPECT_TRUE(std::filesystem::exists(CacheFile(Level))) << Level;
		}
		EXPECT_EQ(Log.Count("LogPivoraEditor", ELogVerbosity::Log, "Generated schema for scene: Forest"), 1u);
	}

	TEST_F(SchemaGenerationTest, NoneMakesTheDefaultMapTheOnlyScene)
	{
		const std::optional<FSavedSchema> Saved = Generate(EPivoraSceneSelector::None);
		ASSERT_TRUE(Saved.has_value()) << Log.Dump();
		EXPECT_EQ(Saved->Scenes, std::vector<FSavedScene>{Lobby});
	}

	TEST_F(SchemaGenerationTest, MapsMakeEveryLevelAScene_ASubLevelStartingWithItsParentsParameters)
	{
		const std::optional<FSavedSchema> Saved = Generate(EPivoraSceneSelector::Maps);
		ASSERT_TRUE(Saved.has_value()) << Log.Dump();
		std::vector<FSavedScene> Scenes = Saved->Scenes;
		// Sorted by name so that the check does not depend on the order in which levels are
		// visited; the indexes below are alphabetical.
		std::sort(Scenes.begin(), Scenes.end(),
		          [](const FSavedScene& A, const FSavedScene& B) { return A.Name < B.Name; });
		ASSERT_EQ(Scenes.size(), 4u);
		EXPECT_EQ(Scenes[0], (FSavedScene{"Desert", {"Brightness", "Heat"}}));
		// Only the name is checked here; the entries of this level have tests of their own.
		EXPECT_EQ(Scenes[1].Name, "Exposed");
		EXPECT_EQ(Scenes[2], (FSavedScene{"Forest", {"Brightness", "Density"}}));
		EXPECT_EQ(Scenes[3], Lobby);
	}

	TEST_F(SchemaGenerationTest, AnotherSettingValueMakesNoScenes)
	{
		// A value other than the three settings used above. The schema is still saved with all
		// three channels, so the channels do not depend on the scene selection.
		const std::optional<FSavedSchema> Saved = Generate(EPivoraSceneSelector(7));
		ASSERT_TRUE(Saved.has_value()) << Log.Dump();
		EXPECT_TRUE(Saved->Scenes.empty());
		EXPECT_EQ(Saved->Channels.size(), 3u);
	}

	TEST_F(SchemaGenerationTest, AFailedSaveIsLoggedAndTheCachesStayUpdated)
	{
		// Removed first, because an earlier test may have written it; its presence at the end then
		// proves that this run did, although the save was refused.
		std::filesystem::remove(CacheFile("Forest"));
		Generate(EPivoraSceneSelector::StreamingLevels, &RefuseSchema);
		EXPECT_EQ(Log.Count("LogPivoraEditor", ELogVerbosity::Error, "Failed to save schema"), 1u);
		EXPECT_TRUE(std::filesystem::exists(CacheFile("Forest")));
	}

	TEST_F(SchemaGenerationTest, ACacheWhoseLevelIsGoneIsLeftOutAndDeletedAfterTheSave)
	{
		// A cache of a level that was deleted since: its level path names no package.
		UPackage* Package = CreatePackage(TEXT("/tolvaneuepivora/Cache/Game/Maps/Gone"));
		UPivoraChannelCacheAsset* Gone =
		    NewObject<UPivoraChannelCacheAsset>(Package, TEXT("Gone"), RF_Public | RF_Standalone);
		// The channel name occurs in no fixture level, so finding it in the schema can only mean
		// that this cache was used.
		Gone->Level = FSoftObjectPath(TEXT("/Game/Maps/Gone"));
		Gone->Channels.Add(TEXT("GoneCam"));
		ASSERT_TRUE(
		    UPackage::SavePackage(Package, Gone, RF_Public | RF_Standalone, *FromUtf8(CacheFile("Gone").string())));
		// Without this check the final one would also pass if the file had never been written.
		ASSERT_TRUE(std::filesystem::exists(CacheFile("Gone")));

		// Maps turns every level into a scene, so a stale cache that was not left out would show
		// up as one.
		const std::optional<FSavedSchema> Saved = Generate(EPivoraSceneSelector::Maps);
		ASSERT_TRUE(Saved.has_value()) << Log.Dump();
		for (const FSavedScene& Scene : Saved->Scenes)
		{
			EXPECT_NE(Scene.Name, "Gone");
		}
		EXPECT_EQ(std::count(Saved->Channels.begin(), Saved->Channels.end(), "GoneCam"), 0);
		EXPECT_FALSE(std::filesystem::exists(CacheFile("Gone")));
	}
} // namespace
