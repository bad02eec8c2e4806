// Check boxes and combo boxes operated as a user operates them: clicks, and picks from an open menu.

#include "Framework/WidgetTreeQuery.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Text/STextBlock.h"

#include "TestSupport/EngineText.h"

#include <gtest/gtest.h>

namespace
{
	// One click on a check box: the state it shows before, and the state the click must ask for.
	struct FClickCase
	{
		ECheckBoxState Before;
		ECheckBoxState Asked;
	};

	class CheckBoxClick : public testing::TestWithParam<FClickCase>
	{
	};

	TEST_P(CheckBoxClick, AValueBoxTakesTheNewStateABoundBoxOnlyReportsIt)
	{
		const FClickCase Case = GetParam();
		// Both boxes report into this one list, so its final content shows the number and the
		// order of the reports.
		TArray<ECheckBoxState> Reported;

		// Given a plain value, the box owns its state and changes it on a click.
		TSharedRef<SCheckBox> Plain = SNew(SCheckBox)
		                                  .IsChecked(Case.Before)
		                                  .OnCheckStateChanged_Lambda([&](ECheckBoxState S) { Reported.Add(S); });
		EXPECT_TRUE(FWidgetTreeQuery::Click(*Plain));
		EXPECT_EQ(Plain->GetCheckedState(), Case.Asked);

		// The handler of the bound box does not write to Source, so nothing the getter returns
		// changes with the click.
		ECheckBoxState Source = Case.Before;
		TSharedRef<SCheckBox> Bound = SNew(SCheckBox)
		                                  .IsChecked_Lambda([&Source] { return Source; })
		                                  .OnCheckStateChanged_Lambda([&](ECheckBoxState S) { Reported.Add(S); });
		EXPECT_TRUE(FWidgetTreeQuery::Click(*Bound));
		EXPECT_EQ(Bound->GetCheckedState(), Case.Before) << "the getter decides what is shown";
		// Changed without touching the widget: the new value must show at the next read, so the
		// getter is asked again and its result is not kept.
		Source = ECheckBoxState::Undetermined;
		EXPECT_EQ(Bound->GetCheckedState(), ECheckBoxState::Undetermined);

		// One report from each box. The bound one asks for the same state, although its own
		// display stayed as it was.
		EXPECT_EQ(Reported, (TArray<ECheckBoxState>{Case.Asked, Case.Asked}));
	}

	// A click on an undetermined box asks for checked, so the three cases never ask for
	// undetermined.
	INSTANTIATE_TEST_SUITE_P(ThreeStates, CheckBoxClick,
	                         testing::Values(FClickCase{ECheckBoxState::Unchecked, ECheckBoxState::Checked},
	                                         FClickCase{ECheckBoxState::Checked, ECheckBoxState::Unchecked},
	                                         FClickCase{ECheckBoxState::Undetermined, ECheckBoxState::Checked}));

	// Click must return false and call no handler in both cases. The shared counter would show a
	// call from either box.
	TEST(CheckBox, ADisabledOrHiddenBoxIgnoresClicksAndPrintsItsState)
	{
		int32 Changes = 0;
		TSharedRef<SCheckBox> Disabled = SNew(SCheckBox)
		                                     .IsEnabled(false)
		                                     .IsChecked(ECheckBoxState::Checked)
		                                     .OnCheckStateChanged_Lambda([&](ECheckBoxState) { ++Changes; });
		TSharedRef<SCheckBox> Hidden = SNew(SCheckBox)
		                                   .Visibility(EVisibility::Hidden)
		                                   .OnCheckStateChanged_Lambda([&](ECheckBoxState) { ++Changes; });
		EXPECT_FALSE(FWidgetTreeQuery::Click(*Disabled));
		EXPECT_FALSE(FWidgetTreeQuery::Click(*Hidden));
		EXPECT_EQ(Changes, 0);
		EXPECT_EQ(FWidgetTreeQuery::Print(Disabled), FString(TEXT("SCheckBox Checked Disabled\n")));
		// This box was given no state, so the printed Unchecked is the default.
		EXPECT_EQ(FWidgetTreeQuery::Print(Hidden), FString(TEXT("SCheckBox Unchecked [Hidden]\n")));
	}

