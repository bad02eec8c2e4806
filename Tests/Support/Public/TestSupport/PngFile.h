// PNG files the programs under test write (node frames, stream images), decoded for comparison.

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace PivoraTest
{
	// An image as RGBA rows, 4 bytes a pixel; Width and Height 0 when the file could not be read.
	struct FDecodedPng
	{
		uint32_t Width = 0;
		uint32_t Height = 0;
		std::vector<uint8_t> Rgba;

		const uint8_t* Pixel(uint32_t X, uint32_t Y) const { return &Rgba[(size_t(Y) * Width + X) * 4]; }
	};

	FDecodedPng DecodePng(const std::filesystem::path& File);
} // namespace PivoraTest
