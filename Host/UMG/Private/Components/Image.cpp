/*
 * Holds an image's brush and tint; the setters change only these stored values.
 */
#include "Components/Image.h"

#include "Engine/Texture2D.h"
#include "UObject/GCObject.h"

UImage::UImage(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer), ColorAndOpacity(1.0f, 1.0f, 1.0f, 1.0f)
{
}

void UImage::SetBrush(const FSlateBrush& InBrush)
{
	Brush = InBrush;
}

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
	Brush.SetResourceObject(Texture);
	// A null texture clears the brush's resource but leaves ImageSize as it was.
	if (Texture && bMatchSize)
	{
		Brush.ImageSize = FVector2D(Texture->GetSizeX(), Texture->GetSizeY());
	}
}

void UImage::SetBrushSize(FVector2D DesiredSize)
{
	Brush.ImageSize = DesiredSize;
}

void UImage::SetColorAndOpacity(FLinearColor InColorAndOpacity)
{
	ColorAndOpacity = InColorAndOpacity;
}

void UImage::SetOpacity(float InOpacity)
{
	// Only alpha changes; the tint's red, green and blue stay.
	ColorAndOpacity.A = InOpacity;
}

void UImage::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	UImage* This = (UImage*)InThis;
	// Reports the objects held by the brush, such as its texture, to the collector.
	This->Brush.AddReferencedObjects(Collector, This);
	Super::AddReferencedObjects(InThis, Collector);
}
