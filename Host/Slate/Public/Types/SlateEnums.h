// Stands in for Slate's enumerations: how a child is aligned in the space its slot gives it, how a selection was
// made and how a text is justified.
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

/** How a selection in a list or a combo box was made. */
namespace ESelectInfo
{
	enum Type
	{
		OnKeyPress,
		OnNavigation,
		OnMouseClick,
		Direct
	};
}

/** Horizontal placement of the lines of a text. */
namespace ETextJustify
{
	enum Type
	{
		Left,
		Center,
		Right
	};
}
