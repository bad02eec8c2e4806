/*
 * Keeps a panel's children as an ordered array of slots and maintains the links between panel,
 * slot and widget. AddChild sets the links and RemoveChildAt undoes them; the other ways of
 * removing a child end up there. A widget has one Slot pointer, so it can be in one panel at a
 * time.
 */
#include "Components/PanelWidget.h"

#include "Components/PanelSlot.h"
#include "UObject/GCObject.h"

UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
	// Tested before the widget is detached, so a refused widget stays where it was.
	if (Content == nullptr || (!bCanHaveMultipleChildren && Slots.Num() > 0))
	{
		return nullptr;
	}
	// Frees the widget from its old panel or the viewport. Adding A again to a panel holding A, B
	// gives B, A.
	Content->RemoveFromParent();

	// GetSlotClass is virtual, so each panel type gets its own kind of slot.
	UPanelSlot* PanelSlot = NewObject<UPanelSlot>(this, GetSlotClass(), NAME_None, RF_Transactional);
	PanelSlot->Content = Content;
	PanelSlot->Parent = this;
	Content->Slot = PanelSlot;
	Slots.Add(PanelSlot);
	return PanelSlot;
}

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
	return Slots.IsValidIndex(Index) ? Slots[Index]->Content : nullptr;
}

int32 UPanelWidget::GetChildrenCount() const
{
	return Slots.Num();
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
	return Slots.IndexOfByPredicate([Content](const UPanelSlot* PanelSlot) { return PanelSlot->Content == Content; });
}

bool UPanelWidget::HasChild(UWidget* Content) const
{
	// Without the null test, a slot whose Content is null would count as a match.
	return Content != nullptr && GetChildIndex(Content) != INDEX_NONE;
}

TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
	TArray<UWidget*> Children;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		Children.Add(PanelSlot->Content);
	}
	return Children;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
	const int32 Index = GetChildIndex(Content);
	return Index != INDEX_NONE && RemoveChildAt(Index);
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
	if (!Slots.IsValidIndex(Index))
	{
		return false;
	}
	UPanelSlot* PanelSlot = Slots[Index];
	Slots.RemoveAt(Index);
	if (PanelSlot->Content)
	{
		// GetParent reads this pointer, so clearing it is what makes the widget parentless.
		PanelSlot->Content->Slot = nullptr;
	}
	PanelSlot->Parent = nullptr;
	PanelSlot->Content = nullptr;
	return true;
}

void UPanelWidget::ClearChildren()
{
	while (Slots.Num() > 0)
	{
		// Taking the last slot each time avoids shifting the others.
		RemoveChildAt(Slots.Num() - 1);
	}
}

UClass* UPanelWidget::GetSlotClass() const
{
	return UPanelSlot::StaticClass();
}

void UPanelWidget::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UPanelWidget* This = (UPanelWidget*)InThis;
	Collector.AddReferencedObjects(This->Slots, This);
	Super::AddReferencedObjects(InThis, Collector);
}

void UPanelSlot::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UPanelSlot* This = (UPanelSlot*)InThis;
	// Links run both ways, so a live slot keeps its panel and its content alive.
	Collector.AddReferencedObject(This->Parent, This);
	Collector.AddReferencedObject(This->Content, This);
	Super::AddReferencedObjects(InThis, Collector);
}
