// Stands in for Slate's delegate types: the check box's change event and the item delegates of list widgets.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"

class SWidget;

DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState);
DECLARE_DELEGATE(FOnComboBoxOpening);

/** Delegates of the widgets that show items of one type. */
template <typename ArgumentType> class TSlateDelegates
{
public:
	typedef TDelegate<TSharedRef<SWidget>(ArgumentType)> FOnGenerateWidget;
	typedef TDelegate<void(ArgumentType, ESelectInfo::Type)> FOnSelectionChanged;
};
