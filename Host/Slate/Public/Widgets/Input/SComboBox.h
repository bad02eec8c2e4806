// Stands in for Slate's SComboBox: a combo button whose menu lists the items of an options array, each shown by the
// widget OnGenerateWidget makes for it. As in the engine, choosing the item that is already selected changes nothing
// (OnSelectionChanged is not called), SetSelectedItem reports its change as ESelectInfo::Direct and a click on a menu
// row as ESelectInfo::OnMouseClick, and ClearSelection reports a change to no item.
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/Input/SComboButton.h"

template <typename OptionType> class SComboBox : public SComboButton
{
public:
	typedef typename TSlateDelegates<OptionType>::FOnGenerateWidget FOnGenerateWidget;
	typedef typename TSlateDelegates<OptionType>::FOnSelectionChanged FOnSelectionChanged;

	SLATE_BEGIN_ARGS(SComboBox) : _OptionsSource(nullptr), _InitiallySelectedItem(), _MaxListHeight(450.0f) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_EVENT(FOnGenerateWidget, OnGenerateWidget)
	SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnComboBoxOpening, OnComboBoxOpening)
	SLATE_ARGUMENT(const TArray<OptionType>*, OptionsSource)
	SLATE_ARGUMENT(OptionType, InitiallySelectedItem)
	SLATE_ARGUMENT(float, MaxListHeight)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		SetButtonContent(InArgs._Content.Widget);
		OptionsSource = InArgs._OptionsSource;
		OnGenerateWidget = InArgs._OnGenerateWidget;
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnComboBoxOpening = InArgs._OnComboBoxOpening;
		SelectedItem = InArgs._InitiallySelectedItem;
	}

	OptionType GetSelectedItem() const { return SelectedItem; }
	void SetSelectedItem(OptionType InSelectedItem) { SelectionChanged(InSelectedItem, ESelectInfo::Direct); }
	void ClearSelection() { SelectionChanged(OptionType(), ESelectInfo::Direct); }
	/** Rebuilds the open menu from the options array (after the array changed). */
	void RefreshOptions()
	{
		if (IsOpen())
		{
			SetIsOpen(true);
		}
	}
	const TArray<OptionType>* GetOptionsSource() const { return OptionsSource; }

	virtual FString DescribeState() const override
	{
		const int32 NumOptions = OptionsSource ? OptionsSource->Num() : 0;
		const int32 SelectedIndex = OptionsSource ? OptionsSource->IndexOfByKey(SelectedItem) : INDEX_NONE;
		return FString::Printf(TEXT("Options=%d Selected=%d%s"), NumOptions, SelectedIndex,
		                       *SComboButton::DescribeState());
	}

protected:
	virtual TArray<TSharedRef<SWidget>> MakeMenuRows() override
	{
		OnComboBoxOpening.ExecuteIfBound();
		TArray<TSharedRef<SWidget>> Rows;
		if (OptionsSource && OnGenerateWidget.IsBound())
		{
			for (const OptionType& Option : *OptionsSource)
			{
				Rows.Add(OnGenerateWidget.Execute(Option));
			}
		}
		return Rows;
	}

	virtual void OnMenuRowClicked(int32 RowIndex) override
	{
		if (OptionsSource && OptionsSource->IsValidIndex(RowIndex))
		{
			const OptionType Picked = (*OptionsSource)[RowIndex];
			SelectionChanged(Picked, ESelectInfo::OnMouseClick);
		}
	}

private:
	void SelectionChanged(OptionType ProposedSelection, ESelectInfo::Type SelectInfo)
	{
		if (SelectInfo == ESelectInfo::OnNavigation)
		{
			return;
		}
		if (!(ProposedSelection == SelectedItem))
		{
			SelectedItem = ProposedSelection;
			OnSelectionChanged.ExecuteIfBound(ProposedSelection, SelectInfo);
		}
	}

	const TArray<OptionType>* OptionsSource = nullptr;
	FOnGenerateWidget OnGenerateWidget;
	FOnSelectionChanged OnSelectionChanged;
	FOnComboBoxOpening OnComboBoxOpening;
	OptionType SelectedItem = OptionType();
};