	TEST(InputWidgets, AWidgetReleasedByItsOwnHandlerOutlivesTheClick)
	{
		// A details panel rebuilt from a change handler drops the widget that was clicked.
		TSharedPtr<SCheckBox> Box;
		// Captures the variable by reference. A captured copy of the shared pointer would keep the
		// box alive from within its own handler, and the weak pointer below would stay valid.
		SAssignNew(Box, SCheckBox).OnCheckStateChanged_Lambda([&Box](ECheckBoxState) { Box.Reset(); });
		TWeakPtr<SCheckBox> WeakBox = Box;
		// The handler drops the test's only reference during the call, so the click itself has to
		// hold one until it is done.
		EXPECT_TRUE(FWidgetTreeQuery::Click(*Box));
		// Once the click has returned, its reference must be gone too, or the widget would leak.
		EXPECT_FALSE(WeakBox.IsValid());

		// Declared before the combo box, which is given only the address of this array.
		TArray<TSharedPtr<FString>> Options{MakeShared<FString>(TEXT("A")), MakeShared<FString>(TEXT("B"))};
		TSharedPtr<SComboBox<TSharedPtr<FString>>> Combo;
		SAssignNew(Combo, SComboBox<TSharedPtr<FString>>)
		    .OptionsSource(&Options)
		    .OnGenerateWidget_Lambda([](TSharedPtr<FString> Item)
		                             { return SNew(STextBlock).Text(FText::FromString(*Item)); })
		    .OnSelectionChanged_Lambda([&Combo](TSharedPtr<FString>, ESelectInfo::Type) { Combo.Reset(); });
		TWeakPtr<SComboBox<TSharedPtr<FString>>> WeakCombo = Combo;
		// Picks by the text of the generated row. The same lifetime rule is checked here for a
		// widget that also has an open menu to close.
		EXPECT_TRUE(FWidgetTreeQuery::PickOption(*Combo, TEXT("B")));
		EXPECT_FALSE(WeakCombo.IsValid());
	}

	struct FFruit
	{
		FString Name;
	};
	typedef TSharedPtr<FFruit> FFruitPtr;

	// A combo as editor code writes one: shared items, a row widget per item, the current item's name as content.
	struct FFruitCombo
	{
		// The order fixes the indices the tests use: Apple is 0, Pear is 1 and Plum is 2.
		TArray<FFruitPtr> Options{MakeShared<FFruit>(FFruit{TEXT("Apple")}), MakeShared<FFruit>(FFruit{TEXT("Pear")}),
		                          MakeShared<FFruit>(FFruit{TEXT("Plum")})};
		FFruitPtr Current;
		// Each reported selection with its cause, in order; a cleared selection is stored with a
		// null item.
		TArray<TPair<FFruitPtr, ESelectInfo::Type>> Changes;
		// Counts the calls that build a row, which shows when the menu content is made.
		int32 Generated = 0;
		TSharedPtr<SComboBox<FFruitPtr>> Combo;

		// The lambdas capture this, and the combo box is given the address of Options. An object
		// of this type must therefore stay where it was built for as long as its combo box is
		// used.
		FFruitCombo()
		{
			// Set before the combo box is built, because it is passed on as the initial selection.
			Current = Options[1];
			SAssignNew(Combo, SComboBox<FFruitPtr>)
			    .OptionsSource(&Options)
			    .InitiallySelectedItem(Current)
			    .OnGenerateWidget_Lambda(
			        [this](FFruitPtr Item)
			        {
				        ++Generated;
				        return SNew(STextBlock).Text(FText::FromString(Item->Name));
			        })
			    .OnSelectionChanged_Lambda(
			        [this](FFruitPtr Item, ESelectInfo::Type How)
			        {
				        Changes.Add(TPair<FFruitPtr, ESelectInfo::Type>(Item, How));
				        // The content text reads Current each time it is asked for, so this
				        // assignment is what updates the closed box. A null item makes it show a
				        // dash.
				        Current = Item;
			        })[SNew(STextBlock)
			               .Text_Lambda([this] { return FText::FromString(Current ? Current->Name : TEXT("-")); })];
		}
	};

