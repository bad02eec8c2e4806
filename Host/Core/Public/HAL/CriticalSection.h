// Stands in for the engine's FCriticalSection (a recursive mutex, as the engine's is) and FRWLock.
#pragma once

#include "CoreTypes.h"

#include <mutex>
#include <shared_mutex>

// Gives the standard library's mutexes the engine's locking interface; each successful lock,
// including a Try call that answers true, needs a matching unlock on the same thread.
class FCriticalSection
{
public:
	FCriticalSection() = default;
	FCriticalSection(const FCriticalSection&) = delete;
	FCriticalSection& operator=(const FCriticalSection&) = delete;

	void Lock() { Mutex.lock(); }
	bool TryLock() { return Mutex.try_lock(); }
	void Unlock() { Mutex.unlock(); }

private:
	std::recursive_mutex Mutex;
};

class FRWLock
{
public:
	FRWLock() = default;
	FRWLock(const FRWLock&) = delete;
	FRWLock& operator=(const FRWLock&) = delete;

	void ReadLock() { Mutex.lock_shared(); }
	void WriteLock() { Mutex.lock(); }
	bool TryReadLock() { return Mutex.try_lock_shared(); }
	bool TryWriteLock() { return Mutex.try_lock(); }
	void ReadUnlock() { Mutex.unlock_shared(); }
	void WriteUnlock() { Mutex.unlock(); }

private:
	// Not recursive: a thread already holding either lock must not ask for it again.
	std::shared_mutex Mutex;
};

// A plain alias, so it excludes threads of this process only.
typedef FCriticalSection FSystemWideCriticalSection;
