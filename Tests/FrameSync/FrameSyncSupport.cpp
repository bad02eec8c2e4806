/*
 * Gives each test process a record file of its own, named by process id, and finds the calls made
 * since a mark by comparing line counts.
 */
#include "FrameSyncSupport.h"

#include "TestSupport/LibraryDoubles.h"

#include <unistd.h>

namespace PivoraTest
{
	const std::filesystem::path& FrameSyncRecordFile()
	{
		static const std::filesystem::path File =
		    std::filesystem::temp_directory_path() / ("pivora-frame-sync-" + std::to_string(getpid()) + ".record");
		return File;
	}

	FRecordMark::FRecordMark() : Lines(ReadRecord(FrameSyncRecordFile()).size()) {}

	std::vector<std::string> FRecordMark::Since() const
	{
		const std::vector<std::string> All = ReadRecord(FrameSyncRecordFile());
		// The min keeps the start inside the record should it have become shorter than it was at
		// the mark; the answer is then empty.
		return std::vector<std::string>(All.begin() + std::min(Lines, All.size()), All.end());
	}

	PvFrameInfo MakeFrame(double TrackedTime, uint32_t Numerator, uint32_t Denominator)
	{
		PvFrameInfo Frame{};
		Frame.tTracked = TrackedTime;
		Frame.frameRateNumerator = Numerator;
		Frame.frameRateDenominator = Denominator;
		return Frame;
	}
} // namespace PivoraTest
