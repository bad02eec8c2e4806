/*
 * A panel whose children get horizontal box slots, because GetSlotClass tells AddChild what to
 * create.
 */
#include "Components/HorizontalBox.h"

#include "Components/HorizontalBoxSlot.h"

UHorizontalBoxSlot* UHorizontalBox::AddChildToHorizontalBox(UWidget* Content)
{
	return Cast<UHorizontalBoxSlot>(AddChild(Content));
}

UClass* UHorizontalBox::GetSlotClass() const
{
	return UHorizontalBoxSlot::StaticClass();
}
