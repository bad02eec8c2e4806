// Stands in for UMG's UContentWidget: a panel with at most one child, its content.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"

#include "ContentWidget.generated.h"

/** A panel with one child. */
UCLASS(abstract)
class UMG_API UContentWidget : public UPanelWidget
{
	GENERATED_BODY()

public:
	UContentWidget(const FObjectInitializer& ObjectInitializer);

	/** Replaces the content; answers its slot (null for null content). */
	UPanelSlot* SetContent(UWidget* Content);
	/** The content, or null. */
	UWidget* GetContent() const;
	UPanelSlot* GetContentSlot() const;
};
