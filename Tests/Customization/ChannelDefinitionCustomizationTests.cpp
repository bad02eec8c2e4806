// The channel definition's show-flag check boxes on the fixture level's cameras CamA (overrides "fOG" on, Wireframe
// on, Fog off) and CamB (no overrides): the offered flags under their headings, the state over a selection of two,
// and clicks that write every selected component's overrides as one undo step.

#include "CustomizationTestSupport.h"
#include "PivoraChannelDefinition.h"

#include <string>
#include <utility>
#include <vector>

using namespace PivoraTest;

namespace
{
	// The tests work on components of a level that outlives each of them, so the override lists
	// are copied before a test and put back after it.
	class ChannelDefinitionCustomizationTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			CamA = EditedComponent<UPivoraChannelDefinition>(TEXT("CamA"));
			CamB = EditedComponent<UPivoraChannelDefinition>(TEXT("CamB"));
			ASSERT_NE(CamA, nullptr);
			ASSERT_NE(CamB, nullptr);
			SavedA = CamA->ShowFlagSettings;
			SavedB = CamB->ShowFlagSettings;
		}

		void TearDown() override
		{
			CamA->ShowFlagSettings = SavedA;
			CamB->ShowFlagSettings = SavedB;
			// The class default object is the archetype that the cameras fall back on, and one
			// test switches its Fog flag. Setting all flags back to the game set keeps that from
			// leaking into the next test.
			GetMutableDefault<UPivoraChannelDefinition>()->ShowFlags.Init(ESFIM_Game);
		}

		// The check box of the flag shown under that display name.
		static TSharedPtr<SCheckBox> FlagBox(SDetailsView& Panel, const FString& DisplayName)
		{
			// A missing row, a row without a value widget and a value without a check box all give
			// null, so callers assert on the result before they use it.
			const FDetailsPanelRow* Row = Panel.FindRow(DisplayName);
			return Row && Row->ValueWidget ? FWidgetTreeQuery::FindFirst<SCheckBox>(Row->ValueWidget.ToSharedRef())
			                               : nullptr;
		}

		// Keeps array order, letter case and duplicates, because the tests depend on all three:
		// the list may hold "fOG" and "Fog" side by side, and the first of them decides.
		static std::vector<std::pair<std::string, bool>> Overrides(const UPivoraChannelDefinition* Component)
		{
			std::vector<std::pair<std::string, bool>> Result;
			for (const FEngineShowFlagsSetting& Setting : Component->ShowFlagSettings)
			{
				Result.emplace_back(ToUtf8(Setting.ShowFlagName), Setting.Enabled);
			}
			return Result;
		}

		UPivoraChannelDefinition* CamA = nullptr;
		UPivoraChannelDefinition* CamB = nullptr;
		// Full copies of the lists, untouched by what a click does to the components.
		TArray<FEngineShowFlagsSetting> SavedA;
		TArray<FEngineShowFlagsSetting> SavedB;
	};

	// Walks the category's rows in the order shown and sorts them into headed groups and plain
	// properties, so both the order of the headings and the order of the flags below them are
	// checked.
	TEST_F(ChannelDefinitionCustomizationTest, OffersItsFlagsUnderTheEngineHeadingsSortedByDisplayName)
	{
		const TSharedRef<SDetailsView> Panel = OpenPanel({CamA});
		const FDetailsPanelCategory* Category = Panel->FindCategory(TEXT("SceneCapture"));
		ASSERT_NE(Category, nullptr);

		std::vector<std::pair<std::string, std::vector<std::string>>> Groups;
		std::vector<std::string> Properties;
		for (const FDetailsPanelRow& Row : Category->Rows)
		{
			if (Row.Kind == FDetailsPanelRow::EKind::Group)
			{
				// The groups have to sit in the advanced part and start collapsed, which keeps the
				// long list of flags out of the way until it is opened.
				EXPECT_TRUE(Row.bAdvanced) << ToUtf8(Row.Label);
				EXPECT_FALSE(Row.bExpanded) << ToUtf8(Row.Label);
				std::vector<std::string> Names;
				for (const FDetailsPanelRow& Child : Row.Children)
				{
					const TArray<FString> Texts = FWidgetTreeQuery::GetTexts(Child.NameWidget.ToSharedRef());
					// A name cell with no text or several becomes "?", which matches no expected
					// name; the test then fails on the comparison instead of indexing an empty
					// array.
					Names.push_back(Texts.Num() == 1 ? ToUtf8(Texts[0]) : "?");
					EXPECT_NE(FWidgetTreeQuery::FindFirst<SCheckBox>(Child.ValueWidget.ToSharedRef()), nullptr);
				}
				Groups.emplace_back(ToUtf8(Row.Label), Names);
			}
			else if (Row.Property)
			{
				// Uses the property's internal name, not its label, so a change of the display
				// text does not matter here.
				Properties.push_back(ToUtf8(Row.Property->GetPropertyName().ToString()));
			}
		}

		// Sorting applies within a heading only: the headings themselves keep an order of their
		// own, with General before Advanced. Wireframe is absent although CamA overrides it, and
		// the click test relies on that.
		const std::vector<std::pair<std::string, std::vector<std::string>>> Expected = {
		    {"General Show Flags",
		     {"Anti-aliasing", "Atmosphere", "BSP", "Decals", "Fog", "Landscape", "Particle Sprites", "Skeletal Meshes",
		      "Static Meshes", "Translucency"}},
		    {"Advanced Show Flags",
		     {"DeferredLighting", "Foliage", "Grass", "Instanced Static Meshes", "Paper 2D Sprites", "Render (3D) Text",
		      "Temporal AA (instead FXAA)"}},
		    {"Post Processing Show Flags", {"Bloom", "Eye Adaptation", "Motion Blur", "Tone Curve"}},
		    {"Light Types Show Flags", {"Sky Lighting"}},
		    {"Lighting Components Show Flags", {"Ambient Occlusion", "Dynamic Shadows"}},
		    {"Lighting Features Show Flags",
		     {"Ambient Cubemap", "Distance Field Ambient Occlusion", "Light Functions", "Light Shafts",
		      "Reflection Environment", "Screen Space Reflections", "Textured Light Profiles (IES Texture)",
		      "Volumetric Fog"}},
		    {"Hidden Show Flags", {"Game", "Lighting", "Post-processing"}},
		};
		EXPECT_EQ(Groups, Expected) << ToUtf8(Panel->Print());
		EXPECT_EQ(Properties, std::vector<std::string>{"DefaultVisibility"})
		    << "the raw override list is replaced by the boxes; the category's other properties stay";
	}

	// Each case sets the archetype's Fog, opens a panel and reads one box. With the archetype off,
	// CamA still counts as on through its own override while CamB follows the archetype to off, so
	// the pair is undetermined and CamB alone is unchecked.
	TEST_F(ChannelDefinitionCustomizationTest, ABoxShowsTheSelectionsCommonValueOrUndetermined)
	{
		// CamA's first Fog override (in other letter case) is on; CamB has none and follows its archetype.
		const struct
		{
			const char* Name;
			// Goes into the class default object, so it affects only components without a Fog
			// override of their own. The Bloom case does not depend on it.
			bool bArchetypeFog;
			TArray<UObject*> Selection;
			// The display name under which the panel lists the flag.
			const TCHAR* Flag;
			ECheckBoxState Expected;
		} Cases[] = {
		    {"override agrees with the archetype", true, {CamA, CamB}, TEXT("Fog"), ECheckBoxState::Checked},
		    {"override differs from the archetype", false, {CamA, CamB}, TEXT("Fog"), ECheckBoxState::Undetermined},
		    {"archetype alone", false, {CamB}, TEXT("Fog"), ECheckBoxState::Unchecked},
		    {"no overrides, archetype on", true, {CamA, CamB}, TEXT("Bloom"), ECheckBoxState::Checked},
		};
		for (const auto& Case : Cases)
		{
			// Names the case in every failure message; the assertion inside the loop would
			// otherwise not tell which case ended the test.
			SCOPED_TRACE(Case.Name);
			GetMutableDefault<UPivoraChannelDefinition>()->ShowFlags.SetFog(Case.bArchetypeFog);
			// A new panel for each case, opened after the archetype is set, so no state carries
			// over from the case before.
			const TSharedRef<SDetailsView> Panel = OpenPanel(Case.Selection);
			const TSharedPtr<SCheckBox> Box = FlagBox(*Panel, Case.Flag);
			ASSERT_TRUE(Box.IsValid());
			EXPECT_EQ(Box->GetCheckedState(), Case.Expected) << ToUtf8(Panel->Print());
		}
	}

	// Clicks twice, off and on again, then undoes twice. Both cameras start out as on, CamA
	// through its first override and CamB through the archetype, so the first click has one clear
	// direction.
	TEST_F(ChannelDefinitionCustomizationTest, ClicksWriteOnlyOverridesThatDifferFromTheArchetypeAndUndoAsOneStep)
	{
		const TSharedRef<SDetailsView> Panel = OpenPanel({CamA, CamB});
		const TSharedPtr<SCheckBox> Fog = FlagBox(*Panel, TEXT("Fog"));
		ASSERT_TRUE(Fog.IsValid());
		ASSERT_EQ(Fog->GetCheckedState(), ECheckBoxState::Checked);
		// Taken before the first click: "fOG" on, Wireframe on, Fog off, the state the second undo
		// has to restore exactly.
		const auto OriginalA = Overrides(CamA);

		// Off differs from the archetype's on: CamA's first Fog entry changes, CamB gets one.
		ASSERT_TRUE(FWidgetTreeQuery::Click(*Fog));
		// The box was not rebuilt after the click, so it has to read its state from the components
		// each time it is asked.
		EXPECT_EQ(Fog->GetCheckedState(), ECheckBoxState::Unchecked);
		// The entry keeps its spelling "fOG"; it is changed in place and no new one is added. The
		// last entry was off already.
		EXPECT_EQ(Overrides(CamA),
		          (std::vector<std::pair<std::string, bool>>{{"fOG", false}, {"Wireframe", true}, {"Fog", false}}));
		// CamB had nothing to change, so a new entry is added, under the flag's own spelling.
		EXPECT_EQ(Overrides(CamB), (std::vector<std::pair<std::string, bool>>{{"Fog", false}}));
		EXPECT_EQ(LastUndoTitle(), "Change show flag of channel definition");

		// On is the archetype's value: every Fog entry goes, whatever its letter case; Wireframe is not offered and
		// stays.
		ASSERT_TRUE(FWidgetTreeQuery::Click(*Fog));
		EXPECT_EQ(Fog->GetCheckedState(), ECheckBoxState::Checked);
		// Removing only the first entry would leave the trailing "Fog" off in charge, and the box
		// would still read as unchecked.
		EXPECT_EQ(Overrides(CamA), (std::vector<std::pair<std::string, bool>>{{"Wireframe", true}}));
		EXPECT_TRUE(Overrides(CamB).empty());

		// One undo brings back the entries of both cameras, which shows that a click is a single
		// transaction over the whole selection.
		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_EQ(Overrides(CamA),
		          (std::vector<std::pair<std::string, bool>>{{"fOG", false}, {"Wireframe", true}, {"Fog", false}}));
		EXPECT_EQ(Overrides(CamB), (std::vector<std::pair<std::string, bool>>{{"Fog", false}}));
		// The second undo reverts the first click: CamA's first entry is on again and CamB's added
		// entry is gone.
		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_EQ(Overrides(CamA), OriginalA);
		EXPECT_TRUE(Overrides(CamB).empty());
	}
} // namespace
