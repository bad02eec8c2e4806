// Stands in for UMG's UWidget: the base of every UMG widget, with its visibility, render opacity and the slot that
// places it in its parent.
#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Components/Visual.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/Casts.h"

#include "Widget.generated.h"

class UPanelSlot;
class UPanelWidget;

/** A widget of a widget tree. */
UCLASS(abstract)
class UMG_API UWidget : public UVisual
{
	GENERATED_BODY()

public:
	/** The slot that places the widget in its parent panel; null for a root or a free widget. */
	UPanelSlot* Slot = nullptr;

	/** Keeps the slot alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	/** 1 is opaque, 0 transparent; applies to the widget and its children. */
	void SetRenderOpacity(float InOpacity);
	float GetRenderOpacity() const { return RenderOpacity; }

	void SetVisibility(ESlateVisibility InVisibility);
	ESlateVisibility GetVisibility() const { return Visibility; }
	/** True unless collapsed or hidden. */
	bool IsVisible() const;

	/** The panel holding the widget, or null. */
	UPanelWidget* GetParent() const;
	/** Takes the widget out of its parent panel. */
	virtual void RemoveFromParent();

protected:
	float RenderOpacity = 1.0f;
	ESlateVisibility Visibility = ESlateVisibility::Visible;
};
