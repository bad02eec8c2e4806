/*
 * Holds process-wide application state behind static accessors: project name, run flags, frame
 * timing and timecode. Everything lives in one FAppState that is created on first use. Single
 * flags and times are atomics that can be read from any thread without a lock, while the name and
 * the timecode pair are guarded by a mutex each. The values are only stored here; nothing advances
 * the clock by itself, so callers must set the times each frame in the right order.
 */
#include "Misc/App.h"

#include <atomic>
#include <mutex>

namespace
{
	struct FAppState
	{
		std::mutex NameMutex;
		FString ProjectName;
		// Each atomic stands alone. Reading two of them, such as CurrentTime and LastTime, does
		// not give a snapshot of one moment.
		std::atomic<bool> bUseFixedTimeStep{false};
		std::atomic<bool> bIsBenchmarking{false};
		// Both deltas start at a thirtieth of a second, so a reader that runs before the first
		// SetDeltaTime sees a plausible non-zero step.
		std::atomic<double> FixedDeltaTime{1.0 / 30.0};
		std::atomic<double> DeltaTime{1.0 / 30.0};
		std::atomic<double> CurrentTime{0.0};
		std::atomic<double> LastTime{0.0};
		std::atomic<double> IdleTime{0.0};
		std::atomic<double> IdleTimeOvershoot{0.0};
		std::atomic<double> GameTime{0.0};
		std::atomic<bool> bIsGame{true};
		// Set on the game thread, read from any.
		std::mutex TimecodeMutex;
		FTimecode Timecode;
		FFrameRate TimecodeFrameRate{60, 1};

		static FAppState& Get()
		{
			// The state is allocated once and never deleted, so destructors of other static
			// objects can still call FApp while the process exits.
			static FAppState* State = new FAppState();
			return *State;
		}
	};
} // namespace

const TCHAR* FApp::GetProjectName()
{
	FAppState& State = FAppState::Get();
	std::lock_guard Lock(State.NameMutex);
	return *State.ProjectName;
}

void FApp::SetProjectName(const TCHAR* InProjectName)
{
	FAppState& State = FAppState::Get();
	std::lock_guard Lock(State.NameMutex);
	State.ProjectName = InProjectName;
}

bool FApp::IsBenchmarking()
{
	return FAppState::Get().bIsBenchmarking.load();
}

void FApp::SetBenchmarking(bool bVal)
{
	FAppState::Get().bIsBenchmarking.store(bVal);
}

bool FApp::UseFixedTimeStep()
{
	return FAppState::Get().bUseFixedTimeStep.load();
}
void FApp::SetUseFixedTimeStep(bool bVal)
{
	FAppState::Get().bUseFixedTimeStep.store(bVal);
}
double FApp::GetFixedDeltaTime()
{
	return FAppState::Get().FixedDeltaTime.load();
}
void FApp::SetFixedDeltaTime(double Seconds)
{
	FAppState::Get().FixedDeltaTime.store(Seconds);
}
double FApp::GetDeltaTime()
{
	return FAppState::Get().DeltaTime.load();
}
void FApp::SetDeltaTime(double Seconds)
{
	FAppState::Get().DeltaTime.store(Seconds);
}
double FApp::GetCurrentTime()
{
	return FAppState::Get().CurrentTime.load();
}
void FApp::SetCurrentTime(double Seconds)
{
	FAppState::Get().CurrentTime.store(Seconds);
}
double FApp::GetLastTime()
{
	return FAppState::Get().LastTime.load();
}
void FApp::UpdateLastTime()
{
	// Call this before SetCurrentTime for the new frame. With CurrentTime at 10.0, LastTime
	// becomes 10.0, and setting CurrentTime to 10.5 then leaves a difference of 0.5. In the
	// reverse order the difference would be zero.
	FAppState::Get().LastTime.store(FAppState::Get().CurrentTime.load());
}
double FApp::GetIdleTime()
{
	return FAppState::Get().IdleTime.load();
}
void FApp::SetIdleTime(double Seconds)
{
	FAppState::Get().IdleTime.store(Seconds);
}
double FApp::GetIdleTimeOvershoot()
{
	return FAppState::Get().IdleTimeOvershoot.load();
}
void FApp::SetIdleTimeOvershoot(double Seconds)
{
	FAppState::Get().IdleTimeOvershoot.store(Seconds);
}
double FApp::GetGameTime()
{
	return FAppState::Get().GameTime.load();
}
void FApp::SetGameTime(double Seconds)
{
	FAppState::Get().GameTime.store(Seconds);
}
bool FApp::IsGame()
{
	return FAppState::Get().bIsGame.load();
}
void FApp::SetIsGame(bool bInIsGame)
{
	FAppState::Get().bIsGame.store(bInIsGame);
}
FTimecode FApp::GetTimecode()
{
	FAppState& State = FAppState::Get();
	std::lock_guard Lock(State.TimecodeMutex);
	return State.Timecode;
}
FFrameRate FApp::GetTimecodeFrameRate()
{
	FAppState& State = FAppState::Get();
	std::lock_guard Lock(State.TimecodeMutex);
	return State.TimecodeFrameRate;
}
void FApp::SetTimecodeAndFrameRate(FTimecode InTimecode, FFrameRate InTimecodeFrameRate)
{
	FAppState& State = FAppState::Get();
	std::lock_guard Lock(State.TimecodeMutex);
	// One lock covers both stores, so neither getter can run between them.
	State.Timecode = InTimecode;
	State.TimecodeFrameRate = InTimecodeFrameRate;
}
