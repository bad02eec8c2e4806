/*
 * Takes received frames through pixel reading, marker check, line output and image output, on the
 * caller's thread and a consumer thread that share their state under one mutex. Each send first
 * takes a sequence number; Record completes it at once, ReadNow runs Read on the caller's thread,
 * and QueueRead hands it to ConsumerLoop, which waits for the fence before it calls Read. Complete
 * then holds finished lines back until the earlier ones are done. Finish joins the consumer before
 * it writes the contact sheets, so it belongs after the last send.
 */
#include "FrameReader.h"

#include "Direct3D.h"
#include "PngFile.h"
#include "ServerLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

namespace VantrixServer
{
	namespace
	{
		using FClock = std::chrono::steady_clock;

		// How long shutdown waits for a fence that does not advance before it gives up on the frames queued behind
		// it; the engine is expected to have signalled every frame it sent before it shuts the library down.
		constexpr std::chrono::seconds StalledFenceLimit(5);
		// At most this many frames per contact sheet, in cells of at most this size.
		constexpr size_t SheetCells = 64;
		constexpr uint32_t SheetColumns = 8;
		constexpr uint32_t CellWidth = 160;
		constexpr uint32_t CellHeight = 90;
		constexpr uint32_t LabelScale = 2;
		constexpr uint32_t Margin = 4;
		// Digits are 5 font pixels high, so at scale 2 a label takes 10 rows plus a margin of 4
		// above and below: 18.
		constexpr uint32_t LabelHeight = 5 * LabelScale + 2 * Margin;
		// Counted over all streams together; later errors of the same cause still enter the counts
		// but not the log.
		constexpr int MarkerErrorsPerCause = 10;

		std::string FrameDigits(int64_t Frame)
		{
			char Text[32];
			std::snprintf(Text, sizeof(Text), "%06lld", static_cast<long long>(Frame));
			return Text;
		}
	} // namespace

	FFrameReader::FFrameReader(std::string InImageFolder, uint32_t InImageEvery, std::FILE* InFramesFile,
	                           uint32_t InSlowReadMs)
	    : ImageFolder(std::move(InImageFolder)), ImageEvery(InImageEvery), FramesFile(InFramesFile),
	      SlowRead(std::chrono::milliseconds(InSlowReadMs))
	{
		Consumer = std::thread([this] { ConsumerLoop(); });
	}

