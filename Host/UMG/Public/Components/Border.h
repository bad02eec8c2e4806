// Stands in for UMG's UBorder: a box drawn with a brush and a brush colour around one child, with padding.
// As in the engine, the brush colour starts white and the padding at 4 horizontally and 2 vertically.
#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"

#include "Border.generated.h"

/** A box around one child. */
UCLASS()
class UMG_API UBorder : public UContentWidget
{
	GENERATED_BODY()

public:
	UBorder(const FObjectInitializer& ObjectInitializer);

	/** Colour the background brush is drawn with. */
	FLinearColor BrushColor;
	/** Colour and opacity applied to the content. */
	FLinearColor ContentColorAndOpacity;
	/** Space between the border and its content. */
	FMargin Padding;
	/** The background brush. */
	FSlateBrush Background;

	void SetBrushColor(FLinearColor InBrushColor);
	FLinearColor GetBrushColor() const { return BrushColor; }
	void SetContentColorAndOpacity(FLinearColor InContentColorAndOpacity);
	void SetPadding(FMargin InPadding);
	FMargin GetPadding() const { return Padding; }
	void SetBrush(const FSlateBrush& InBrush);

	/** Keeps the background brush's resource alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
};
