/*
 * Searches a widget tree, prints it as text and operates check boxes and combo buttons by code.
 * The walks here go through GetChildren, which leaves out null widgets, so paths, parents and
 * printed output agree on what counts as a child. Nothing is cached: each query reads the tree as
 * it stands at the call.
 */
#include "Framework/WidgetTreeQuery.h"

namespace
{
	// Adds a widget before its descendants, so results run depth first with the root at index 0.
	void Collect(const TSharedRef<SWidget>& Widget, TArray<TSharedRef<SWidget>>& Out)
	{
		Out.Add(Widget);
		for (const TSharedRef<SWidget>& Child : FWidgetTreeQuery::GetChildren(Widget))
		{
			Collect(Child, Out);
		}
	}

	// Cuts at the first angle bracket: "SList<int>" becomes "SList", and a name without one is
	// returned whole.
	FString TypeWithoutArguments(const FString& Type)
	{
		const int32 Open = Type.Find(TEXT("<"), ESearchCase::CaseSensitive);
		return Open == INDEX_NONE ? Type : Type.Left(Open);
	}
} // namespace

TArray<TSharedRef<SWidget>> FWidgetTreeQuery::GetChildren(const TSharedRef<SWidget>& Widget)
{
	TArray<TSharedRef<SWidget>> Children;
	FChildren* Slots = Widget->GetChildren();
	// A widget may have no child container at all, which gives an empty result.
	for (int32 Index = 0; Slots && Index < Slots->Num(); ++Index)
	{
		TSharedRef<SWidget> Child = Slots->GetChildAt(Index);
		// Skipping null widgets shifts the indices: with slots A, null, B, the child B has index
		// 1, not 2.
		if (Child != SNullWidget::NullWidget)
		{
			Children.Add(Child);
		}
	}
	return Children;
}

TArray<TSharedRef<SWidget>> FWidgetTreeQuery::GetAll(const TSharedRef<SWidget>& Root)
{
	TArray<TSharedRef<SWidget>> All;
	Collect(Root, All);
	return All;
}

TSharedPtr<SWidget> FWidgetTreeQuery::FindByPath(const TSharedRef<SWidget>& Root, std::initializer_list<int32> Path)
{
	TArray<int32> Indices;
	for (const int32 Index : Path)
	{
		Indices.Add(Index);
	}
	return FindByPath(Root, Indices);
}

// Each index picks among the children of the widget reached so far; {1, 0} is the first child of
// the root's second child. An empty path gives the root.
TSharedPtr<SWidget> FWidgetTreeQuery::FindByPath(const TSharedRef<SWidget>& Root, const TArray<int32>& Path)
{
	TSharedRef<SWidget> Current = Root;
	for (const int32 Index : Path)
	{
		const TArray<TSharedRef<SWidget>> Children = GetChildren(Current);
		if (!Children.IsValidIndex(Index))
		{
			return nullptr;
		}
		Current = Children[Index];
	}
	return Current;
}

TArray<TSharedRef<SWidget>> FWidgetTreeQuery::FindAllOfType(const TSharedRef<SWidget>& Root, FName Type)
{
	TArray<TSharedRef<SWidget>> Found;
	const FString Wanted = Type.ToString();
	for (const TSharedRef<SWidget>& Widget : GetAll(Root))
	{
		const FString WidgetType = Widget->GetTypeAsString();
		// A templated widget matches by its full type or by the name before its arguments.
		if (WidgetType.Equals(Wanted, ESearchCase::CaseSensitive) ||
		    TypeWithoutArguments(WidgetType).Equals(Wanted, ESearchCase::CaseSensitive))
		{
			Found.Add(Widget);
		}
	}
	return Found;
}

TSharedPtr<STextBlock> FWidgetTreeQuery::FindTextBlock(const TSharedRef<SWidget>& Root, const FString& Text)
{
	for (const TSharedRef<STextBlock>& Block : FindAll<STextBlock>(Root))
	{
		if (Block->GetText().ToString().Equals(Text, ESearchCase::CaseSensitive))
		{
			return Block;
		}
	}
	return nullptr;
}

// Compares widgets by identity, not content. Root itself, or a widget outside its tree, gives
// null.
TSharedPtr<SWidget> FWidgetTreeQuery::FindParent(const TSharedRef<SWidget>& Root, const TSharedRef<SWidget>& Widget)
{
	for (const TSharedRef<SWidget>& Candidate : GetAll(Root))
	{
		for (const TSharedRef<SWidget>& Child : GetChildren(Candidate))
		{
			if (Child == Widget)
			{
				return Candidate;
			}
		}
	}
	return nullptr;
}

TArray<FString> FWidgetTreeQuery::GetTexts(const TSharedRef<SWidget>& Root)
{
	TArray<FString> Texts;
	for (const TSharedRef<STextBlock>& Block : FindAll<STextBlock>(Root))
	{
		Texts.Add(Block->GetText().ToString());
	}
	return Texts;
}

// One line per widget, indented two spaces per level, followed by its children's lines one level
// deeper. Visibility is printed only when it differs from Visible.
FString FWidgetTreeQuery::Print(const TSharedRef<SWidget>& Root, int32 Indent)
{
	FString Line = FString::ChrN(Indent * 2, TEXT(' ')) + Root->GetTypeAsString();
	const FString State = Root->DescribeState();
	if (!State.IsEmpty())
	{
		Line += TEXT(" ") + State;
	}
	if (Root->GetVisibility() != EVisibility::Visible)
	{
		Line += TEXT(" [") + Root->GetVisibility().ToString() + TEXT("]");
	}
	Line += TEXT("\n");
	for (const TSharedRef<SWidget>& Child : GetChildren(Root))
	{
		Line += Print(Child, Indent + 1);
	}
	return Line;
}

// Refuses a disabled or hit-test-invisible box, but looks only at the box's own state, not its
// parents'.
bool FWidgetTreeQuery::Click(SCheckBox& CheckBox)
{
	if (!CheckBox.IsEnabled() || !CheckBox.GetVisibility().IsHitTestVisible())
	{
		return false;
	}
	CheckBox.ToggleCheckedState();
	return true;
}

bool FWidgetTreeQuery::PickOption(SComboButton& Combo, int32 RowIndex)
{
	// The menu is opened before its rows are counted, and closed again if the index is out of
	// range.
	Combo.SetIsOpen(true);
	if (RowIndex < 0 || RowIndex >= Combo.GetNumMenuRows())
	{
		Combo.SetIsOpen(false);
		return false;
	}
	Combo.ClickMenuRow(RowIndex);
	return true;
}

bool FWidgetTreeQuery::PickOption(SComboButton& Combo, const FString& Text)
{
	Combo.SetIsOpen(true);
	// Child 0 is the button's content; the menu rows follow it.
	FChildren* Children = Combo.GetChildren();
	for (int32 Row = 0; Row < Combo.GetNumMenuRows(); ++Row)
	{
		// Row 2 is child 3, for example. One of the row's text blocks must match the whole of
		// Text; the first such row is clicked.
		if (GetTexts(Children->GetChildAt(1 + Row)).Contains(Text))
		{
			Combo.ClickMenuRow(Row);
			return true;
		}
	}
	Combo.SetIsOpen(false);
	return false;
}
