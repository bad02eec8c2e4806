// Stands in for the engine's FEvent: a manual- or auto-reset synchronisation event; Wait takes milliseconds (MAX_uint32
// waits for ever) and answers whether the event was triggered.
#pragma once

#include "CoreTypes.h"

#include <condition_variable>
#include <mutex>

enum class EEventMode
{
	AutoReset,
	ManualReset
};

class CORE_API FEvent
{
public:
	explicit FEvent(bool bInManualReset = false) : bManualReset(bInManualReset) {}
	virtual ~FEvent() = default;
	FEvent(const FEvent&) = delete;
	FEvent& operator=(const FEvent&) = delete;

	virtual bool Create(bool bIsManualReset = false);
	virtual bool IsManualReset() { return bManualReset; }
	virtual void Trigger();
	virtual void Reset();
	virtual bool Wait(uint32 WaitTime, const bool bIgnoreThreadIdleStats = false);
	bool Wait() { return Wait(0xffffffffu); }

private:
	std::mutex Mutex;
	std::condition_variable Condition;
	bool bManualReset;
	bool bTriggered = false;
};

/** Owns an event taken from the pool and returns it when destroyed. */
class CORE_API FEventRef
{
public:
	explicit FEventRef(EEventMode Mode = EEventMode::AutoReset);
	~FEventRef();
	FEventRef(const FEventRef&) = delete;
	FEventRef& operator=(const FEventRef&) = delete;

	FEvent* operator->() const { return Event; }
	FEvent* Get() const { return Event; }

private:
	FEvent* Event;
};
