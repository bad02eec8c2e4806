/*
 * Limits a panel to a single child, kept in slot 0.
 */
#include "Components/ContentWidget.h"

#include "Components/PanelSlot.h"

UContentWidget::UContentWidget(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	bCanHaveMultipleChildren = false;
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
	// AddChild refuses a second child, so the old one must go first; a null Content just empties
	// the widget.
	ClearChildren();
	return AddChild(Content);
}

UWidget* UContentWidget::GetContent() const
{
	return GetChildAt(0);
}

UPanelSlot* UContentWidget::GetContentSlot() const
{
	return Slots.Num() > 0 ? Slots[0] : nullptr;
}
