/*
 * Stores a border's brush, colours and padding; the setters only replace the stored values, and
 * the default padding is 4 at the sides and 2 at the top and bottom.
 */
#include "Components/Border.h"

#include "UObject/GCObject.h"

UBorder::UBorder(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer), BrushColor(1.0f, 1.0f, 1.0f, 1.0f), ContentColorAndOpacity(1.0f, 1.0f, 1.0f, 1.0f),
      Padding(4.0f, 2.0f)
{
}

void UBorder::SetBrushColor(FLinearColor InBrushColor)
{
	BrushColor = InBrushColor;
}

void UBorder::SetContentColorAndOpacity(FLinearColor InContentColorAndOpacity)
{
	ContentColorAndOpacity = InContentColorAndOpacity;
}

void UBorder::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
}

void UBorder::SetBrush(const FSlateBrush& InBrush)
{
	Background = InBrush;
}

void UBorder::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UBorder* This = (UBorder*)InThis;
	// The brush is a plain struct, so the border has to pass on the object references it holds.
	This->Background.AddReferencedObjects(Collector, This);
	Super::AddReferencedObjects(InThis, Collector);
}
