// Reads the pixels of received frames, as a consumer of the engine's textures does: Direct3D 11 textures at once on
// the caller's thread, Direct3D 12 resources on a thread of its own once the shared fence reaches the value of the
// send, signalling the next value when done. Writes a PNG image of every k-th frame per stream and, at Finish, one
// contact sheet per stream. Thread safe; the server calls it under its own lock.

#pragma once

#include "FrameImage.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct IUnknown;
struct ID3D12Fence;

namespace VantrixServer
{
	class FLogBatch;

	// What was read of one stream.
	struct FStreamReadCounts
	{
		uint64_t Read = 0;
		uint64_t ReadErrors = 0;  // reads that failed, or Direct3D 12 frames still unread at shutdown
		uint64_t Images = 0;      // PNG images written
		double ReadSeconds = 0.0; // time spent reading pixels (not waiting for the fence)
		double MaxReadSeconds = 0.0;
	};

	class FFrameReader
	{
	public:
		// Images go to ImageFolder (created on the first image); ImageEvery 0 writes none and no contact sheets.
		FFrameReader(std::string ImageFolder, uint32_t ImageEvery);
		~FFrameReader();
		FFrameReader(const FFrameReader&) = delete;
		FFrameReader& operator=(const FFrameReader&) = delete;

		// Reads a Direct3D 11 texture now. False (with the reason) when it cannot be read.
		bool ReadNow(uint64_t Stream, const std::string& FileName, int64_t Frame, IUnknown* Texture,
		             std::string& OutError);
		// Queues a Direct3D 12 read: the consumer thread waits until Fence reaches FenceValue, reads Resource and
		// signals FenceValue + 1 (unless the fence is already past it). Both objects are referenced until then.
		void QueueRead(uint64_t Stream, const std::string& FileName, int64_t Frame, IUnknown* Resource,
		               ID3D12Fence* Fence, uint64_t FenceValue);

		// Lets the consumer finish what is queued (giving up on fences that stop advancing for a few seconds),
		// writes the contact sheets and answers the counts per stream. Lines for the log go to Log.
		std::map<uint64_t, FStreamReadCounts> Finish(FLogBatch& Log);

	private:
		struct FQueuedRead
		{
			uint64_t Stream = 0;
			std::string FileName;
			int64_t Frame = 0;
			IUnknown* Resource = nullptr;
			ID3D12Fence* Fence = nullptr;
			uint64_t FenceValue = 0;
		};

		struct FSheetCell
		{
			int64_t Frame = 0;
			FFrameImage Thumbnail;
		};

		void ConsumerLoop();
		// Reads one texture and keeps what the stream records of it; called with no lock held.
		bool Read(uint64_t Stream, const std::string& FileName, int64_t Frame, IUnknown* Texture,
		          std::string& OutError);
		void WriteSheets(FLogBatch& Log);

		const std::string ImageFolder;
		const uint32_t ImageEvery;

		std::mutex Mutex;
		std::condition_variable QueueChanged;
		std::deque<FQueuedRead> Queue;
		bool bStopping = false;
		std::vector<std::string> ConsumerErrors; // handed to the log at Finish
		std::map<uint64_t, FStreamReadCounts> Counts;
		std::map<uint64_t, std::string> SheetNames;
		std::map<uint64_t, std::vector<FSheetCell>> Sheets;
		std::thread Consumer; // started last, after everything it uses
	};
} // namespace VantrixServer
