/*
 * A panel whose children get vertical box slots, chosen through GetSlotClass when AddChild runs.
 */
#include "Components/VerticalBox.h"

#include "Components/VerticalBoxSlot.h"

UVerticalBoxSlot* UVerticalBox::AddChildToVerticalBox(UWidget* Content)
{
	return Cast<UVerticalBoxSlot>(AddChild(Content));
}

UClass* UVerticalBox::GetSlotClass() const
{
	return UVerticalBoxSlot::StaticClass();
}
