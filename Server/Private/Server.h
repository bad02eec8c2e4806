// The state of one run of the stand-in library, from pv_initialise to pv_shutdown: the show node it
// plays, the active schema, the frame clock and everything it records in its output folder. Callers
// hold one lock around every call; only the wait of pv_awaitFrameData happens outside it (see
// FAwaitPlan).

#pragma once

#include "FrameReader.h"
#include "MemorySampler.h"
#include "PivoraRecords.h"
#include "SchemaStore.h"
#include "ServerConfig.h"
#include "ServerLog.h"
#include "Show.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantrixServer
{
	using FClock = std::chrono::steady_clock;

	// What one pv_awaitFrameData call does: wait until WakeAt without the lock, then finish.
	struct FAwaitPlan
	{
		enum class EAction
		{
			Deliver,   // serve frame Frame
			SkipFrame, // frame Frame lies in a not-requested span: consume it, answer NotRequested
			Timeout,   // answer Timeout
			Ended      // the show has no more frames: answer NotRequested
		};

		EAction Action = EAction::Ended;
		int64_t Frame = 0;
		FClock::time_point WakeAt;
	};

	class FServer
	{
	public:
		// Reads the configuration and the show and opens the output folder. Returns null with the
		// failure in OutResult when the version or the configuration is refused.
		static FServer* Start(int32_t Major, int32_t Minor, FLogBatch& Log, PvError& OutResult);

		~FServer();

		bool SpeaksVersion(int32_t Major, int32_t Minor) const;
		// Writes the summary and closes the output files.
		void Finish(FLogBatch& Log);

		PvError SetSchema(const PvSchema* Schema, FLogBatch& Log);
		PvError SaveSchema(const char* ProjectPath, const PvSchema* Schema, FLogBatch& Log);
		PvError LoadSchema(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size, FLogBatch& Log);
		PvError GetStreams(PvStreamList* Buffer, uint32_t* Size);

		FAwaitPlan PlanAwait(int32_t TimeoutMs);
		// CallerStack is the stack address of the pv_awaitFrameData call, so that a pause shows whether the
		// caller's stack grows while it waits again and again.
		PvError FinishAwait(const FAwaitPlan& Plan, PvFrameInfo* Frame, double WaitedSeconds, uintptr_t CallerStack,
		                    FLogBatch& Log);

		PvError GetFrameParameters(uint64_t SceneKey, float* Values, uint64_t ByteSize, FLogBatch& Log);
		PvError GetFrameCamera(uint64_t StreamHandle, PvCameraInfo* Camera);
		PvError SendFrame(uint64_t StreamHandle, int32_t FrameType, const PvFrameTexture* Texture,
		                  const PvCameraResponse* Camera, FLogBatch& Log);
		void SetFollower(int32_t bFollower);
		void BeginFollowerFrame(double TrackedTime);

		void LogToVantrix(const char* Text);
		void SendProfilingData(const PvProfilingEntry* Entries, int32_t Count);
		void SetNewStatusMessage(const char* Text);

	private:
		struct FProfilingValue
		{
			uint64_t Count = 0;
			double Last = 0.0;
			double Sum = 0.0;
			double Min = 0.0;
			double Max = 0.0;
		};

		struct FGivenCamera
		{
			double TrackedTime = 0.0;
			PvCameraInfo Camera{};
		};

		// Which frames something happened to, one bit each up to the highest marked; frame numbers outside
		// 0 .. Limit - 1 are not kept.
		struct FFrameFlags
		{
			std::vector<bool> Bits;
			uint64_t Count = 0;

			void Mark(int64_t Frame, int64_t Limit)
			{
				if (Frame < 0 || Frame >= Limit)
				{
					return;
				}
				if (size_t(Frame) >= Bits.size())
				{
					Bits.resize(size_t(Frame) + 1);
				}
				if (!Bits[size_t(Frame)])
				{
					Bits[size_t(Frame)] = true;
					++Count;
				}
			}
			bool Has(int64_t Frame) const { return Frame >= 0 && size_t(Frame) < Bits.size() && Bits[size_t(Frame)]; }
		};

		struct FStreamRecord
		{
			uint64_t FramesReceived = 0;
			uint64_t CamerasGiven = 0;
			uint64_t FenceOrderErrors = 0;
			uint64_t LastFenceValue = 0;    // of the last Direct3D 12 send; 0 before the first
			FFrameFlags SentFrames;         // every send of a served frame, refused ones too
			std::deque<FGivenCamera> Given; // newest last, bounded
		};

		// A run of time-outs between two other answers of pv_awaitFrameData: how long it lasted, and what the
		// caller's stack and the process's resident memory did over it.
		struct FPause
		{
			int64_t BeforeFrame = 0;
			uint64_t Timeouts = 0;
			FClock::time_point Began;
			double Seconds = 0.0;
			uintptr_t StackLowest = 0;
			uintptr_t StackHighest = 0;
			uint64_t ResidentKbAtStart = 0;
			uint64_t ResidentKbAtEnd = 0;
			bool bEnded = false; // false: the run shut down during the pause
		};

		FServer() = default;

		void NoteTimeout(int64_t Frame, uintptr_t CallerStack);
		void EndPause(bool bEnded);

		void MakeActive(FSchemaCopy Schema, const char* Source);
		void WriteActiveSchema();
		bool LimitedError(const char* Kind);
		PvCameraInfo MakeCamera(const FStreamSpec& Stream) const;
		// Checks the texture of a send and reads it (Direct3D 11) or queues its read (Direct3D 12).
		PvError CheckFrameTexture(const FStreamSpec& Stream, int32_t FrameType, const PvFrameTexture& Texture,
		                          FLogBatch& Log) const;
		void ReadFrameTexture(FFrameSend Send, int32_t FrameType, const PvFrameTexture& Texture, FLogBatch& Log);
		std::string WriteSummary(const std::map<uint64_t, FStreamReadCounts>& ReadCounts) const;

		FServerConfig Config;
		FShow Show;
		int32_t RequestedMajor = 0;
		int32_t RequestedMinor = 0;
		std::string ShowProjectPath;

		std::FILE* LogFile = nullptr;
		std::FILE* StatusFile = nullptr;
		std::FILE* FramesFile = nullptr;
		std::FILE* ProfilingFile = nullptr;
		FMemorySampler Memory;
		std::unique_ptr<FFrameReader> Reader;
		uint32_t ImageEvery = 0;

		std::optional<FSchemaCopy> ActiveSchema;
		std::string ActiveSchemaSource;
		std::string LastProject; // normalised path of the last schema saved or loaded

		// Frame clock.
		bool bClockStarted = false;
		FClock::time_point ClockStart;
		int64_t NextFrame = 0;
		int64_t CurrentFrame = 0;
		double CurrentTime = 0.0;
		std::map<int64_t, int32_t> PendingTimeouts;
		bool bEndReported = false;

		bool bFollower = false;
		uint64_t FollowerFrames = 0;

		// Counters for the summary.
		FClock::time_point StartedAt;
		std::optional<FClock::time_point> FirstFrameAt;
		FClock::time_point LastFrameAt;
		uint64_t LogCalls = 0;
		uint64_t LogLines = 0;
		uint64_t StatusMessages = 0;
		std::string LastStatus;
		uint64_t FramesServed = 0;
		FFrameFlags ServedFrames; // awaited or begun as a follower
		uint64_t Timeouts = 0;
		std::optional<FPause> CurrentPause;
		std::optional<FPause> LongestPause; // the one with the most time-outs
		uint64_t NotRequested = 0;
		uint64_t EndedAnswers = 0;
		double AwaitSeconds = 0.0;
		double MaxAwaitSeconds = 0.0;
		uint64_t ParameterFetches = 0;
		uint64_t ParameterRefusals = 0;
		uint64_t CameraFetches = 0;
		uint64_t FramesRefused = 0;
		uint64_t FramesD3D11 = 0;
		uint64_t FramesD3D12 = 0;
		uint64_t SchemasSaved = 0;
		uint64_t SchemasLoaded = 0;
		uint64_t SchemasSet = 0;
		std::map<uint64_t, FStreamRecord> Streams;
		std::vector<std::string> ProfilingOrder;
		std::map<std::string, FProfilingValue> Profiling;
		std::map<std::string, int> ErrorsLogged;
	};
} // namespace VantrixServer
