#include "Widgets/Images/SImage.h"

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
}

void SImage::SetImage(TAttribute<const FSlateBrush*> InImage)
{
	Image = MoveTemp(InImage);
	Invalidate(EInvalidateWidgetReason::Paint);
}

FString SImage::DescribeState() const
{
	const FSlateBrush* Brush = Image.Get();
	return FString::Printf(TEXT("Brush=%s"), Brush ? *Brush->GetResourceName().ToString() : TEXT("(none)"));
}
