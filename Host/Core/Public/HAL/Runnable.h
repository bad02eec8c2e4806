// Stands in for the engine's FRunnable: the work a FRunnableThread runs (Init, Run, Stop, Exit,
// GetSingleThreadInterface, in the engine's virtual order).
#pragma once

#include "CoreTypes.h"

class FSingleThreadRunnable;

class CORE_API FRunnable
{
public:
	/** Runs on the new thread before Run; false skips Run and Exit. */
	virtual bool Init() { return true; }
	/** The thread's work; the answer is the thread's exit code. */
	virtual uint32 Run() = 0;
	/** Asks Run to finish early; called from another thread. */
	virtual void Stop() {}
	/** Runs on the thread after Run. */
	virtual void Exit() {}
	virtual FSingleThreadRunnable* GetSingleThreadInterface() { return nullptr; }
	virtual ~FRunnable() = default;
};
