#include "Widgets/Input/SCheckBox.h"

void SCheckBox::Construct(const FArguments& InArgs)
{
	ChildSlot.HAlign(InArgs._HAlign).Padding(InArgs._Padding.Get())[InArgs._Content.Widget];
	IsCheckboxChecked = InArgs._IsChecked;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
}

void SCheckBox::ToggleCheckedState()
{
	if (!IsEnabled())
	{
		return;
	}
	// The change handler may rebuild the panel this box is in; the box stays alive until the click is done.
	const TSharedRef<SWidget> KeepAlive = AsShared();
	const ECheckBoxState NewState =
	    GetCheckedState() == ECheckBoxState::Checked ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	OnCheckStateChanged.ExecuteIfBound(NewState);
	Invalidate(EInvalidateWidgetReason::Paint);
}

FString SCheckBox::DescribeState() const
{
	return FString::Printf(TEXT("%s%s"), LexToString(GetCheckedState()), IsEnabled() ? TEXT("") : TEXT(" Disabled"));
}

const TCHAR* LexToString(ECheckBoxState State)
{
	switch (State)
	{
	case ECheckBoxState::Unchecked:
		return TEXT("Unchecked");
	case ECheckBoxState::Checked:
		return TEXT("Checked");
	case ECheckBoxState::Undetermined:
		return TEXT("Undetermined");
	}
	return TEXT("Unchecked");
}
