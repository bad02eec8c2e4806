// The editor module's watch over the editor: a saved world or a deleted map asks for one schema generation, run at the
// start of the next frame however many asked, and the project settings page of the plugin.

#include "PivoraEditorModule.h"

#include "TestSupport/EngineText.h"
#include "SchemaSaveCounter.h"
#include "TestWorld.h"

#include "Editor.h"
#include "Engine/World.h"
#include "FileHelpers.h"
#include "ISettingsModule.h"
#include "Materials/MaterialParameterCollection.h"
#include "Modules/ModuleManager.h"
#include "PivoraSettings.h"
#include "PropertyEditorModule.h"

#include <gtest/gtest.h>

#include <functional>

using namespace PivoraTest;

namespace
{
	// Each test gets a fixture and a counter of its own, but Module() returns the one module the
	// editor has loaded, so its bSchemaDirty carries over from test to test.
	class EditorModuleTest : public ::testing::Test
	{
	protected:
		FPivoraEditorModule& Module()
		{
			return FModuleManager::GetModuleChecked<FPivoraEditorModule>(TEXT("PivoraEditor"));
		}

		FSchemaSaveCounter Saves;
	};

	TEST_F(EditorModuleTest, TwoSavesBeforeTheNextFrameGiveOneGeneration)
	{
		UWorld* World = GEditor->GetEditorWorld();
		ASSERT_TRUE(FEditorFileUtils::SaveMap(World));
		// Both saves set the same flag, which is a bool and not a count, so the two requests
		// collapse into one.
		ASSERT_TRUE(FEditorFileUtils::SaveMap(World));
		EXPECT_TRUE(Module().bSchemaDirty);
		EXPECT_EQ(Saves.Count(), 0) << "nothing before the next frame";
		TickFrames(1);
		EXPECT_EQ(Saves.Count(), 1);
		EXPECT_FALSE(Module().bSchemaDirty);
		// A second frame without a new save shows that the request was used up: the count stays at
		// 1.
		TickFrames(1);
		EXPECT_EQ(Saves.Count(), 1);
	}

	TEST_F(EditorModuleTest, OnlyASuccessfulSaveOrADeletedMapAsksForAGeneration)
	{
		const struct
		{
			const char* Name;
			std::function<void()> Event;
			int32 Generations;
		} Cases[] = {
		    {"failed save", [] { FEditorDelegates::PostSaveWorld.Broadcast(0, GEditor->GetEditorWorld(), false); }, 0},
		    {"saved", [] { FEditorDelegates::PostSaveWorld.Broadcast(0, GEditor->GetEditorWorld(), true); }, 1},
		    {"material collection deleted",
		     [] {
			     // The event carries the classes of the deleted assets; without UWorld among them
			     // nothing is requested.
			     FEditorDelegates::OnAssetsDeleted.Broadcast(
			         TArray<UClass*>{UMaterialParameterCollection::StaticClass()});
		     },
		     0},
		    {"map deleted",
		     []
		     {
			     // UWorld comes second on purpose: looking at the first class alone would miss the
			     // map.
			     FEditorDelegates::OnAssetsDeleted.Broadcast(
			         TArray<UClass*>{UMaterialParameterCollection::StaticClass(), UWorld::StaticClass()});
		     },
		     1},
		};
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// The count is reset and a frame is run for every row, so no row inherits a save or a
			// pending request from the one before.
			Saves.Reset();
			Case.Event();
			TickFrames(1);
			EXPECT_EQ(Saves.Count(), Case.Generations);
		}
	}

	TEST_F(EditorModuleTest, ThePluginsSettingsAreAProjectSettingsPage)
	{
		ISettingsModule* Settings = FModuleManager::GetModulePtr<ISettingsModule>(TEXT("Settings"));
		ASSERT_NE(Settings, nullptr);
		const ISettingsSectionPtr Section =
		    Settings->FindSection(TEXT("Project"), TEXT("Plugins"), TEXT("TolvanePivora"));
		ASSERT_TRUE(Section.IsValid());
		EXPECT_EQ(ToUtf8(Section->GetDisplayName().ToString()), "Tolvane Pivora");
		EXPECT_EQ(ToUtf8(Section->GetDescription().ToString()), "Project settings for Tolvane Pivora plugin");
		// The page must edit the class default object itself, the one GetMutableDefault hands to
		// code; edits to another object would not show there.
		EXPECT_EQ(Section->GetSettingsObject().Get(), GetMutableDefault<UPivoraSettings>());
	}

	// Last: a module object of the test's own, started and shut down, must leave nothing bound or registered.
	TEST_F(EditorModuleTest, AfterShutdownNothingIsGenerated)
	{
		FPropertyEditorModule& PropertyEditor =
		    FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
		const TCHAR* const Layouts[] = {TEXT("PivoraChannelVisibility"), TEXT("PivoraChannelDefinition"),
		                                TEXT("PivoraSettings")};
		// The layouts are checked before the shutdown too, so that their absence afterwards is
		// known to be its work.
		for (const TCHAR* Layout : Layouts)
		{
			EXPECT_TRUE(PropertyEditor.HasCustomClassLayout(Layout)) << ToUtf8(Layout);
		}

		// Own is a second module object beside the loaded one. Layouts are registered by class
		// name, so its shutdown also takes away those checked above, and a test run after this one
		// would miss them.
		FPivoraEditorModule Own;
		Own.StartupModule();
		Own.ShutdownModule();
		for (const TCHAR* Layout : Layouts)
		{
			EXPECT_FALSE(PropertyEditor.HasCustomClassLayout(Layout)) << ToUtf8(Layout);
		}
		// Set by hand as a probe: were Own still bound to the frame, the next one would generate
		// and clear the flag.
		Own.bSchemaDirty = true;
		FEditorDelegates::PostSaveWorld.Broadcast(0, GEditor->GetEditorWorld(), true);
		// The loaded module is still listening and the broadcast marks it dirty. Clearing its flag
		// leaves Own as the only module that could cause a save.
		Module().bSchemaDirty = false;
		TickFrames(1);
		EXPECT_EQ(Saves.Count(), 0);
		EXPECT_TRUE(Own.bSchemaDirty);
	}
} // namespace
