/*
 * Turns a frame image into a PNG through libpng and leaves either a complete file or none.
 * WritePng owns the file, the libpng structs and the row table, while WriteImage makes the libpng
 * calls that may jump out on an error.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace VantrixServer
{
	namespace
	{
		// libpng reports errors by longjmp unless told otherwise; these turn them into a flag.
		struct FPngErrors
		{
			std::string Message;
		};

		void OnPngError(png_structp Png, png_const_charp Message)
		{
			// The text has to be stored before the jump, which does not return; its target lives
			// in WritePng's frame and so outlasts the jump.
			static_cast<FPngErrors*>(png_get_error_ptr(Png))->Message = Message ? Message : "libpng error";
			png_longjmp(Png, 1);
		}

		void OnPngWarning(png_structp, png_const_charp) {}

		// Kept apart from anything with a destructor, since an error leaves it by longjmp.
		bool WriteImage(png_structp Png, png_infop Info, std::FILE* File, const FFrameImage& Image, png_bytepp Rows)
		{
			// setjmp gives 0 when first called and non-zero when OnPngError jumps back here.
			if (setjmp(png_jmpbuf(Png)) != 0)
			{
				return false;
			}
			png_init_io(Png, File);
			png_set_IHDR(Png, Info, Image.Width, Image.Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
			             PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
			png_set_compression_level(Png, 3);
			png_write_info(Png, Info);
			png_write_rows(Png, Rows, Image.Height);
			png_write_end(Png, nullptr);
			return true;
		}
	} // namespace

	bool WritePng(const std::string& Path, const FFrameImage& Image, std::string& OutError)
	{
		if (Image.Width == 0 || Image.Height == 0)
		{
			OutError = "empty image";
			return false;
		}
		std::FILE* File = std::fopen(Path.c_str(), "wb");
		if (!File)
		{
			OutError = "cannot open " + Path;
			return false;
		}
		FPngErrors Errors;
		png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Errors, OnPngError, OnPngWarning);
		png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
		std::vector<png_bytep> Rows(Image.Height);
		for (uint32_t Y = 0; Y < Image.Height; ++Y)
		{
			// libpng's row table is not const, though writing only reads the pixels.
			Rows[Y] = const_cast<png_bytep>(Image.At(0, Y));
		}
		const bool bWritten = Png && Info && WriteImage(Png, Info, File, Image, Rows.data());
		if (Png)
		{
			png_destroy_write_struct(&Png, Info ? &Info : nullptr);
		}
		// fclose writes out what is still buffered, so a full disk may show only here.
		const bool bClosed = std::fclose(File) == 0;
		if (!bWritten || !bClosed)
		{
			OutError = Errors.Message.empty() ? "cannot write " + Path : Errors.Message;
			std::remove(Path.c_str());
			return false;
		}
		return true;
	}
} // namespace VantrixServer
