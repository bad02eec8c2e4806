/*
 * Holds the state every widget shares: opacity, visibility and the slot that ties it to a parent
 * panel.
 */
#include "Components/Widget.h"

#include "Components/PanelSlot.h"
#include "Components/PanelWidget.h"
#include "UObject/GCObject.h"

void UWidget::SetRenderOpacity(float InOpacity)
{
	RenderOpacity = InOpacity;
}

void UWidget::SetVisibility(ESlateVisibility InVisibility)
{
	Visibility = InVisibility;
}

bool UWidget::IsVisible() const
{
	// Looks at this widget's own setting only; a hidden parent does not change the result.
	return Visibility != ESlateVisibility::Collapsed && Visibility != ESlateVisibility::Hidden;
}

UPanelWidget* UWidget::GetParent() const
{
	return Slot ? Slot->Parent : nullptr;
}

void UWidget::RemoveFromParent()
{
	if (UPanelWidget* Parent = GetParent())
	{
		// The panel removes its slot and clears this widget's Slot in the same step.
		Parent->RemoveChild(this);
	}
}

void UWidget::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UWidget* This = (UWidget*)InThis;
	Collector.AddReferencedObject(This->Slot, This);
	Super::AddReferencedObjects(InThis, Collector);
}
