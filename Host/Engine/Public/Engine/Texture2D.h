// Stands in for the engine's 2D texture asset: a size, a pixel format and its pixels, kept in CPU memory.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "PixelFormat.h"

#include "Texture2D.generated.h"

UCLASS()
class ENGINE_API UTexture2D : public UObject
{
	GENERATED_BODY()

public:
	UTexture2D();

	/** A transient texture of the given size and format with zeroed pixels; null for a non-positive size or an
	 * unsupported format. */
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8,
	                                   const FName InName = NAME_None);

	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	EPixelFormat GetPixelFormat() const { return PixelFormat; }
	/** Bytes per pixel of an uncompressed format (0 for a compressed or unknown one). */
	static int32 GetBytesPerPixel(EPixelFormat Format);

	/** Row-major pixels, SizeX * SizeY * bytes per pixel, no padding. */
	TArray<uint8>& GetPixels() { return Pixels; }
	const TArray<uint8>& GetPixels() const { return Pixels; }

	/** Replaces the size, format and pixels; false (nothing changed) when the byte count does not match. */
	bool SetPixels(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const TArray<uint8>& InPixels);

	/** The colour of one pixel of a B8G8R8A8 or R8G8B8A8 texture; black outside the texture or for other formats. */
	FColor GetPixelColor(int32 X, int32 Y) const;

	/** Sets the texture from a size and an array of colours (B8G8R8A8); false when the count does not match. */
	bool SetColors(int32 InSizeX, int32 InSizeY, const TArray<FColor>& Colors);

	/** The pixels hold sRGB-encoded colour. */
	UPROPERTY(EditAnywhere, Category = Texture)
	uint8 SRGB : 1;

private:
	UPROPERTY()
	int32 SizeX = 0;

	UPROPERTY()
	int32 SizeY = 0;

	EPixelFormat PixelFormat = PF_Unknown;
	TArray<uint8> Pixels;
};
