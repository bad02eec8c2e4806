// Stands in for Slate's SCheckBox: a box with three states (unchecked, checked, undetermined) and optional content.
// A click asks for the next state, as the engine's does: checked becomes unchecked, unchecked and undetermined become
// checked. A box whose state is a plain value keeps the new state itself; a box whose state is bound to a getter only
// reports the new state through OnCheckStateChanged and shows whatever the getter gives next.
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateTypes.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCheckBox) : _IsChecked(ECheckBoxState::Unchecked), _HAlign(HAlign_Fill), _Padding(FMargin(0.0f))
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
	SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	virtual FString DescribeState() const override;

	bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
	bool IsUnchecked() const { return GetCheckedState() == ECheckBoxState::Unchecked; }
	ECheckBoxState GetCheckedState() const { return IsCheckboxChecked.Get(); }
	void SetIsChecked(TAttribute<ECheckBoxState> InIsChecked) { IsCheckboxChecked = MoveTemp(InIsChecked); }
	void SetOnCheckStateChanged(FOnCheckStateChanged InOnCheckStateChanged)
	{
		OnCheckStateChanged = MoveTemp(InOnCheckStateChanged);
	}
	/** What a click does (a disabled box ignores clicks). */
	void ToggleCheckedState();

private:
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	FOnCheckStateChanged OnCheckStateChanged;
};

/** "Unchecked", "Checked" or "Undetermined". */
SLATE_API const TCHAR* LexToString(ECheckBoxState State);
