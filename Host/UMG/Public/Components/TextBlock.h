// Stands in for UMG's UTextBlock: a line of text with its colour and font.
// As in the engine, a new text block is white with a 24-unit font.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateColor.h"

#include "TextBlock.generated.h"

/** A text widget. */
UCLASS()
class UMG_API UTextBlock : public UWidget
{
	GENERATED_BODY()

public:
	UTextBlock(const FObjectInitializer& ObjectInitializer);

	/** The text shown. */
	FText Text;
	/** Colour and opacity of the text. */
	FSlateColor ColorAndOpacity;
	/** Font and size of the text. */
	FSlateFontInfo Font;

	virtual void SetText(FText InText);
	FText GetText() const { return Text; }
	void SetColorAndOpacity(FSlateColor InColorAndOpacity);
	void SetOpacity(float InOpacity);
	void SetFont(FSlateFontInfo InFontInfo);
};
