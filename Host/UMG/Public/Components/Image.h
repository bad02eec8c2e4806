// Stands in for UMG's UImage: a brush (usually a texture) drawn at the brush's size with a colour and opacity.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateBrush.h"

#include "Image.generated.h"

class UTexture2D;

/** An image widget. */
UCLASS()
class UMG_API UImage : public UWidget
{
	GENERATED_BODY()

public:
	UImage(const FObjectInitializer& ObjectInitializer);

	/** What is drawn, and at which size (Brush.ImageSize). */
	FSlateBrush Brush;
	/** Tint and opacity of the image. */
	FLinearColor ColorAndOpacity;

	void SetBrush(const FSlateBrush& InBrush);
	/** Draws the texture (null clears the resource); with bMatchSize the brush takes the texture's size. */
	void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);
	void SetBrushSize(FVector2D DesiredSize);
	void SetColorAndOpacity(FLinearColor InColorAndOpacity);
	void SetOpacity(float InOpacity);

	/** Keeps the brush's resource alive. */
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);
};
