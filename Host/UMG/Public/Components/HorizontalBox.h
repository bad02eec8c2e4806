// Stands in for UMG's UHorizontalBox: children laid out left to right.
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"

#include "HorizontalBox.generated.h"

class UHorizontalBoxSlot;

/** A row of widgets. */
UCLASS()
class UMG_API UHorizontalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	/** Adds a child at the right end; answers its slot. */
	UHorizontalBoxSlot* AddChildToHorizontalBox(UWidget* Content);

protected:
	virtual UClass* GetSlotClass() const override;
};
