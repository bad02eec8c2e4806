// A buffer that the library fills with records pointing into it, as a byte string that stays valid
// wherever the buffer lands. In the image every pointer into the buffer is written as an offset: an
// 8-byte little-endian word at a multiple of 4 bytes whose two high bytes are PointerTag and whose
// six low bytes are a signed offset from the buffer's start (so it may point before, inside or past the
// buffer). Every other byte is copied as it stands, so a raw pointer that is not tagged stays raw.

#pragma once

#include "CoreMinimal.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace PivoraFuzz
{
	// High bytes of a tagged offset: byte 6 is 0x50, byte 7 is 0xBF.
	constexpr uint16_t PointerTag = 0xBF50;

	// Fills Buffer with the image, replacing each tagged offset (scanned from the start; a replaced word
	// is not scanned again) by the address it stands for.
	inline void PlaceImage(const uint8_t* Image, size_t Size, TArray<uint8>& Buffer)
	{
		Buffer.SetNumUninitialized(static_cast<int32>(Size));
		if (Size == 0)
		{
			return;
		}
		memcpy(Buffer.GetData(), Image, Size);
		const uintptr_t Base = reinterpret_cast<uintptr_t>(Buffer.GetData());
		for (size_t Offset = 0; Offset + 8 <= Size;)
		{
			uint64_t Word;
			memcpy(&Word, Image + Offset, sizeof(Word));
			if (static_cast<uint16_t>(Word >> 48) != PointerTag)
			{
				Offset += 4;
				continue;
			}
			// Sign-extends the 48-bit offset.
			const int64_t Relative = static_cast<int64_t>(Word << 16) >> 16;
			const uintptr_t Address = Base + static_cast<uintptr_t>(Relative);
			memcpy(Buffer.GetData() + Offset, &Address, sizeof(Address));
			Offset += 8;
		}
	}

	// The image of a filled buffer at Base: every 8-byte word at a multiple of 4 bytes that holds an
	// address from Base to Base + Size becomes a tagged offset.
	inline void MakeImage(const uint8_t* Filled, size_t Size, TArray<uint8>& Image)
	{
		Image.SetNumUninitialized(static_cast<int32>(Size));
		memcpy(Image.GetData(), Filled, Size);
		const uintptr_t Base = reinterpret_cast<uintptr_t>(Filled);
		for (size_t Offset = 0; Offset + 8 <= Size;)
		{
			uint64_t Word;
			memcpy(&Word, Filled + Offset, sizeof(Word));
			if (Word < Base || Word > Base + Size)
			{
				Offset += 4;
				continue;
			}
			const uint64_t Tagged = (uint64_t(PointerTag) << 48) | ((Word - Base) & 0xFFFFFFFFFFFFull);
			memcpy(Image.GetData() + Offset, &Tagged, sizeof(Tagged));
			Offset += 8;
		}
	}
} // namespace PivoraFuzz
