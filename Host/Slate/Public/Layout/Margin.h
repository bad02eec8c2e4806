// Stands in for Slate's FMargin: space around the four sides of a widget, in slate units.
#pragma once

#include "CoreMinimal.h"

/** Left, top, right and bottom spacing. */
struct FMargin
{
	float Left = 0.0f;
	float Top = 0.0f;
	float Right = 0.0f;
	float Bottom = 0.0f;

	FMargin() = default;

	/** The same spacing on all four sides. */
	FMargin(float UniformMargin) : Left(UniformMargin), Top(UniformMargin), Right(UniformMargin), Bottom(UniformMargin)
	{
	}

	/** Horizontal spacing left and right, vertical spacing top and bottom. */
	FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}

	FMargin(float InLeft, float InTop, float InRight, float InBottom)
	    : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}

	/** Left plus right, top plus bottom. */
	FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }

	bool operator==(const FMargin& Other) const
	{
		return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom;
	}

	bool operator!=(const FMargin& Other) const { return !(*this == Other); }
};
