// Stands in for Slate's FGeometry: where a widget is and how large it is, locally and on screen.
// The headless host draws at a DPI scale of 1, so local and absolute sizes are the same unless a scale is given.
#pragma once

#include "CoreMinimal.h"

/** A widget's allotted area. */
struct FGeometry
{
	FGeometry() = default;

	FGeometry(const FVector2D& InAbsolutePosition, const FVector2D& InLocalSize, float InScale = 1.0f)
	    : AbsolutePosition(InAbsolutePosition), Size(InLocalSize), Scale(InScale)
	{
	}

	/** Size in the widget's own units. */
	const FVector2D& GetLocalSize() const { return Size; }

	/** Size on screen. */
	FVector2D GetAbsoluteSize() const { return Size * Scale; }

	/** Top-left corner on screen. */
	const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }

	FVector2D AbsolutePosition = FVector2D(0.0f, 0.0f);
	FVector2D Size = FVector2D(0.0f, 0.0f);
	float Scale = 1.0f;
};
