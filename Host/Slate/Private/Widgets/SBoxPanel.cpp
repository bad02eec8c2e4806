#include "Widgets/SBoxPanel.h"

int32 SBoxPanel::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	for (int32 SlotIndex = 0; SlotIndex < Children.Num(); ++SlotIndex)
	{
		if (Children[SlotIndex].GetWidget() == SlotWidget)
		{
			Children.RemoveAt(SlotIndex);
			Invalidate(EInvalidateWidgetReason::ChildOrder);
			return SlotIndex;
		}
	}
	return INDEX_NONE;
}

SBoxPanel::FSlot& SBoxPanel::AddSlotInternal(FSlot* Slot)
{
	Children.Add(Slot);
	Invalidate(EInvalidateWidgetReason::ChildOrder);
	return *Slot;
}

SBoxPanel::FSlot& SBoxPanel::InsertSlotInternal(FSlot* Slot, int32 Index)
{
	Children.Insert(Slot, Index);
	Invalidate(EInvalidateWidgetReason::ChildOrder);
	return *Slot;
}

void SHorizontalBox::Construct(const FArguments& InArgs)
{
	for (FSlot* Slot : InArgs.Slots)
	{
		Children.Add(Slot);
	}
}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	for (FSlot* Slot : InArgs.Slots)
	{
		Children.Add(Slot);
	}
}
