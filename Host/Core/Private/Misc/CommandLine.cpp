/*
 * Keeps the process command line under one mutex, in a current form that can be replaced or
 * extended and an original form fixed by the first Set. After Set("-a") and Append(" -b"), Get
 * gives "-a -b" and GetOriginal still gives "-a".
 */
#include "Misc/CommandLine.h"

#include <mutex>

namespace
{
	struct FCommandLineState
	{
		std::mutex Mutex;
		FString Current;
		FString Original;
		bool bInitialized = false;
		bool bOriginalSet = false;
	};

	FCommandLineState& GetState()
	{
		static FCommandLineState State;
		return State;
	}
} // namespace

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	State.Current = NewCommandLine ? NewCommandLine : TEXT("");
	// Only the first call records the original, even when that command line is empty.
	if (!State.bOriginalSet)
	{
		State.Original = State.Current;
		State.bOriginalSet = true;
	}
	State.bInitialized = true;
	return true;
}

const TCHAR* FCommandLine::Get()
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return *State.Current;
}

bool FCommandLine::IsInitialized()
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return State.bInitialized;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	// No separator is added, so the caller supplies the leading space. Appending does not mark the
	// command line as initialized.
	State.Current += AppendString ? AppendString : TEXT("");
}

const TCHAR* FCommandLine::GetOriginal()
{
	FCommandLineState& State = GetState();
	std::lock_guard<std::mutex> Lock(State.Mutex);
	return *State.Original;
}
