// Stands in for Slate's FSlateBrush: how an image or a box is drawn (resource name or object, size, tint).
// As in the engine, a brush is 32 x 32 and drawn as an image with a white tint unless told otherwise; FSlateNoResource
// is the brush that draws nothing.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Styling/SlateColor.h"
#include "UObject/GCObject.h"

/** How a brush fills its area. */
namespace ESlateBrushDrawType
{
	enum Type
	{
		NoDrawType,
		Box,
		Border,
		Image,
		RoundedBox
	};
}

/** Whether a brush's image repeats. */
namespace ESlateBrushTileType
{
	enum Type
	{
		NoTile,
		Horizontal,
		Vertical,
		Both
	};
}

/** A drawable resource with its size and tint. */
struct FSlateBrush
{
	FSlateBrush() : ImageSize(32.0f, 32.0f), TintColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)) {}

	/** Size of the resource in slate units. */
	FVector2D ImageSize;
	/** Margin for box and border drawing. */
	FMargin Margin;
	/** Tint applied to the resource. */
	FSlateColor TintColor;
	ESlateBrushDrawType::Type DrawAs = ESlateBrushDrawType::Image;
	ESlateBrushTileType::Type Tiling = ESlateBrushTileType::NoTile;

	/** The name of the image the brush draws (for a style's brushes, the name it is registered under). */
	const FName GetResourceName() const { return ResourceName; }

	/** The texture or material drawn; null for a plain box. */
	UObject* GetResourceObject() const { return ResourceObject; }

	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }

	/** Reports the resource to a garbage collection, for the widget that draws the brush. */
	void AddReferencedObjects(FReferenceCollector& Collector, const UObject* Referencer)
	{
		Collector.AddReferencedObject(ResourceObject, Referencer);
	}

	const FVector2D& GetImageSize() const { return ImageSize; }

	void SetImageSize(FVector2D InImageSize) { ImageSize = InImageSize; }

	void SetResourceName(FName InResourceName) { ResourceName = InResourceName; }

private:
	FName ResourceName;
	UObject* ResourceObject = nullptr;
};

/** A brush that draws nothing: what a style answers for a brush it does not have. */
struct FSlateNoResource : public FSlateBrush
{
	FSlateNoResource(const FVector2D& InImageSize = FVector2D(0.0f, 0.0f))
	{
		ImageSize = InImageSize;
		DrawAs = ESlateBrushDrawType::NoDrawType;
	}
};
