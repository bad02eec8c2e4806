#include "Widgets/Input/SComboButton.h"

SComboButton::SComboButton() : ButtonContent(SNullWidget::NullWidget), Children(*this) {}

FString SComboButton::DescribeState() const
{
	return bIsOpen ? TEXT(" Open") : TEXT("");
}

void SComboButton::SetIsOpen(bool bInIsOpen)
{
	MenuRows.Empty();
	bIsOpen = bInIsOpen;
	if (bIsOpen)
	{
		MenuRows = MakeMenuRows();
	}
	Invalidate(EInvalidateWidgetReason::ChildOrder);
}

void SComboButton::ClickMenuRow(int32 RowIndex)
{
	if (!bIsOpen || !MenuRows.IsValidIndex(RowIndex) || !IsEnabled())
	{
		return;
	}
	// The selection handler may rebuild the panel this combo is in; the combo stays alive until the click is done.
	const TSharedRef<SWidget> KeepAlive = AsShared();
	SetIsOpen(false);
	OnMenuRowClicked(RowIndex);
}

int32 SComboButton::FComboChildren::Num() const
{
	return 1 + Owner.MenuRows.Num();
}

TSharedRef<SWidget> SComboButton::FComboChildren::GetChildAt(int32 Index)
{
	return Index == 0 ? Owner.ButtonContent : Owner.MenuRows[Index - 1];
}

TSharedRef<const SWidget> SComboButton::FComboChildren::GetChildAt(int32 Index) const
{
	return Index == 0 ? Owner.ButtonContent : Owner.MenuRows[Index - 1];
}
