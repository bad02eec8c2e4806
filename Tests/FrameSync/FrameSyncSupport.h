// What the frame synchronisation tests share: the record file the library double writes in this
// process, the calls recorded since a mark, and frame records to hand out.

#pragma once

#include "PivoraRecords.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace PivoraTest
{
	// The file to which this process's double appends every call.
	const std::filesystem::path& FrameSyncRecordFile();

	// Remembers how far the record was when it was made; Since() answers the lines added after.
	class FRecordMark
	{
	public:
		FRecordMark();
		std::vector<std::string> Since() const;

	private:
		std::size_t Lines;
	};

	// A frame record at the tracked time and frame rate, of scene 0.
	PvFrameInfo MakeFrame(double TrackedTime, uint32_t Numerator = 60, uint32_t Denominator = 1);
} // namespace PivoraTest
