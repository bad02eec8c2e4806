// Stands in for UMG's UPanelWidget: a widget that holds child widgets, each in a slot of the panel's slot class.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"

#include "PanelWidget.generated.h"

class UPanelSlot;

/** A widget with children, in order. */
UCLASS(abstract)
class UMG_API UPanelWidget : public UWidget
{
	GENERATED_BODY()

public:
	/** Adds a child at the end (taking it from its previous parent); null when the panel holds only one child and has
	 * it already, or Content is null. */
	UPanelSlot* AddChild(UWidget* Content);
	/** The child at Index, or null. */
	UWidget* GetChildAt(int32 Index) const;
	int32 GetChildrenCount() const;
	/** Position of the child, or -1. */
	int32 GetChildIndex(const UWidget* Content) const;
	bool HasChild(UWidget* Content) const;
	TArray<UWidget*> GetAllChildren() const;
	/** Removes the child; false when it is not a child. */
	bool RemoveChild(UWidget* Content);
	bool RemoveChildAt(int32 Index);
	void ClearChildren();
	/** The slots, in child order. */
	const TArray<UPanelSlot*>& GetSlots() const { return Slots; }

	bool CanHaveMultipleChildren() const { return bCanHaveMultipleChildren; }

	/** Keeps the slots alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

protected:
	/** Class of the slots this panel makes. */
	virtual UClass* GetSlotClass() const;

	TArray<UPanelSlot*> Slots;
	bool bCanHaveMultipleChildren = true;
};
