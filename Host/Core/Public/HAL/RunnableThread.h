// Stands in for the engine's FRunnableThread: Create starts a real thread that runs the runnable's Init, Run and Exit
// and returns once Init has finished; deleting the thread object stops the runnable and waits for the thread (the
// engine's Kill(true)).
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "HAL/Runnable.h"

#include <atomic>
#include <thread>

enum EThreadPriority
{
	TPri_Normal,
	TPri_AboveNormal,
	TPri_BelowNormal,
	TPri_Highest,
	TPri_Lowest,
	TPri_SlightlyBelowNormal,
	TPri_TimeCritical,
	TPri_Num,
};

enum class EThreadCreateFlags : int8
{
	None = 0,
	SMTExclusive = (1 << 0),
};
ENUM_CLASS_FLAGS(EThreadCreateFlags)

class CORE_API FRunnableThread
{
public:
	/** Starts a thread for the runnable; null if Runnable is null or the thread could not be started. */
	static FRunnableThread* Create(FRunnable* InRunnable, const TCHAR* ThreadName, uint32 InStackSize = 0,
	                               EThreadPriority InThreadPri = TPri_Normal, uint64 InThreadAffinityMask = 0,
	                               EThreadCreateFlags InCreateFlags = EThreadCreateFlags::None);

	virtual ~FRunnableThread();

	virtual void SetThreadPriority(EThreadPriority NewPriority) { ThreadPriority = NewPriority; }
	/** Calls the runnable's Stop and, when bShouldWait, waits for the thread to end. */
	virtual bool Kill(bool bShouldWait = true);
	virtual void WaitForCompletion();
	virtual void Suspend(bool bShouldPause = true) {}

	uint32 GetThreadID() const { return ThreadID.load(); }
	const FString& GetThreadName() const { return ThreadName; }
	EThreadPriority GetThreadPriority() const { return ThreadPriority; }
	/** The thread's exit code (the answer of Run); 0 before the thread ended. */
	uint32 GetExitCode() const { return ExitCode.load(); }
	/** The calling thread's FRunnableThread, or null for threads this class did not start. */
	static FRunnableThread* GetRunnableThread();

protected:
	FRunnableThread() = default;

private:
	void ThreadMain();

	FRunnable* Runnable = nullptr;
	FString ThreadName;
	EThreadPriority ThreadPriority = TPri_Normal;
	std::atomic<uint32> ThreadID{0};
	std::atomic<uint32> ExitCode{0};
	std::thread Thread;
};
