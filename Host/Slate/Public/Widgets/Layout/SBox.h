// Stands in for Slate's SBox: one child with padding, alignment and size overrides.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

// Wraps a single child in a slot of its own and carries optional size limits as attributes. It
// derives straight from SWidget, so it exposes that slot through GetChildren itself.
class SLATE_API SBox : public SWidget
{
public:
	// Only the alignments get a default. The size attributes start without a value, which keeps
	// "not given" distinct from a size of 0.
	SLATE_BEGIN_ARGS(SBox) : _HAlign(HAlign_Fill), _VAlign(VAlign_Fill) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(float, WidthOverride)
	SLATE_ATTRIBUTE(float, HeightOverride)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_ATTRIBUTE(float, MinDesiredHeight)
	SLATE_ATTRIBUTE(float, MaxDesiredWidth)
	SLATE_ATTRIBUTE(float, MaxDesiredHeight)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	// Points at a member, so the result is valid only while the box lives.
	virtual FChildren* GetChildren() override { return &ChildSlot; }
	virtual FString DescribeState() const override;

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot.AttachWidget(InContent); }
	// Replaces the whole attribute, so a plain number also removes an earlier getter.
	void SetWidthOverride(TAttribute<float> InWidthOverride) { WidthOverride = MoveTemp(InWidthOverride); }
	void SetHeightOverride(TAttribute<float> InHeightOverride) { HeightOverride = MoveTemp(InHeightOverride); }

private:
	FSimpleSlot ChildSlot;
	TAttribute<float> WidthOverride;
	TAttribute<float> HeightOverride;
	TAttribute<float> MinDesiredWidth;
	TAttribute<float> MinDesiredHeight;
	TAttribute<float> MaxDesiredWidth;
	TAttribute<float> MaxDesiredHeight;
};
