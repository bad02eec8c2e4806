// Textures the server tests fill on the host's GPU for the library to read, and the PNG files it writes, decoded.

#pragma once

#include "CoreMinimal.h"
#include "RHICommandList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ServerTextures
{
	// A render target of the host's current RHI, cleared to Color and flushed.
	FTexture2DRHIRef MakeClearedTarget(uint32 Width, uint32 Height, EPixelFormat Format, const FLinearColor& Color);

	// Draws every pixel's coordinates into Target (red = x / 255, green = y / 255, blue 0) and submits the work;
	// with Flush, waits until the GPU has finished it.
	void DrawCoordinates(FRHITexture2D* Target, bool bFlush);

	// Clears Target to Color and submits the work without waiting for it.
	void Clear(FRHITexture2D* Target);

	// Fills the rows FirstRow .. EndRow - 1 of Target, all across, with the 8-bit colour Rgb and submits the work
	// without waiting for it.
	void DrawRows(FRHITexture2D* Target, uint32 FirstRow, uint32 EndRow, const uint8 Rgb[3]);

	struct FDecodedPng
	{
		uint32_t Width = 0;
		uint32_t Height = 0;
		std::vector<uint8_t> Rgb; // empty when the file could not be decoded as a PNG image
		const uint8_t* At(uint32_t X, uint32_t Y) const { return &Rgb[(size_t(Y) * Width + X) * 3]; }
	};
	FDecodedPng ReadPng(const std::string& Path);
} // namespace ServerTextures
