// The scene-selection combo of the plugin's project settings page: its options from the enum, the option shown for
// the configured value (Maps in the fixture project) and for one no enumerator has, and a pick that sets the value as
// one undo step and saves a new schema at once (counted through the steered library double).

#include "CustomizationTestSupport.h"
#include "PivoraSettings.h"
#include "PivoraSettingsCustomization.h"
#include "SchemaSaveCounter.h"

#include "ISettingsModule.h"
#include "SettingsDetailsView.h"

using namespace PivoraTest;

namespace
{
	// The settings live in the class default object, which all tests share, so the selector is
	// saved before each test and written back directly afterwards, without an undo step.
	class SettingsCustomizationTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Settings = GetMutableDefault<UPivoraSettings>();
			Saved = Settings->SceneSelector;
		}

		void TearDown() override { Settings->SceneSelector = Saved; }

		// The project settings page of the plugin, as the settings editor shows it.
		static TSharedRef<SDetailsView> OpenSettingsPage()
		{
			ISettingsModule& Module = FModuleManager::GetModuleChecked<ISettingsModule>(TEXT("Settings"));
			const ISettingsSectionPtr Section =
			    Module.FindSection(TEXT("Project"), TEXT("Plugins"), TEXT("TolvanePivora"));
			// Non-fatal because the function returns a value; gtest's fatal checks need a void
			// function.
			EXPECT_TRUE(Section.IsValid());
			return MakeSettingsDetailsView(Section.ToSharedRef());
		}

		static TSharedPtr<SSceneSelectionCombo> Combo(SDetailsView& Page)
		{
			// Searches by the label of the customised row. The result is null when the row, its
			// value widget or the combo is missing, so callers assert on it first.
			const FDetailsPanelRow* Row = Page.FindRow(TEXT("Scene Selection"));
			return Row && Row->ValueWidget
			           ? FWidgetTreeQuery::FindFirst<SSceneSelectionCombo>(Row->ValueWidget.ToSharedRef())
			           : nullptr;
		}

		// The combo box inside the customised widget, needed to pick an option or clear the
		// selection as a user would.
		static TSharedPtr<SComboBox<SSceneSelectionCombo::FItemPtr>> ComboBox(SSceneSelectionCombo& Combo)
		{
			return FWidgetTreeQuery::FindFirst<SComboBox<SSceneSelectionCombo::FItemPtr>>(Combo.AsShared());
		}

		static std::string Label(SSceneSelectionCombo& Combo) { return ToUtf8(Combo.GetCurrentLabel().ToString()); }

		// gtest creates a new fixture object for each test, so every test has a counter of its
		// own.
		FSchemaSaveCounter Saves;
		UPivoraSettings* Settings = nullptr;
		EPivoraSceneSelector Saved = EPivoraSceneSelector::None;
	};

	// The first assertion guards the starting point: the later expectation of "Maps" means
	// something only if the configuration was really read.
	TEST_F(SettingsCustomizationTest, OffersTheEnumeratorsAndShowsTheConfiguredOne)
	{
		ASSERT_EQ(Settings->SceneSelector, EPivoraSceneSelector::Maps) << "from the fixture project's configuration";
		const TSharedRef<SDetailsView> Page = OpenSettingsPage();
		const TSharedPtr<SSceneSelectionCombo> Selection = Combo(*Page);
		ASSERT_TRUE(Selection.IsValid()) << ToUtf8(Page->Print());
		EXPECT_EQ(Page->FindRow(TEXT("Scene Selector")), nullptr) << "the plain enum field is replaced";
		EXPECT_EQ(TextKeyOf(Page->FindRow(TEXT("Scene Selection"))->NameWidget.ToSharedRef(), TEXT("Scene Selection")),
		          "PivoraEditor/Scene Selection");

		// Name and value are compared together, so an option that shows the right name but would
		// store the wrong number is caught.
		std::vector<std::pair<std::string, int32>> Options;
		for (const SSceneSelectionCombo::FItemPtr& Item : Selection->GetOptions())
		{
			Options.emplace_back(ToUtf8(Item->Name), Item->Value);
		}
		EXPECT_EQ(Options,
		          (std::vector<std::pair<std::string, int32>>{{"None", 0}, {"StreamingLevels", 1}, {"Maps", 2}}))
		    << "enumerator names, without the hidden maximum";
		EXPECT_EQ(Label(*Selection), "Maps");
		// The label above comes from the widget's own method; this checks that the text is also
		// really on display.
		EXPECT_NE(FWidgetTreeQuery::FindTextBlock(Selection.ToSharedRef(), TEXT("Maps")), nullptr);
	}

	TEST_F(SettingsCustomizationTest, AValueNoEnumeratorHasShowsTheFirstOption)
	{
		// The enumerators run from 0 to 2, so 7 matches no option. It is set before the page
		// opens, and the combo must fall back to option 0.
		Settings->SceneSelector = EPivoraSceneSelector(7);
		const TSharedRef<SDetailsView> Page = OpenSettingsPage();
		const TSharedPtr<SSceneSelectionCombo> Selection = Combo(*Page);
		ASSERT_TRUE(Selection.IsValid());
		EXPECT_EQ(Label(*Selection), "None") << "not \"<<Invalid option>>\"";
		EXPECT_EQ(Selection->GetCurrentItem(), Selection->GetOptions()[0]);
	}

	// Picks by the visible text, then checks the value, the label, the save and the undo title in
	// turn.
	TEST_F(SettingsCustomizationTest, PickingAnOptionSetsItAsOneUndoStepAndRegeneratesTheSchemaAtOnce)
	{
		const TSharedRef<SDetailsView> Page = OpenSettingsPage();
		const TSharedPtr<SSceneSelectionCombo> Selection = Combo(*Page);
		ASSERT_TRUE(Selection.IsValid());
		const TSharedPtr<SComboBox<SSceneSelectionCombo::FItemPtr>> Box = ComboBox(*Selection);
		ASSERT_TRUE(Box.IsValid());

		ASSERT_TRUE(FWidgetTreeQuery::PickOption(*Box, TEXT("StreamingLevels")));
		EXPECT_EQ(Settings->SceneSelector, EPivoraSceneSelector::StreamingLevels);
		EXPECT_EQ(Label(*Selection), "StreamingLevels");
		// No engine frame runs between the pick and this check, so a save put off to the next tick
		// would still count 0.
		EXPECT_EQ(Saves.Count(), 1) << "the schema is saved without waiting for a frame";
		EXPECT_EQ(LastUndoTitle(), "Change scene selection");

		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_EQ(Settings->SceneSelector, EPivoraSceneSelector::Maps);
	}

	// A combo box can report a selection change that carries no item. The handler must ignore it,
	// or it would read a null item or overwrite the setting.
	TEST_F(SettingsCustomizationTest, ASelectionChangeWithoutAnItemChangesNothing)
	{
		const TSharedRef<SDetailsView> Page = OpenSettingsPage();
		const TSharedPtr<SSceneSelectionCombo> Selection = Combo(*Page);
		ASSERT_TRUE(Selection.IsValid());
		// The number of steps is compared, not the last title, because a stray step with the same
		// title as an earlier one would go unnoticed. It is read after the page opened, so only
		// the clearing counts.
		const int32 UndoSteps = GEditor->Trans->GetQueueLength();

		ComboBox(*Selection)->ClearSelection();
		EXPECT_EQ(Settings->SceneSelector, EPivoraSceneSelector::Maps);
		// The label follows the setting and not the combo box's selection, which is now empty.
		EXPECT_EQ(Label(*Selection), "Maps");
		EXPECT_EQ(Saves.Count(), 0);
		EXPECT_EQ(GEditor->Trans->GetQueueLength(), UndoSteps);
	}
} // namespace
