/*
 * Stores a text block's text, font and colour, white by default.
 */
#include "Components/TextBlock.h"

UTextBlock::UTextBlock(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer), ColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
{
}

void UTextBlock::SetText(FText InText)
{
	Text = InText;
}

void UTextBlock::SetColorAndOpacity(FSlateColor InColorAndOpacity)
{
	ColorAndOpacity = InColorAndOpacity;
}

void UTextBlock::SetOpacity(float InOpacity)
{
	// Goes through the specified colour, so the result is always a specified one, even if the text
	// used the foreground colour before.
	FLinearColor Color = ColorAndOpacity.GetSpecifiedColor();
	Color.A = InOpacity;
	ColorAndOpacity = FSlateColor(Color);
}

void UTextBlock::SetFont(FSlateFontInfo InFontInfo)
{
	Font = InFontInfo;
}
