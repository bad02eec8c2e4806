// Writes a frame image as an 8-bit RGB PNG file.

#pragma once

#include "FrameImage.h"

#include <string>

namespace VantrixServer
{
	// False with the reason when the file cannot be written.
	bool WritePng(const std::string& Path, const FFrameImage& Image, std::string& OutError);
} // namespace VantrixServer
