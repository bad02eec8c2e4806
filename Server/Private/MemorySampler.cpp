/*
 * Appends the process's resident memory to a file of JSON lines while frames are served;
 * FrameServed writes nothing until Open has succeeded.
 */
#include "MemorySampler.h"

#include <cinttypes>
#include <cstdlib>
#include <cstring>

namespace VantrixServer
{
	int64_t ResidentKiB()
	{
		std::FILE* Status = std::fopen("/proc/self/status", "r");
		if (!Status)
		{
			return -1;
		}
		int64_t KiB = -1;
		char Line[256];
		while (std::fgets(Line, sizeof(Line), Status))
		{
			if (std::strncmp(Line, "VmRSS:", 6) == 0)
			{
				// strtoll skips the blanks after the colon and stops before the unit, so "VmRSS:
				// 2048 kB" gives 2048.
				KiB = std::strtoll(Line + 6, nullptr, 10);
				break;
			}
		}
		std::fclose(Status);
		return KiB;
	}

	FMemorySampler::~FMemorySampler()
	{
		if (File)
		{
			std::fclose(File);
		}
	}

	bool FMemorySampler::Open(const std::string& Path)
	{
		if (File)
		{
			std::fclose(File);
		}
		File = std::fopen(Path.c_str(), "wb");
		return File != nullptr;
	}

	void FMemorySampler::FrameServed(uint64_t Served, int64_t Frame)
	{
		if (!File || Served == 0 || Served % SampleEvery != 0)
		{
			return;
		}
		std::fprintf(File, "{\"served\":%" PRIu64 ",\"frame\":%" PRId64 ",\"vmRssKiB\":%" PRId64 "}\n", Served, Frame,
		             ResidentKiB());
		// Flushed line by line, so the samples taken so far survive a crash.
		std::fflush(File);
	}
} // namespace VantrixServer
