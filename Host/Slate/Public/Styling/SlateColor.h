// Stands in for Slate's FSlateColor: a colour that is either given (specified) or taken from the widget's foreground.
// As in the engine, a default-constructed colour is magenta with the foreground rule; a colour built from a linear
// colour is specified.
#pragma once

#include "CoreMinimal.h"

/** How a Slate colour is chosen. */
enum class ESlateColorStylingMode : uint8
{
	UseColor_Specified,
	UseColor_Foreground,
	UseColor_Foreground_Subdued,
	UseColor_Specified_Link
};

/** A colour for a widget. */
struct FSlateColor
{
	FSlateColor() : SpecifiedColor(1.0f, 0.0f, 1.0f, 1.0f), ColorUseRule(ESlateColorStylingMode::UseColor_Foreground) {}

	FSlateColor(const FLinearColor& InColor)
	    : SpecifiedColor(InColor), ColorUseRule(ESlateColorStylingMode::UseColor_Specified)
	{
	}

	static FSlateColor UseForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground); }

	static FSlateColor UseSubduedForeground()
	{
		return FSlateColor(ESlateColorStylingMode::UseColor_Foreground_Subdued);
	}

	/** The colour, or InDefaultColor when the colour follows the foreground. */
	const FLinearColor& GetColor(const FLinearColor& InDefaultColor) const
	{
		return IsColorSpecified() ? SpecifiedColor : InDefaultColor;
	}

	/** The colour as given (magenta for a foreground colour). */
	FLinearColor GetSpecifiedColor() const { return SpecifiedColor; }

	bool IsColorSpecified() const
	{
		return ColorUseRule == ESlateColorStylingMode::UseColor_Specified ||
		       ColorUseRule == ESlateColorStylingMode::UseColor_Specified_Link;
	}

	ESlateColorStylingMode GetColorUseRule() const { return ColorUseRule; }

	bool operator==(const FSlateColor& Other) const
	{
		return SpecifiedColor == Other.SpecifiedColor && ColorUseRule == Other.ColorUseRule;
	}

	bool operator!=(const FSlateColor& Other) const { return !(*this == Other); }

protected:
	explicit FSlateColor(ESlateColorStylingMode InColorUseRule)
	    : SpecifiedColor(1.0f, 0.0f, 1.0f, 1.0f), ColorUseRule(InColorUseRule)
	{
	}

	FLinearColor SpecifiedColor;
	ESlateColorStylingMode ColorUseRule;
};
