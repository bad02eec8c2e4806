// The channel visibility table on the fixture level: cameras CamA (channel, default visible), Plain (no channel) and
// CamB (channel, default hidden), a channel definition on NotACamera, and the visibility components of Prop (entries
// for CamA and for a camera of a level that is not loaded), Twin (no entries) and Doubled (two entries for CamB that
// disagree).

#include "CustomizationTestSupport.h"
#include "PivoraChannelDefinition.h"
#include "PivoraChannelVisibility.h"
#include "PivoraChannelVisibilityCustomization.h"

#include "Camera/CameraActor.h"
#include "Styling/SlateBrush.h"
#include "UObject/UObjectGlobals.h"

#include <string>
#include <utility>
#include <vector>

using namespace PivoraTest;

namespace
{
	// Prop and Twin belong to the shared level. Their entries are restored after each test, even
	// one that clicks nothing, because merely opening a panel can prune entries.
	class ChannelVisibilityCustomizationTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Prop = EditedComponent<UPivoraChannelVisibility>(TEXT("Prop"));
			Twin = EditedComponent<UPivoraChannelVisibility>(TEXT("Twin"));
			ASSERT_NE(Prop, nullptr);
			ASSERT_NE(Twin, nullptr);
			SavedProp = Prop->Entries;
			SavedTwin = Twin->Entries;
		}

		void TearDown() override
		{
			Prop->Entries = SavedProp;
			Twin->Entries = SavedTwin;
		}

		// The table's value column: the camera column, then the check-box column in its border.
		static TSharedRef<SWidget> Table(SDetailsView& Panel)
		{
			const FDetailsPanelRow* Row = Panel.FindRow(TEXT("Visibility"));
			// A non-fatal check, since gtest's fatal ones work only in functions returning void.
			// The null widget returned on failure holds no rows or boxes, so the callers stop at
			// their own count assertions.
			EXPECT_NE(Row, nullptr) << ToUtf8(Panel.Print());
			return Row ? Row->ValueWidget.ToSharedRef() : SNullWidget::NullWidget;
		}

		// Camera name and entry visibility, in order.
		static std::vector<std::pair<std::string, bool>> Entries(const UPivoraChannelVisibility* Component)
		{
			std::vector<std::pair<std::string, bool>> Result;
			for (const FChannelVisibilityEntry& Entry : Component->Entries)
			{
				// The path is read from the soft reference without resolving it, so an entry can
				// be listed even when its camera is not loaded. CamA reads as
				// "PersistentLevel.CamA".
				Result.emplace_back(ToUtf8(Entry.Camera.ToSoftObjectPath().GetSubPathString()), Entry.Visible);
			}
			return Result;
		}

		static std::string IconOf(const SVisibilityCombo& Row)
		{
			// The brush's resource name identifies the icon without anything being drawn.
			return ToUtf8(Row.GetIconBrush()->GetResourceName().ToString());
		}

		UPivoraChannelVisibility* Prop = nullptr;
		UPivoraChannelVisibility* Twin = nullptr;
		// Copied before a panel is opened, so it still holds the entry for the camera that is not
		// loaded.
		TArray<FChannelVisibilityEntry> SavedProp;
		TArray<FChannelVisibilityEntry> SavedTwin;
	};

	// Opens the table on two components that disagree about CamA and checks the pruning, the texts
	// and the state of each row. Plain, a camera without a channel, and NotACamera, a channel
	// without a camera, must not be listed.
	TEST_F(ChannelVisibilityCustomizationTest, ListsTheChannelCamerasAndDropsEntriesOfVanishedCameras)
	{
		const TSharedRef<SDetailsView> Panel = OpenPanel({Prop, Twin});
		const TSharedRef<SWidget> Value = Table(*Panel);

		EXPECT_EQ(Entries(Prop), (std::vector<std::pair<std::string, bool>>{{"PersistentLevel.CamA", true}}))
		    << "the entry whose camera is not loaded is pruned when the panel opens";
		// Looks for a word from the title of the table's own steps instead of expecting an empty
		// buffer, as other steps may already be in it.
		EXPECT_EQ(LastUndoTitle().find("visibility"), std::string::npos) << "pruning is no undo step";

		const TArray<FString> Texts = FWidgetTreeQuery::GetTexts(Value);
		// The texts come column by column: the camera header with both names, then the headers of
		// the check boxes.
		EXPECT_EQ(Texts, (TArray<FString>{TEXT("Camera"), TEXT("CamA"), TEXT("CamB"), TEXT("Force\nVisible"),
		                                  TEXT("Force\nHidden")}))
		    << ToUtf8(Panel->Print());
		EXPECT_EQ(Panel->FindRow(TEXT("Entries")), nullptr);
		// The text's key is the English text itself, line break included for the two box headers,
		// so rewording a label also changes its key.
		EXPECT_EQ(TextKeyOf(Panel->FindRow(TEXT("Visibility"))->NameWidget.ToSharedRef(), TEXT("Visibility")),
		          "PivoraEditor/Visibility");
		for (const TCHAR* Header : {TEXT("Camera"), TEXT("Force\nVisible"), TEXT("Force\nHidden")})
		{
			EXPECT_EQ(TextKeyOf(Value, Header), "PivoraEditor/" + ToUtf8(Header));
		}

		const TArray<TSharedRef<SVisibilityCombo>> Rows = FWidgetTreeQuery::FindAll<SVisibilityCombo>(Value);
		// Each camera has two boxes, force visible and then force hidden. Row r owns boxes 2r and
		// 2r + 1, so CamB in row 1 has boxes 2 and 3.
		const TArray<TSharedRef<SCheckBox>> Boxes = FWidgetTreeQuery::FindAll<SCheckBox>(Value);
		ASSERT_EQ(Rows.Num(), 2);
		ASSERT_EQ(Boxes.Num(), 4);

		// CamA: Prop forces it visible and Twin has no entry, so both boxes are undetermined and the icon follows
		// CamA's default visibility. CamB: no entries, default hidden.
		EXPECT_EQ(Rows[0]->GetState(), SVisibilityCombo::StateMixed);
		EXPECT_EQ(Boxes[0]->GetCheckedState(), ECheckBoxState::Undetermined);
		EXPECT_EQ(Boxes[1]->GetCheckedState(), ECheckBoxState::Undetermined);
		EXPECT_EQ(IconOf(*Rows[0]), "Level.VisibleIcon16x");
		// Unlike CamA's mixed state, neither component has an entry here, so both boxes are
		// plainly unchecked.
		EXPECT_EQ(Rows[1]->GetState(), SVisibilityCombo::StateNoOverride);
		EXPECT_EQ(Boxes[2]->GetCheckedState(), ECheckBoxState::Unchecked);
		EXPECT_EQ(Boxes[3]->GetCheckedState(), ECheckBoxState::Unchecked);
		EXPECT_EQ(IconOf(*Rows[1]), "Level.NotVisibleIcon16x");
	}

	// Three clicks make three undo steps: force visible, force hidden, release. The undos at the
	// end walk back through them in reverse.
	TEST_F(ChannelVisibilityCustomizationTest, ForcingAndReleasingACameraWritesEverySelectedComponentAsOneUndoStep)
	{
		const TSharedRef<SDetailsView> Panel = OpenPanel({Prop, Twin});
		const TSharedRef<SWidget> Value = Table(*Panel);
		const TArray<TSharedRef<SVisibilityCombo>> Rows = FWidgetTreeQuery::FindAll<SVisibilityCombo>(Value);
		const TArray<TSharedRef<SCheckBox>> Boxes = FWidgetTreeQuery::FindAll<SCheckBox>(Value);
		ASSERT_EQ(Boxes.Num(), 4);
		const TSharedRef<SCheckBox> ForceVisible = Boxes[0];
		const TSharedRef<SCheckBox> ForceHidden = Boxes[1];
		// Recorded after the panel opened, because pruning is not undoable: undo leads back to
		// this list and not to the one saved in SetUp.
		const auto Pruned = Entries(Prop);
		const std::vector<std::pair<std::string, bool>> HiddenA = {{"PersistentLevel.CamA", false}};

		ASSERT_TRUE(FWidgetTreeQuery::Click(*ForceVisible));
		EXPECT_EQ(ForceVisible->GetCheckedState(), ECheckBoxState::Checked);
		// Switches straight from visible to hidden with no release in between. The existing entry
		// must be turned over, not joined by a second one, which is why a single entry is expected
		// below.
		ASSERT_TRUE(FWidgetTreeQuery::Click(*ForceHidden));
		EXPECT_EQ(ForceHidden->GetCheckedState(), ECheckBoxState::Checked);
		EXPECT_EQ(ForceVisible->GetCheckedState(), ECheckBoxState::Unchecked) << "the boxes exclude each other";
		EXPECT_EQ(Entries(Prop), HiddenA);
		// Twin started without entries and got its own, the same as Prop's.
		EXPECT_EQ(Entries(Twin), HiddenA);
		EXPECT_EQ(IconOf(*Rows[0]), "Level.NotVisibleIcon16x");
		EXPECT_EQ(LastUndoTitle(), "Change visibility of object on channel CamA");

		// Clicking the checked box releases the camera. The entries are removed instead of being
		// set to CamA's default, so the icon turns back to visible.
		ASSERT_TRUE(FWidgetTreeQuery::Click(*ForceHidden));
		EXPECT_EQ(ForceHidden->GetCheckedState(), ECheckBoxState::Unchecked);
		EXPECT_TRUE(Entries(Prop).empty());
		EXPECT_TRUE(Entries(Twin).empty());
		EXPECT_EQ(IconOf(*Rows[0]), "Level.VisibleIcon16x") << "without overrides the icon follows the default";

		// Undoes the release, in both components at once.
		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_EQ(Entries(Prop), HiddenA);
		EXPECT_EQ(Entries(Twin), HiddenA);
		ASSERT_TRUE(GEditor->UndoTransaction());
		// This and the undo before it take back force hidden and force visible, so Prop is at its
		// pruned list and Twin is empty again.
		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_EQ(Entries(Prop), Pruned);
		EXPECT_TRUE(Entries(Twin).empty());
	}

	// Doubled has two entries for CamB that disagree, the first one hiding. If a release removed
	// only that one, the second would take over and force CamB visible.
	TEST_F(ChannelVisibilityCustomizationTest, ReleasingACameraDropsEveryEntryOfItEvenDuplicatesThatDisagree)
	{
		UPivoraChannelVisibility* Doubled = EditedComponent<UPivoraChannelVisibility>(TEXT("Doubled"));
		ASSERT_NE(Doubled, nullptr);
		// TearDown restores only Prop and Twin, so the undo at the end is what puts Doubled back,
		// and this copy proves that it did.
		const TArray<FChannelVisibilityEntry> Saved = Doubled->Entries;
		{
			// The scope lets go of the first panel before the second is opened, so the second
			// builds its table from the component's current entries.
			const TSharedRef<SDetailsView> Panel = OpenPanel({Doubled});
			const TArray<TSharedRef<SCheckBox>> Boxes = FWidgetTreeQuery::FindAll<SCheckBox>(Table(*Panel));
			ASSERT_EQ(Boxes.Num(), 4);
			const TSharedRef<SCheckBox> CamBHidden = Boxes[3];
			ASSERT_EQ(CamBHidden->GetCheckedState(), ECheckBoxState::Checked) << "the first entry of CamB decides";
			ASSERT_TRUE(FWidgetTreeQuery::Click(*CamBHidden));
		}
		EXPECT_TRUE(Entries(Doubled).empty()) << "an entry left behind would bring the override back";

		const TSharedRef<SDetailsView> Reopened = OpenPanel({Doubled});
		const TArray<TSharedRef<SVisibilityCombo>> Rows = FWidgetTreeQuery::FindAll<SVisibilityCombo>(Table(*Reopened));
		ASSERT_EQ(Rows.Num(), 2);
		EXPECT_EQ(Rows[1]->GetState(), SVisibilityCombo::StateNoOverride);

		// A single undo has to bring back both entries in their old order.
		ASSERT_TRUE(GEditor->UndoTransaction());
		EXPECT_EQ(Doubled->Entries, Saved);
	}

	// A row can outlive its camera: the panel is opened with a third camera in the level, the
	// camera is then destroyed, and a click on its stale row must neither write an entry nor
	// record a step.
	TEST_F(ChannelVisibilityCustomizationTest, ACameraDeletedWhileThePanelIsOpenIsNoLongerWritten)
	{
		UWorld* World = GEditor->GetEditorWorld();
		ACameraActor* Late = World->SpawnActor<ACameraActor>(ACameraActor::StaticClass());
		ASSERT_NE(Late, nullptr);
		// A camera is listed only if it has a channel definition, so this must be in place before
		// the panel opens.
		UPivoraChannelDefinition* Definition = NewObject<UPivoraChannelDefinition>(Late, TEXT("Channel"));
		Late->AddInstanceComponent(Definition);
		Definition->RegisterComponentWithWorld(World);

		const TSharedRef<SDetailsView> Panel = OpenPanel({Twin});
		const TSharedRef<SWidget> Value = Table(*Panel);
		const TArray<TSharedRef<SVisibilityCombo>> Rows = FWidgetTreeQuery::FindAll<SVisibilityCombo>(Value);
		const TArray<TSharedRef<SCheckBox>> Boxes = FWidgetTreeQuery::FindAll<SCheckBox>(Value);
		// CamA, CamB and the new camera. The last one is row 2, with boxes 4 and 5.
		ASSERT_EQ(Rows.Num(), 3) << ToUtf8(Panel->Print());
		ASSERT_EQ(Boxes.Num(), 6);
		// Read after the spawning and the opening of the panel, so only the click could change it.
		const std::string UndoBefore = LastUndoTitle();

		ASSERT_TRUE(Late->Destroy());
		// Frees the destroyed camera and its definition for good, so Late and Definition must not
		// be used from here on. The panel is deliberately not refreshed.
		CollectGarbage(RF_NoFlags);
		// Box 2 * 2 + 0 = 4, force visible for the vanished camera. The click itself is still
		// accepted.
		ASSERT_TRUE(FWidgetTreeQuery::Click(*Boxes[4]));
		EXPECT_TRUE(Entries(Twin).empty()) << "no entry for a camera that is gone";
		EXPECT_EQ(LastUndoTitle(), UndoBefore) << "nothing changed, so no undo step";
		// With no entry and no definition left to give a visibility, the row shows the hidden
		// icon.
		EXPECT_EQ(IconOf(*Rows[2]), "Level.NotVisibleIcon16x");
	}
} // namespace
