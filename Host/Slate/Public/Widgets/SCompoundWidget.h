// Stands in for Slate's SCompoundWidget: a widget made of other widgets, held in its one ChildSlot.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	virtual FChildren* GetChildren() override { return &ChildSlot; }

protected:
	FSimpleSlot ChildSlot;
};
