// Stands in for Slate's SBorder: one child drawn over a brush, with padding and alignment.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Widgets/SCompoundWidget.h"

// Puts one child in the inherited ChildSlot and keeps the brush and colours as attributes, each a
// fixed value or a getter. SetContent and GetContent work on that slot, while the setters replace
// the attributes given at declaration.
class SLATE_API SBorder : public SCompoundWidget
{
public:
	// Padding defaults to 2 on all four sides, so a child that must touch the edges needs an
	// explicit zero. BorderImage and ForegroundColor get no default here.
	SLATE_BEGIN_ARGS(SBorder)
	    : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(FMargin(2.0f)),
	      _BorderBackgroundColor(FLinearColor::White), _ColorAndOpacity(FLinearColor::White)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(const FSlateBrush*, BorderImage)
	SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
	SLATE_ATTRIBUTE(FLinearColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	virtual FString DescribeState() const override;

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot.AttachWidget(InContent); }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	void SetBorderImage(const TAttribute<const FSlateBrush*>& InBorderImage) { BorderImage = InBorderImage; }
	/** The brush drawn behind the content; null when none was given. */
	const FSlateBrush* GetBorderImage() const { return BorderImage.Get(); }
	void SetBorderBackgroundColor(const TAttribute<FSlateColor>& InColor) { BorderBackgroundColor = InColor; }

private:
	// The brush is a raw pointer that the border does not own, so it must outlive its use here.
	TAttribute<const FSlateBrush*> BorderImage;
	TAttribute<FSlateColor> BorderBackgroundColor;
	TAttribute<FLinearColor> ColorAndOpacity;
	TAttribute<FSlateColor> ForegroundColor;
};
