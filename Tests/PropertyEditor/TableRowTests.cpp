// A table laid out the way editor customisations lay out per-object choices: one compound row widget per item in a
// name column, whose pair of exclusive check boxes goes into a second column it is handed, with an icon from the
// editor style that follows the choice.

#include "DetailsFixture.h"

#include "DetailLayoutBuilder.h"
#include "EditorStyleSet.h"
#include "Framework/WidgetTreeQuery.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SDetailsView.h"
#include "SlateBasics.h"

#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

namespace
{
	// Lays out one row per item across two columns and checks the result by printing and clicking
	// the widget tree. The customization creates both columns, then constructs a row in the first;
	// the row builds its label and icon as its own child but adds its pair of check boxes to the
	// second column, which it gets as an argument. A row's State links the two halves: a click on
	// either box reaches OnChanged, which stores the choice, and the icon reads it back through
	// GetIcon. The column must exist before a row is constructed, because Construct adds to it at
	// once.
	class SFixtureChoiceRow : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SFixtureChoiceRow) {}
		SLATE_ARGUMENT(FString, Label)
		SLATE_ARGUMENT(TSharedPtr<SVerticalBox>, CheckBoxColumn)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs)
		{
			// The brushes are looked up once and held as plain pointers, so the style that owns
			// them has to outlive the row.
			VisibleBrush = FEditorStyle::GetBrush(TEXT("Level.VisibleIcon16x"));
			HiddenBrush = FEditorStyle::GetBrush(TEXT("Level.NotVisibleIcon16x"));
			// The image is bound to GetIcon instead of being given a fixed brush, so it follows
			// State with no further assignment. Icon is kept so that OnChanged can ask for a
			// repaint.
			ChildSlot[SNew(SHorizontalBox) +
			          SHorizontalBox::Slot().AutoWidth()[SNew(STextBlock)
			                                                 .Text(FText::FromString(InArgs._Label))
			                                                 .Font(IDetailLayoutBuilder::GetDetailFont())] +
			          SHorizontalBox::Slot()
			              .AutoWidth()[SAssignNew(Icon, SImage).Image(this, &SFixtureChoiceRow::GetIcon)]];
			// The column must not be null, as it is used here without a check. Each row appends
			// exactly one slot, so the second row's pair is the column's second child. IsChecked
			// gets a plain value, worked out once while State is still 0: both boxes start
			// unticked, and later changes have to be pushed with SetIsChecked.
			InArgs._CheckBoxColumn->AddSlot().AutoHeight()
			    [SNew(SHorizontalBox) +
			     SHorizontalBox::Slot()
			         .AutoWidth()[SAssignNew(ShowBox, SCheckBox)
			                          .IsChecked(State == 1 ? ECheckBoxState::Checked : ECheckBoxState::Unchecked)
			                          .OnCheckStateChanged(this, &SFixtureChoiceRow::OnChanged, 1)] +
			     SHorizontalBox::Slot()
			         .AutoWidth()[SAssignNew(HideBox, SCheckBox)
			                          .IsChecked(State == 2 ? ECheckBoxState::Checked : ECheckBoxState::Unchecked)
			                          .OnCheckStateChanged(this, &SFixtureChoiceRow::OnChanged, 2)]];
		}

		// Only 2 gives the hidden brush. With no choice made, State 0, the icon is the same as for
		// 1.
		const FSlateBrush* GetIcon() const { return State == 2 ? HiddenBrush : VisibleBrush; }

		// Box is the number bound in Construct, 1 for ShowBox and 2 for HideBox. Ticking HideBox
		// while State is 1 stores 2 and unticks ShowBox; unticking the ticked box goes back to 0.
		void OnChanged(ECheckBoxState NewState, int32 Box)
		{
			if (NewState == ECheckBoxState::Checked)
			{
				// This relies on SetIsChecked not calling the handler again: a nested call with
				// Unchecked would reset the State just stored to 0.
				State = Box;
				(Box == 1 ? HideBox : ShowBox)->SetIsChecked(ECheckBoxState::Unchecked);
			}
			else
			{
				State = 0;
			}
			Icon->Invalidate(EInvalidateWidget::Paint);
		}

		// 0 for no choice, 1 for show, 2 for hide.
		int32 State = 0;
		const FSlateBrush* VisibleBrush = nullptr;
		const FSlateBrush* HiddenBrush = nullptr;
		TSharedPtr<SImage> Icon;
		TSharedPtr<SCheckBox> ShowBox;
		TSharedPtr<SCheckBox> HideBox;
	};

	class FChoiceCustomization : public IDetailCustomization
	{
	public:
		virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override
		{
			DetailBuilder.HideProperty(TEXT("bHiddenInGame"));
			// SAssignNew fills both pointers while the row's content is being built, so the loop
			// that uses them has to come after that statement.
			TSharedPtr<SVerticalBox> Names;
			TSharedPtr<SVerticalBox> Boxes;
			DetailBuilder.EditCategory(TEXT("Rendering"))
			    .AddCustomRow(FText::FromString(TEXT("Choices")))
			    .NameContent()[SNew(STextBlock).Text(NSLOCTEXT("Tests", "Choices", "Choices"))]
			    .ValueContent()[SNew(SHorizontalBox) +
			                    SHorizontalBox::Slot().AutoWidth()[SAssignNew(Names, SVerticalBox)] +
			                    SHorizontalBox::Slot().AutoWidth()[SNew(SBorder).BorderImage(FEditorStyle::GetBrush(
			                        TEXT("ToolPanel.GroupBorder")))[SAssignNew(Boxes, SVerticalBox)]]];
			for (const TCHAR* Label : {TEXT("North"), TEXT("South")})
			{
				// One step fills both columns: the row goes into Names, and its Construct adds its
				// boxes to Boxes. That keeps label and pair at the same index, North at 0 and
				// South at 1.
				Names->AddSlot().AutoHeight()[SNew(SFixtureChoiceRow).Label(Label).CheckBoxColumn(Boxes)];
			}
		}
	};

	TEST(TableRows, ARowsCheckBoxesLiveInTheColumnItIsGivenAndExcludeEachOther)
	{
		FPropertyEditorModule& PropertyEditor =
		    FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
		// The layout has to be registered before the view is given its object, since that is when
		// the view's rows are built. The class is named without its U prefix.
		PropertyEditor.RegisterCustomClassLayout(
		    TEXT("DetailsFixtureCamera"),
		    FOnGetDetailCustomizationInstance::CreateLambda([] { return MakeShared<FChoiceCustomization>(); }));
		TSharedRef<SDetailsView> View = StaticCastSharedRef<SDetailsView>(PropertyEditor.CreateDetailView({}));
		View->SetObject(NewObject<UDetailsFixtureCamera>());
		// The rows exist by now, so the registration can go, and later tests see the class with
		// its usual layout.
		PropertyEditor.UnregisterCustomClassLayout(TEXT("DetailsFixtureCamera"));

		const FDetailsPanelRow* Row = View->FindRow(TEXT("Choices"));
		ASSERT_NE(Row, nullptr);
		const TSharedRef<SWidget> Value = Row->ValueWidget.ToSharedRef();
		EXPECT_EQ(FWidgetTreeQuery::Print(Value), FString(TEXT("SHorizontalBox\n"
		                                                       "  SVerticalBox\n"
		                                                       "    SFixtureChoiceRow\n"
		                                                       "      SHorizontalBox\n"
		                                                       "        STextBlock \"North\" Font=Regular/8\n"
		                                                       "        SImage Brush=Level.VisibleIcon16x\n"
		                                                       "    SFixtureChoiceRow\n"
		                                                       "      SHorizontalBox\n"
		                                                       "        STextBlock \"South\" Font=Regular/8\n"
		                                                       "        SImage Brush=Level.VisibleIcon16x\n"
		                                                       "  SBorder Brush=ToolPanel.GroupBorder\n"
		                                                       "    SVerticalBox\n"
		                                                       "      SHorizontalBox\n"
		                                                       "        SCheckBox Unchecked\n"
		                                                       "        SCheckBox Unchecked\n"
		                                                       "      SHorizontalBox\n"
		                                                       "        SCheckBox Unchecked\n"
		                                                       "        SCheckBox Unchecked\n")));

		// The second row's pair: show, then hide.
		const TSharedPtr<SWidget> SouthPair = FWidgetTreeQuery::FindByPath(Value, {1, 0, 1});
		// The path follows the tree printed above: child 1 of the outer box is the border, its
		// child 0 the column of boxes, and child 1 of that the second row's pair.
		ASSERT_TRUE(SouthPair.IsValid());
		const TArray<TSharedRef<SCheckBox>> South = FWidgetTreeQuery::FindAll<SCheckBox>(SouthPair.ToSharedRef());
		ASSERT_EQ(South.Num(), 2);
		const TSharedPtr<SFixtureChoiceRow> SouthRow = FWidgetTreeQuery::FindAll<SFixtureChoiceRow>(Value)[1];

		// The first click sets State to 1, the second sets it to 2 and unticks the first box.
		// OnChanged runs once for each click, hence the two paint invalidations expected below.
		EXPECT_TRUE(FWidgetTreeQuery::Click(*South[0]));
		EXPECT_TRUE(FWidgetTreeQuery::Click(*South[1]));
		EXPECT_EQ(South[0]->GetCheckedState(), ECheckBoxState::Unchecked) << "ticking one box unticks the other";
		EXPECT_EQ(South[1]->GetCheckedState(), ECheckBoxState::Checked);
		EXPECT_EQ(SouthRow->Icon->GetImageBrush()->GetResourceName(), FName(TEXT("Level.NotVisibleIcon16x")));
		EXPECT_EQ(SouthRow->Icon->GetInvalidationCount(EInvalidateWidgetReason::Paint), 2);

		// A click on the ticked box clears the choice, and the icon returns to the visible brush
		// although the show box stays unticked.
		EXPECT_TRUE(FWidgetTreeQuery::Click(*South[1]));
		EXPECT_EQ(SouthRow->State, 0);
		EXPECT_EQ(SouthRow->Icon->GetImageBrush()->GetResourceName(), FName(TEXT("Level.VisibleIcon16x")));
		EXPECT_EQ(FWidgetTreeQuery::FindAll<SFixtureChoiceRow>(Value)[0]->State, 0) << "the other row is untouched";
	}
} // namespace
