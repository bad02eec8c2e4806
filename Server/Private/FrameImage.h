// The pixels of one received frame as 8-bit RGB, read from a native texture through the host's reader, and the
// small copies and labels the contact sheet is made of.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct IUnknown;

namespace VantrixServer
{
	struct FFrameImage
	{
		uint32_t Width = 0;
		uint32_t Height = 0;
		std::vector<uint8_t> Rgb; // Width * Height * 3 bytes, rows top to bottom

		void Resize(uint32_t InWidth, uint32_t InHeight, uint8_t Fill);
		uint8_t* At(uint32_t X, uint32_t Y) { return &Rgb[(size_t(Y) * Width + X) * 3]; }
		const uint8_t* At(uint32_t X, uint32_t Y) const { return &Rgb[(size_t(Y) * Width + X) * 3]; }
	};

	// Reads a Direct3D 11 texture or a Direct3D 12 resource. Formats B8G8R8A8 and B8G8R8X8 keep their colour bytes
	// exactly; R32G32B32A32_FLOAT is clamped to 0..1 and rounded to 8 bits. The fourth channel is dropped. False with
	// the reason when the object has no reader, the read fails or the format is none of these.
	bool ReadFrameImage(IUnknown* Texture, FFrameImage& OutImage, std::string& OutError);

	// A copy scaled (nearest pixel) to fit inside MaxWidth x MaxHeight, keeping the aspect ratio.
	FFrameImage MakeThumbnail(const FFrameImage& Image, uint32_t MaxWidth, uint32_t MaxHeight);

	// Draws a whole number in a blocky 3x5 digit font, each font pixel Scale x Scale, from (X, Y) rightwards; parts
	// outside the image are left out.
	void DrawNumber(FFrameImage& Image, uint32_t X, uint32_t Y, uint64_t Number, uint32_t Scale, const uint8_t Rgb[3]);
	// The width DrawNumber takes for Number.
	uint32_t NumberWidth(uint64_t Number, uint32_t Scale);
} // namespace VantrixServer
