// Reads the pixels of received frames, as a consumer of the engine's textures does: Direct3D 11 textures at once on
// the caller's thread, Direct3D 12 resources on a thread of its own once the shared fence reaches the value of the
// send, signalling the next value when done. Decodes each image's frame marker and tells the pairing cause, writes
// the frames.jsonl line of every send in send order (a line waits for the reads of the sends before it), a PNG image
// of every k-th frame per stream and, at Finish, one contact sheet per stream. Thread safe; the server calls it
// under its own lock.

#pragma once

#include "FrameImage.h"
#include "FrameMarker.h"
#include "ServerJson.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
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
		uint64_t MarkersChecked = 0;    // read images whose marker band was inside the image
		uint64_t MarkersNotVisible = 0; // read images whose marker band was not
		// Pairing errors by cause, at most one cause a send: a record that fails its own check is that error, and
		// its image's marker is compared with nothing.
		std::array<uint64_t, size_t(EPairingCause::Count)> PairingErrors{};
	};

	// One send the reader completes: the stream, the frame its record claims, whether that record failed its
	// byte-for-byte check, where its marker lies (when the show has one) and its frames.jsonl line, which the reader
	// completes with "marker" (the decoded code or null) and "cause" (the pairing error's cause or null).
	struct FFrameSend
	{
		uint64_t Stream = 0;
		std::string StreamName;
		std::string FileName; // the stream's name as a file name
		int64_t Frame = 0;
		bool bRecordError = false;
		std::optional<FMarkerView> Marker;
		FJson Line;
	};

	class FFrameReader
	{
	public:
		// Images go to ImageFolder (created on the first image); ImageEvery 0 writes none and no contact sheets. The
		// lines of the sends go to FramesFile, which must outlive the reader. Each Direct3D 12 read waits SlowReadMs
		// more once its fence is reached, as a slow consumer would.
		FFrameReader(std::string ImageFolder, uint32_t ImageEvery, std::FILE* FramesFile, uint32_t SlowReadMs = 0);
		~FFrameReader();
		FFrameReader(const FFrameReader&) = delete;
		FFrameReader& operator=(const FFrameReader&) = delete;

		// Completes a send that is not read (a refused frame).
		void Record(FFrameSend Send);
		// Reads a Direct3D 11 texture now. False (with the reason) when it cannot be read.
		bool ReadNow(FFrameSend Send, IUnknown* Texture, std::string& OutError);
		// Queues a Direct3D 12 read: the consumer thread waits until Fence reaches FenceValue, reads Resource and
		// signals FenceValue + 1 (unless the fence is already past it). Both objects are referenced until then.
		void QueueRead(FFrameSend Send, IUnknown* Resource, ID3D12Fence* Fence, uint64_t FenceValue);

		// Lets the consumer finish what is queued (giving up on fences that stop advancing for a few seconds),
		// writes the contact sheets and answers the counts per stream. Lines for the log go to Log.
		std::map<uint64_t, FStreamReadCounts> Finish(FLogBatch& Log);

	private:
		struct FQueuedRead
		{
			FFrameSend Send;
			uint64_t Sequence = 0;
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
		// Reads one texture, decodes its marker and keeps what the stream records of it; called with no lock held.
		bool Read(FFrameSend& Send, uint64_t Sequence, IUnknown* Texture, std::string& OutError);
		// The place of the next send's line; called with the lock held.
		uint64_t TakeSequence() { return NextSequence++; }
		// Completes the line of a send with its marker and cause and writes every line whose sends before it are
		// complete; called with the lock held.
		void Complete(uint64_t Sequence, FFrameSend& Send, const FMarkerReading* Reading);
		void WriteSheets(FLogBatch& Log);

		const std::string ImageFolder;
		const uint32_t ImageEvery;
		std::FILE* const FramesFile;
		const std::chrono::milliseconds SlowRead;

		std::mutex Mutex;
		std::condition_variable QueueChanged;
		std::deque<FQueuedRead> Queue;
		bool bStopping = false;
		std::vector<std::string> ConsumerErrors; // handed to the log at Finish
		std::map<uint64_t, FStreamReadCounts> Counts;
		std::map<uint64_t, std::string> SheetNames;
		std::map<uint64_t, std::vector<FSheetCell>> Sheets;
		uint64_t NextSequence = 0;
		std::map<uint64_t, std::optional<std::string>> Lines; // by send, until written; empty while its read waits
		std::map<std::string, int> MarkerErrorsLogged;        // by cause
		// Images of finished reads, whose storage the next reads take over instead of a frame's worth of new memory.
		std::vector<FFrameImage> SpareImages;
		std::thread Consumer; // started last, after everything it uses
	};
} // namespace VantrixServer
