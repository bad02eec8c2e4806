// Stands in for UMG's UVerticalBox: children laid out top to bottom.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"

#include "VerticalBox.generated.h"

class UVerticalBoxSlot;

/** A column of widgets. */
UCLASS()
class UMG_API UVerticalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	/** Adds a child at the bottom; answers its slot. */
	UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content);

protected:
	virtual UClass* GetSlotClass() const override;
};
