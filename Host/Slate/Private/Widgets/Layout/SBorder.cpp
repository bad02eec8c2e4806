#include "Widgets/Layout/SBorder.h"

void SBorder::Construct(const FArguments& InArgs)
{
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding.Get())[InArgs._Content.Widget];
	BorderImage = InArgs._BorderImage;
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	ForegroundColor = InArgs._ForegroundColor;
}

FString SBorder::DescribeState() const
{
	const FSlateBrush* Brush = BorderImage.Get();
	return Brush ? FString::Printf(TEXT("Brush=%s"), *Brush->GetResourceName().ToString()) : FString();
}
