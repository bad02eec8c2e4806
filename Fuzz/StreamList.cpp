// Feeds arbitrary buffers to the plugin's check of a stream list, as pv_getStreams hands one over: the
// input is the size the library answers (4 bytes, little-endian) and the image of the filled buffer
// (see BufferImage.h). As the plugin does, only the part of the buffer that the answered size covers is
// kept, and a list shorter than its record is an empty list. When the check accepts the list, every
// stream description and both of its texts are read, so that AddressSanitizer reports anything the
// check let through that lies outside the buffer.

#include "BufferImage.h"
#include "PVUCHelpers.h"
#include "PivoraRecords.h"
#include "PivoraStreamPool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 4)
	{
		return 0;
	}
	uint32_t Answered;
	memcpy(&Answered, Data, sizeof(Answered));
	const size_t Filled = std::min<size_t>(Answered, Size - 4);
	if (Filled < sizeof(PvStreamList))
	{
		return 0;
	}
	TArray<uint8> Buffer;
	PivoraFuzz::PlaceImage(Data + 4, Filled, Buffer);
	if (!FPivoraStreamPool::IsStreamListSound(Buffer))
	{
		return 0;
	}
	const PvStreamList& List = *reinterpret_cast<const PvStreamList*>(Buffer.GetData());
	size_t Read = 0;
	for (uint32_t Index = 0; Index < List.nStreams; ++Index)
	{
		const PvStreamInfo& Info = List.streams[Index];
		Read +=
		    size_t(PVUCHelpers::FromLibraryText(Info.name).Len() + PVUCHelpers::FromLibraryText(Info.channel).Len());
		Read += size_t(Info.handle & 1) + Info.width + Info.height + size_t(Info.format) +
		        size_t(Info.clipLeft < Info.clipRight) + size_t(Info.clipTop < Info.clipBottom);
	}
	volatile size_t Sink = Read;
	(void)Sink;
	return 0;
}
