// Stands in for Slate's layout enumerations: how a child is aligned in the space its slot gives it.
#pragma once

#include "CoreMinimal.h"

/** Horizontal placement of a child in its slot. */
enum EHorizontalAlignment
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right
};

/** Vertical placement of a child in its slot. */
enum EVerticalAlignment
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom
};