	FFrameReader::~FFrameReader()
	{
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			bStopping = true;
		}
		QueueChanged.notify_all();
		if (Consumer.joinable())
		{
			Consumer.join();
		}
		// The consumer leaves only with an empty queue, so this releases the references of reads
		// queued after Finish had joined it.
		for (FQueuedRead& Job : Queue)
		{
			Job.Resource->Release();
			Job.Fence->Release();
		}
	}

	void FFrameReader::Record(FFrameSend Send)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Complete(TakeSequence(), Send, nullptr);
	}

	bool FFrameReader::ReadNow(FFrameSend Send, IUnknown* Texture, std::string& OutError)
	{
		uint64_t Sequence = 0;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Sequence = TakeSequence();
			// The empty entry holds this send's place, so that lines of later sends wait for it.
			// The lock ends before Read, which takes the same non-recursive mutex itself.
			Lines[Sequence];
		}
		return Read(Send, Sequence, Texture, OutError);
	}

	void FFrameReader::QueueRead(FFrameSend Send, IUnknown* Resource, ID3D12Fence* Fence, uint64_t FenceValue)
	{
		// The references are taken before the job is queued, because the consumer may finish and
		// release it as soon as the lock is free.
		Resource->AddRef();
		Fence->AddRef();
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			const uint64_t Sequence = TakeSequence();
			Lines[Sequence];
			Queue.push_back(FQueuedRead{std::move(Send), Sequence, Resource, Fence, FenceValue});
		}
		QueueChanged.notify_all();
	}

	void FFrameReader::Complete(uint64_t Sequence, FFrameSend& Send, const FMarkerReading* Reading)
	{
		FStreamReadCounts& StreamCounts = Counts[Send.Stream];
		const bool bVisible = Reading && Reading->Result != FMarkerReading::EResult::NotVisible;
		if (Reading)
		{
			++(bVisible ? StreamCounts.MarkersChecked : StreamCounts.MarkersNotVisible);
		}
		// A failed record outranks the marker. Without a reading there is no marker cause either,
		// so a failed read alone is not a pairing error.
		const EPairingCause Cause = Send.bRecordError ? EPairingCause::Record
		                            : Reading         ? MarkerCause(*Reading, Send.Frame)
		                                              : EPairingCause::None;
		// Sends without an error are counted too, under None.
		++StreamCounts.PairingErrors[size_t(Cause)];
		const char* CauseName = PairingCauseName(Cause);
		// The two tests of Cause come first: past them both CauseName and Reading are known not to
		// be null.
		if (Cause != EPairingCause::None && Cause != EPairingCause::Record &&
		    MarkerErrorsLogged[CauseName]++ < MarkerErrorsPerCause)
		{
			ConsumerErrors.push_back("Stream " + Send.StreamName + ": the image sent for frame " +
			                         std::to_string(Send.Frame) +
			                         (Reading->Result == FMarkerReading::EResult::Decoded
			                              ? " carries the marker of code " + std::to_string(Reading->Code) + ", " +
			                                    std::to_string(MarkerOffset(Reading->Code, Send.Frame)) + " frames off"
			                              : std::string(" carries no readable marker")));
		}
		const bool bDecoded = Reading && Reading->Result == FMarkerReading::EResult::Decoded;
		Send.Line.Set("marker", bDecoded ? FJson(int64_t(Reading->Code)) : FJson());
		Send.Line.Set("cause", CauseName ? FJson(CauseName) : FJson());
		Lines[Sequence] = WriteJsonLine(Send.Line);
		// Only the unbroken run of finished lines at the front is written. If send 6 finishes
		// before send 5, its line stays here until 5 completes, and then both go out in order.
		while (!Lines.empty() && Lines.begin()->second)
		{
			if (FramesFile)
			{
				std::fwrite(Lines.begin()->second->data(), 1, Lines.begin()->second->size(), FramesFile);
				std::fflush(FramesFile);
			}
			Lines.erase(Lines.begin());
		}
	}

	void FFrameReader::ConsumerLoop()
	{
		// Fences given up on at shutdown: later frames behind them are given up at once.
		std::set<ID3D12Fence*> StalledFences;
		std::unique_lock<std::mutex> Lock(Mutex);
		for (;;)
		{
			QueueChanged.wait(Lock, [this] { return bStopping || !Queue.empty(); });
			// The wait also ends on stopping, but the thread returns only once the queue is empty,
			// so jobs already queued are still handled.
			if (Queue.empty())
			{
				return;
			}
			FQueuedRead Job = Queue.front();
			Queue.pop_front();
			Lock.unlock();

			// The fence is a GPU timeline the engine's queue signals; poll it so that shutdown can give up on one
			// that never gets there.
			FClock::time_point LastProgress = FClock::now();
			uint64_t Completed = Job.Fence->GetCompletedValue();
			// A fence given up on earlier may have advanced since; a job whose value it has
			// reached is still read.
			bool bAbandoned = Completed < Job.FenceValue && StalledFences.count(Job.Fence) != 0;
			while (!bAbandoned && Completed < Job.FenceValue)
			{
				std::this_thread::sleep_for(std::chrono::microseconds(200));
				const uint64_t Now = Job.Fence->GetCompletedValue();
				if (Now != Completed)
				{
					Completed = Now;
					LastProgress = FClock::now();
				}
				bool bStop = false;
				{
					std::lock_guard<std::mutex> StopLock(Mutex);
					bStop = bStopping;
				}
				// Before shutdown the wait has no limit. LastProgress runs from the last change of
				// the fence, or from the start of this job, so a fence already stuck for more than
				// 5 seconds is given up at the first poll after stopping.
				if (bStop && FClock::now() - LastProgress > StalledFenceLimit)
				{
					bAbandoned = true;
					StalledFences.insert(Job.Fence);
				}
			}

			if (!bAbandoned && SlowRead.count() > 0)
			{
				// A slow consumer holds the resource (and so the engine's queue, which waits for the signal below)
				// after the fence was reached, so an engine that does not wait would overwrite what is read here.
				std::this_thread::sleep_for(SlowRead);
			}
			std::string Error;
			const bool bRead = !bAbandoned && Read(Job.Send, Job.Sequence, Job.Resource, Error);
			// The signal is sent after a failed read as well, so the engine's queue does not stay
			// blocked. The test avoids setting a fence that is already further on back to a lower
			// value.
			if (!bAbandoned && Job.Fence->GetCompletedValue() < Job.FenceValue + 1)
			{
				Job.Fence->Signal(Job.FenceValue + 1);
			}
			Job.Resource->Release();
			Job.Fence->Release();

			Lock.lock();
			if (bAbandoned)
			{
				// Read was not called for this job, so its error count and its line are settled
				// here; without the line, all later ones would be held back.
				++Counts[Job.Send.Stream].ReadErrors;
				Complete(Job.Sequence, Job.Send, nullptr);
				ConsumerErrors.push_back("Frame " + std::to_string(Job.Send.Frame) + " of stream " + Job.Send.FileName +
				                         " was never read: its fence stayed below " + std::to_string(Job.FenceValue));
			}
			else if (!bRead)
			{
				ConsumerErrors.push_back("Frame " + std::to_string(Job.Send.Frame) + " of stream " + Job.Send.FileName +
				                         " could not be read: " + Error);
			}
		}
	}

	bool FFrameReader::Read(FFrameSend& Send, uint64_t Sequence, IUnknown* Texture, std::string& OutError)
	{
		const uint64_t Stream = Send.Stream;
		const std::string& FileName = Send.FileName;
		const int64_t Frame = Send.Frame;
		FFrameImage Image;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (!SpareImages.empty())
			{
				Image = std::move(SpareImages.back());
				SpareImages.pop_back();
			}
		}
		const FClock::time_point Started = FClock::now();
		const bool bRead = ReadFrameImage(Texture, Image, OutError);
		const double Seconds = std::chrono::duration<double>(FClock::now() - Started).count();
		const std::optional<FMarkerReading> Reading =
		    bRead && Send.Marker ? std::optional<FMarkerReading>(ReadMarker(Image, *Send.Marker)) : std::nullopt;

		// ImageEvery is tested before it divides. With 30, frames 0, 30 and 60 are chosen;
		// negative frames are not.
		const bool bChosen = bRead && ImageEvery != 0 && Frame >= 0 && Frame % int64_t(ImageEvery) == 0;
		bool bImage = false;
		if (bChosen)
		{
			std::error_code Ignored;
			std::filesystem::create_directories(ImageFolder, Ignored);
			const std::string Path =
			    (std::filesystem::path(ImageFolder) / (FileName + "-" + FrameDigits(Frame) + ".png")).string();
			std::string ImageError;
			bImage = WritePng(Path, Image, ImageError);
			if (!bImage)
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				ConsumerErrors.push_back("Unable to write " + Path + ": " + ImageError);
			}
		}

		std::lock_guard<std::mutex> Lock(Mutex);
		// Failed reads complete their line too, before the early return below.
		Complete(Sequence, Send, Reading ? &*Reading : nullptr);
		FStreamReadCounts& Record = Counts[Stream];
		if (!bRead)
		{
			++Record.ReadErrors;
			return false;
		}
		++Record.Read;
		Record.ReadSeconds += Seconds;
		Record.MaxReadSeconds = std::max(Record.MaxReadSeconds, Seconds);
		Record.Images += bImage ? 1 : 0;
		if (bChosen)
		{
			SheetNames[Stream] = FileName;
			std::vector<FSheetCell>& Cells = Sheets[Stream];
			// The sheet keeps the first 64 chosen frames to finish; later ones still get their
			// PNG. A frame whose PNG could not be written keeps its cell.
			if (Cells.size() < SheetCells)
			{
				Cells.push_back(FSheetCell{Frame, MakeThumbnail(Image, CellWidth, CellHeight)});
			}
		}
		SpareImages.push_back(std::move(Image));
		return true;
	}

	std::map<uint64_t, FStreamReadCounts> FFrameReader::Finish(FLogBatch& Log)
	{
		{
			// The mutex must be free again before the join, since the consumer needs it to see the
			// flag and to finish its jobs.
			std::lock_guard<std::mutex> Lock(Mutex);
			bStopping = true;
		}
		QueueChanged.notify_all();
		if (Consumer.joinable())
		{
			Consumer.join();
		}
		std::lock_guard<std::mutex> Lock(Mutex);
		for (const std::string& Line : ConsumerErrors)
		{
			Log.Error(Line);
		}
		ConsumerErrors.clear();
		WriteSheets(Log);
		return Counts;
	}

	void FFrameReader::WriteSheets(FLogBatch& Log)
	{
		const uint8_t LabelColour[3] = {255, 255, 255};
		for (auto& [Stream, Cells] : Sheets)
		{
			if (Cells.empty())
			{
				continue;
			}
			// Cells were added in the order the reads finished, which may differ from frame order.
			std::sort(Cells.begin(), Cells.end(),
			          [](const FSheetCell& A, const FSheetCell& B) { return A.Frame < B.Frame; });
			const uint32_t Columns = std::min<uint32_t>(SheetColumns, uint32_t(Cells.size()));
			// Rounds up: 10 cells give 8 columns and 2 rows. With pitches of 168 and 112 the sheet
			// is 1344 x 224, and cell 9 starts at (172, 116).
			const uint32_t Rows = uint32_t((Cells.size() + Columns - 1) / Columns);
			const uint32_t PitchX = CellWidth + 2 * Margin;
			const uint32_t PitchY = CellHeight + Margin + LabelHeight;
			FFrameImage Sheet;
			Sheet.Resize(Columns * PitchX, Rows * PitchY, 32);
			for (size_t Index = 0; Index < Cells.size(); ++Index)
			{
				const FFrameImage& Small = Cells[Index].Thumbnail;
				const uint32_t Left = uint32_t(Index % Columns) * PitchX + Margin;
				const uint32_t Top = uint32_t(Index / Columns) * PitchY + Margin;
				for (uint32_t Y = 0; Y < Small.Height; ++Y)
				{
					// MakeThumbnail keeps to 160 x 90, so each copied row stays inside its cell.
					std::copy_n(Small.At(0, Y), size_t(Small.Width) * 3, Sheet.At(Left, Top + Y));
				}
				// The label sits at a fixed height even under a lower thumbnail. The cast keeps
				// the value, as only frames from 0 up get a cell.
				DrawNumber(Sheet, Left, Top + CellHeight + Margin, uint64_t(Cells[Index].Frame), LabelScale,
				           LabelColour);
			}
			const std::string Path =
			    (std::filesystem::path(ImageFolder) / (SheetNames[Stream] + "-sheet.png")).string();
			std::string Error;
			if (!WritePng(Path, Sheet, Error))
			{
				Log.Error("Unable to write " + Path + ": " + Error);
			}
		}
	}
} // namespace VantrixServer
