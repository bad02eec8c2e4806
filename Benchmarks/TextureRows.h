// The baseline read of the benchmarks that measure a frame's way to the library: the rows of a mapped
// texture copied into a tightly packed buffer, as a reader of the pixels must at least do.

#pragma once

#include "Direct3D.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace PivoraBenchmark
{
	/** Copies Width pixels of 4 bytes from every row of Read into Destination, rows packed one after another. */
	inline void CopyRows(const HOST_TEXTURE_READ& Read, uint8_t* Destination, uint32_t Width)
	{
		for (uint32_t Row = 0; Row < Read.Height; ++Row)
		{
			std::memcpy(Destination + size_t(Row) * Width * 4,
			            static_cast<const uint8_t*>(Read.pPixels) + size_t(Row) * Read.RowPitch, size_t(Width) * 4);
		}
	}
} // namespace PivoraBenchmark
