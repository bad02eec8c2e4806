// The resident memory of the process the library is loaded in, sampled as the run goes: every
// SampleEvery frames served (awaited, or begun as a follower) one line in memory.jsonl, so a long run
// shows whether the node grows.

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace VantrixServer
{
	// VmRSS from /proc/self/status in KiB; -1 when it cannot be read.
	int64_t ResidentKiB();

	class FMemorySampler
	{
	public:
		static constexpr uint64_t SampleEvery = 1000;

		FMemorySampler() = default;
		FMemorySampler(const FMemorySampler&) = delete;
		FMemorySampler& operator=(const FMemorySampler&) = delete;
		~FMemorySampler();

		// Creates (or empties) the file; false when it cannot be written.
		bool Open(const std::string& Path);

		// Called once per frame served, with the number served so far and the show's frame number; every
		// SampleEvery-th call appends {"served", "frame", "vmRssKiB"}.
		void FrameServed(uint64_t Served, int64_t Frame);

	private:
		std::FILE* File = nullptr;
	};
} // namespace VantrixServer
