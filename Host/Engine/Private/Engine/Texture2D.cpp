// 2D textures in CPU memory.

#include "Engine/Texture2D.h"

#include "UObject/Package.h"

UTexture2D::UTexture2D() : SRGB(true) {}

// Returns 0 for a format not listed. CreateTransient and SetPixels refuse such a format, so a new
// one must be added here before textures can use it.
int32 UTexture2D::GetBytesPerPixel(EPixelFormat Format)
{
	switch (Format)
	{
	case PF_B8G8R8A8:
	case PF_R8G8B8A8:
	case PF_A8R8G8B8:
	case PF_A2B10G10R10:
	case PF_R32_FLOAT:
	case PF_G16R16:
	case PF_G16R16F:
	case PF_R32_UINT:
	case PF_R32_SINT:
	case PF_FloatR11G11B10:
		return 4;
	case PF_FloatRGBA:
	case PF_A16B16G16R16:
	case PF_G32R32F:
	case PF_R16G16B16A16_UINT:
	case PF_R16G16B16A16_SINT:
		return 8;
	case PF_A32B32G32R32F:
		return 16;
	case PF_G8:
	case PF_A8:
		return 1;
	case PF_G16:
	case PF_R16F:
	case PF_R16_UINT:
	case PF_R16_SINT:
	case PF_R8G8:
	case PF_R5G6B5_UNORM:
		return 2;
	default:
		return 0;
	}
}

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	const int32 BytesPerPixel = GetBytesPerPixel(InFormat);
	// The product is taken in 64 bits because the byte count must fit the int32 passed to
	// SetNumZeroed. 16384 x 16384 at 4 bytes is 1073741824 and passes; at 8 bytes it is
	// 2147483648, one above MAX_int32, and is refused.
	if (InSizeX <= 0 || InSizeY <= 0 || BytesPerPixel == 0 ||
	    int64(InSizeX) * int64(InSizeY) * BytesPerPixel > int64(MAX_int32))
	{
		return nullptr;
	}
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), InName, RF_Transient);
	Texture->SizeX = InSizeX;
	Texture->SizeY = InSizeY;
	Texture->PixelFormat = InFormat;
	Texture->Pixels.SetNumZeroed(InSizeX * InSizeY * BytesPerPixel);
	return Texture;
}

bool UTexture2D::SetPixels(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const TArray<uint8>& InPixels)
{
	const int32 BytesPerPixel = GetBytesPerPixel(InFormat);
	// The array must match the size exactly: 2 x 3 pixels of PF_R8G8 need 12 bytes. Unlike
	// CreateTransient, a zero size is accepted, with an empty array. On failure the texture keeps
	// its old contents.
	if (InSizeX < 0 || InSizeY < 0 || BytesPerPixel == 0 ||
	    int64(InSizeX) * int64(InSizeY) * BytesPerPixel != int64(InPixels.Num()))
	{
		return false;
	}
	SizeX = InSizeX;
	SizeY = InSizeY;
	PixelFormat = InFormat;
	Pixels = InPixels;
	return true;
}

bool UTexture2D::SetColors(int32 InSizeX, int32 InSizeY, const TArray<FColor>& Colors)
{
	if (InSizeX < 0 || InSizeY < 0 || int64(InSizeX) * int64(InSizeY) != int64(Colors.Num()))
	{
		return false;
	}
	TArray<uint8> Bytes;
	Bytes.SetNumUninitialized(Colors.Num() * 4);
	for (int32 Index = 0; Index < Colors.Num(); ++Index)
	{
		// PF_B8G8R8A8 stores blue first: R=1, G=2, B=3, A=4 becomes the bytes 3, 2, 1, 4.
		Bytes[Index * 4 + 0] = Colors[Index].B;
		Bytes[Index * 4 + 1] = Colors[Index].G;
		Bytes[Index * 4 + 2] = Colors[Index].R;
		Bytes[Index * 4 + 3] = Colors[Index].A;
	}
	return SetPixels(InSizeX, InSizeY, PF_B8G8R8A8, Bytes);
}

FColor UTexture2D::GetPixelColor(int32 X, int32 Y) const
{
	// A position outside the texture, or a format other than the two 8-bit colour ones, reads as
	// opaque black.
	if (X < 0 || Y < 0 || X >= SizeX || Y >= SizeY || (PixelFormat != PF_B8G8R8A8 && PixelFormat != PF_R8G8B8A8))
	{
		return FColor(0, 0, 0, 255);
	}
	// Rows are stored without padding. In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 +
	// 1) * 4 = 36.
	const uint8* Pixel = Pixels.GetData() + (int64(Y) * SizeX + X) * 4;
	return PixelFormat == PF_B8G8R8A8 ? FColor(Pixel[2], Pixel[1], Pixel[0], Pixel[3])
	                                  : FColor(Pixel[0], Pixel[1], Pixel[2], Pixel[3]);
}
