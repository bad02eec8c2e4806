/*
 * Implements a waitable event as a flag guarded by a mutex, with a condition variable to wake
 * waiters, plus a holder that borrows an event from the platform pool for its lifetime.
 */
#include "HAL/Event.h"

#include "HAL/PlatformProcess.h"

#include <chrono>

bool FEvent::Create(bool bIsManualReset)
{
	std::lock_guard Lock(Mutex);
	bManualReset = bIsManualReset;
	bTriggered = false;
	return true;
}

void FEvent::Trigger()
{
	// Notify under the lock: a waiter may destroy the event as soon as it wakes.
	std::lock_guard Lock(Mutex);
	bTriggered = true;
	if (bManualReset)
	{
		Condition.notify_all();
	}
	else
	{
		Condition.notify_one();
	}
}

void FEvent::Reset()
{
	std::lock_guard Lock(Mutex);
	bTriggered = false;
}

bool FEvent::Wait(uint32 WaitTime, const bool bIgnoreThreadIdleStats)
{
	std::unique_lock Lock(Mutex);
	const auto IsTriggered = [this] { return bTriggered; };
	bool bResult = true;
	if (WaitTime == 0xffffffffu)
	{
		Condition.wait(Lock, IsTriggered);
	}
	else
	{
		// The predicate absorbs spurious wakeups; a WaitTime of 0 just reports the current state,
		// and a timeout returns false.
		bResult = Condition.wait_for(Lock, std::chrono::milliseconds(WaitTime), IsTriggered);
	}
	// An auto-reset event is consumed by the one waiter that succeeds, still under the lock.
	if (bResult && !bManualReset)
	{
		bTriggered = false;
	}
	return bResult;
}

FEventRef::FEventRef(EEventMode Mode) : Event(FPlatformProcess::GetSynchEventFromPool(Mode == EEventMode::ManualReset))
{
}

FEventRef::~FEventRef()
{
	FPlatformProcess::ReturnSynchEventToPool(Event);
}