	TEST(ComboBox, TheOpenMenuShowsOneGeneratedRowPerOptionAndAPickReportsAMouseClick)
	{
		FFruitCombo Fruit;
		EXPECT_EQ(Fruit.Combo->GetSelectedItem(), Fruit.Options[1]);
		EXPECT_EQ(Fruit.Generated, 0) << "rows are made when the menu opens";
		EXPECT_EQ(FWidgetTreeQuery::GetTexts(Fruit.Combo.ToSharedRef()), TArray<FString>{TEXT("Pear")});

		Fruit.Combo->SetIsOpen(true);
		// The first text is the content of the box itself; the three rows follow in the order of
		// Options. Pear is therefore listed twice.
		EXPECT_EQ(FWidgetTreeQuery::GetTexts(Fruit.Combo.ToSharedRef()),
		          (TArray<FString>{TEXT("Pear"), TEXT("Apple"), TEXT("Pear"), TEXT("Plum")}));
		EXPECT_EQ(FWidgetTreeQuery::Print(Fruit.Combo.ToSharedRef()),
		          FString(TEXT("SComboBox<FFruitPtr> Options=3 Selected=1 Open\n"
		                       "  STextBlock \"Pear\" Font=Regular/9\n"
		                       "  STextBlock \"Apple\" Font=Regular/9\n"
		                       "  STextBlock \"Pear\" Font=Regular/9\n"
		                       "  STextBlock \"Plum\" Font=Regular/9\n")));
		// Closed again so that the pick below starts from a closed menu.
		Fruit.Combo->SetIsOpen(false);

		ASSERT_TRUE(FWidgetTreeQuery::PickOption(*Fruit.Combo, TEXT("Plum")));
		EXPECT_FALSE(Fruit.Combo->IsOpen()) << "a pick closes the menu";
		// Exactly one entry: neither the initial selection nor opening and closing the menu was
		// reported as a change.
		ASSERT_EQ(Fruit.Changes.Num(), 1);
		EXPECT_EQ(Fruit.Changes[0].Key, Fruit.Options[2]);
		EXPECT_EQ(Fruit.Changes[0].Value, ESelectInfo::OnMouseClick);
		EXPECT_EQ(Fruit.Combo->GetSelectedItem(), Fruit.Options[2]);
		EXPECT_EQ(FWidgetTreeQuery::GetTexts(Fruit.Combo.ToSharedRef()), TArray<FString>{TEXT("Plum")});

		// Index 2 is Plum, which is already selected. The pick still counts as done and returns
		// true, but no change is reported.
		ASSERT_TRUE(FWidgetTreeQuery::PickOption(*Fruit.Combo, 2));
		EXPECT_EQ(Fruit.Changes.Num(), 1) << "picking the selected item again changes nothing";
		// Valid indices run from 0 to 2, so 3 is the first one past the end. A text that no row
		// shows is refused in the same way.
		EXPECT_FALSE(FWidgetTreeQuery::PickOption(*Fruit.Combo, 3));
		EXPECT_FALSE(FWidgetTreeQuery::PickOption(*Fruit.Combo, TEXT("Cherry")));
	}

	TEST(ComboBox, ChangesMadeInCodeAreDirectAndAClearedSelectionReportsNoItem)
	{
		FFruitCombo Fruit;
		// Pear is selected at first, so choosing Apple is a real change and must be reported.
		Fruit.Combo->SetSelectedItem(Fruit.Options[0]);
		Fruit.Combo->ClearSelection();
		ASSERT_EQ(Fruit.Changes.Num(), 2);
		EXPECT_EQ(Fruit.Changes[0].Key, Fruit.Options[0]);
		EXPECT_EQ(Fruit.Changes[0].Value, ESelectInfo::Direct);
		// Clearing reports a null item, so a handler has to check the item before it reads from
		// it.
		EXPECT_FALSE(Fruit.Changes[1].Key.IsValid());
		EXPECT_EQ(Fruit.Changes[1].Value, ESelectInfo::Direct);
		EXPECT_FALSE(Fruit.Combo->GetSelectedItem().IsValid());
	}
} // namespace
