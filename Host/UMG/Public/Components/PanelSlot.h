// Stands in for UMG's UPanelSlot: the place of one child widget inside a panel.
#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"

#include "PanelSlot.generated.h"

class UPanelWidget;
class UWidget;

/** Binds a child widget to the panel that holds it. */
UCLASS()
class UMG_API UPanelSlot : public UVisual
{
	GENERATED_BODY()

public:
	/** The panel holding the slot. */
	UPanelWidget* Parent = nullptr;
	/** The widget in the slot. */
	UWidget* Content = nullptr;

	/** Keeps the panel and the content alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
};
