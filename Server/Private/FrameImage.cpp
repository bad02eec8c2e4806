#include "FrameImage.h"

#include "Direct3D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace VantrixServer
{
	namespace
	{
		uint8_t ToByte(float Value)
		{
			if (!(Value > 0.0f))
			{
				return 0; // also NaN
			}
			return Value >= 1.0f ? 255 : uint8_t(std::lround(Value * 255.0f));
		}

		// The packing below writes words whose low byte comes first in memory.
		static_assert(std::endian::native == std::endian::little);

		// The colour bytes of one B8G8R8A8 pixel as R | G << 8 | B << 16, the order they are stored in.
		uint64_t RgbOfBgra(const uint8_t* Pixel)
		{
			uint32_t Value;
			std::memcpy(&Value, Pixel, sizeof(Value));
			return uint64_t(__builtin_bswap32(Value) >> 8);
		}

		// Converts one row of Width B8G8R8A8 pixels and answers the end of what it wrote. Every pixel of every frame
		// passes through here: four pixels become one 8-byte and one 4-byte store, since byte-wise stores of three
		// channels cost twice the time.
		uint8_t* RgbFromBgra(const uint8_t* In, uint32_t Width, uint8_t* Out)
		{
			uint32_t X = 0;
			for (; X + 4 <= Width; X += 4, In += 16, Out += 12)
			{
				const uint64_t Second = RgbOfBgra(In + 4);
				const uint64_t Third = RgbOfBgra(In + 8);
				const uint64_t Low = RgbOfBgra(In) | Second << 24 | Third << 48;
				const uint32_t High = uint32_t(Third >> 16) | uint32_t(RgbOfBgra(In + 12) << 8);
				std::memcpy(Out, &Low, sizeof(Low));
				std::memcpy(Out + 8, &High, sizeof(High));
			}
			for (; X < Width; ++X, In += 4, Out += 3)
			{
				Out[0] = In[2];
				Out[1] = In[1];
				Out[2] = In[0];
			}
			return Out;
		}

		// Converts one row of Width R32G32B32A32_FLOAT pixels and answers the end of what it wrote.
		uint8_t* RgbFromFloats(const uint8_t* In, uint32_t Width, uint8_t* Out)
		{
			for (uint32_t X = 0; X < Width; ++X, In += 16, Out += 3)
			{
				float Pixel[4];
				std::memcpy(Pixel, In, sizeof(Pixel));
				Out[0] = ToByte(Pixel[0]);
				Out[1] = ToByte(Pixel[1]);
				Out[2] = ToByte(Pixel[2]);
			}
			return Out;
		}

		// Rows of the digits 0-9, three bits each (the highest bit is the left column).
		constexpr uint8_t DigitRows[10][5] = {
		    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
		    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
		};
	} // namespace

	void FFrameImage::Resize(uint32_t InWidth, uint32_t InHeight, uint8_t Fill)
	{
		Width = InWidth;
		Height = InHeight;
		Rgb.assign(size_t(Width) * Height * 3, Fill);
	}

	bool ReadFrameImage(IUnknown* Texture, FFrameImage& OutImage, std::string& OutError)
	{
		IHostTextureReader* Reader = nullptr;
		if (!Texture || FAILED(Texture->QueryInterface(IID_IHostTextureReader, reinterpret_cast<void**>(&Reader))) ||
		    !Reader)
		{
			OutError = "the texture cannot be read";
			return false;
		}
		HOST_TEXTURE_READ Read{};
		const HRESULT Result = Reader->BeginRead(&Read);
		if (FAILED(Result) || !Read.pPixels)
		{
			Reader->Release();
			OutError = "reading the texture failed";
			return false;
		}
		const bool bBytes = Read.Format == DXGI_FORMAT_B8G8R8A8_UNORM || Read.Format == DXGI_FORMAT_B8G8R8X8_UNORM;
		const bool bFloats = Read.Format == DXGI_FORMAT_R32G32B32A32_FLOAT;
		const uint32_t PixelBytes = bFloats ? 16 : 4;
		bool bRead = false;
		if (!bBytes && !bFloats)
		{
			OutError = "unsupported texture format " + std::to_string(uint32_t(Read.Format));
		}
		else if (uint64_t(Read.RowPitch) < uint64_t(Read.Width) * PixelBytes)
		{
			OutError = "the texture's row pitch is smaller than a row";
		}
		else
		{
			// Every pixel is written below, so an image of the same size read before keeps its storage unfilled.
			OutImage.Width = Read.Width;
			OutImage.Height = Read.Height;
			OutImage.Rgb.resize(size_t(Read.Width) * Read.Height * 3);
			const uint8_t* const Base = static_cast<const uint8_t*>(Read.pPixels);
			uint8_t* Out = OutImage.Rgb.data();
			for (uint32_t Y = 0; Y < Read.Height; ++Y)
			{
				const uint8_t* const Row = Base + size_t(Y) * Read.RowPitch;
				Out = bBytes ? RgbFromBgra(Row, Read.Width, Out) : RgbFromFloats(Row, Read.Width, Out);
			}
			bRead = true;
		}
		Reader->EndRead();
		Reader->Release();
		return bRead;
	}

	FFrameImage MakeThumbnail(const FFrameImage& Image, uint32_t MaxWidth, uint32_t MaxHeight)
	{
		FFrameImage Small;
		if (Image.Width == 0 || Image.Height == 0)
		{
			return Small;
		}
		const double Scale = std::min({1.0, double(MaxWidth) / Image.Width, double(MaxHeight) / Image.Height});
		Small.Resize(std::max(1u, uint32_t(Image.Width * Scale)), std::max(1u, uint32_t(Image.Height * Scale)), 0);
		for (uint32_t Y = 0; Y < Small.Height; ++Y)
		{
			const uint32_t SourceY = std::min(Image.Height - 1, uint32_t((Y + 0.5) * Image.Height / Small.Height));
			for (uint32_t X = 0; X < Small.Width; ++X)
			{
				const uint32_t SourceX = std::min(Image.Width - 1, uint32_t((X + 0.5) * Image.Width / Small.Width));
				std::memcpy(Small.At(X, Y), Image.At(SourceX, SourceY), 3);
			}
		}
		return Small;
	}

	uint32_t NumberWidth(uint64_t Number, uint32_t Scale)
	{
		const uint32_t Digits = uint32_t(std::to_string(Number).size());
		return (Digits * 4 - 1) * Scale;
	}

	void DrawNumber(FFrameImage& Image, uint32_t X, uint32_t Y, uint64_t Number, uint32_t Scale, const uint8_t Rgb[3])
	{
		const std::string Text = std::to_string(Number);
		for (size_t Index = 0; Index < Text.size(); ++Index)
		{
			const uint8_t* Rows = DigitRows[Text[Index] - '0'];
			const uint32_t Left = X + uint32_t(Index) * 4 * Scale;
			for (uint32_t Row = 0; Row < 5; ++Row)
			{
				for (uint32_t Column = 0; Column < 3; ++Column)
				{
					if (!(Rows[Row] & (4 >> Column)))
					{
						continue;
					}
					for (uint32_t Dy = 0; Dy < Scale; ++Dy)
					{
						for (uint32_t Dx = 0; Dx < Scale; ++Dx)
						{
							const uint32_t PixelX = Left + Column * Scale + Dx;
							const uint32_t PixelY = Y + Row * Scale + Dy;
							if (PixelX < Image.Width && PixelY < Image.Height)
							{
								std::memcpy(Image.At(PixelX, PixelY), Rgb, 3);
							}
						}
					}
				}
			}
		}
	}
} // namespace VantrixServer
