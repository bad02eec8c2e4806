#include "TestSupport/PngFile.h"

#include <png.h>

namespace PivoraTest
{
	FDecodedPng DecodePng(const std::filesystem::path& File)
	{
		FDecodedPng Decoded;
		png_image Image = {};
		Image.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Image, File.string().c_str()))
		{
			return Decoded;
		}
		Image.format = PNG_FORMAT_RGBA;
		std::vector<uint8_t> Rgba(PNG_IMAGE_SIZE(Image));
		if (png_image_finish_read(&Image, nullptr, Rgba.data(), 0, nullptr))
		{
			Decoded = {Image.width, Image.height, std::move(Rgba)};
		}
		png_image_free(&Image);
		return Decoded;
	}
} // namespace PivoraTest
