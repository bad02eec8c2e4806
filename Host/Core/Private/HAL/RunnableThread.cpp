#include "HAL/RunnableThread.h"

#include "Containers/StringConv.h"
#include "HAL/Event.h"
#include "HAL/PlatformTLS.h"
#include "Misc/AssertionMacros.h"

#include <pthread.h>
#include <system_error>

namespace
{
	thread_local FRunnableThread* GCurrentRunnableThread = nullptr;

	/** Lets the protected constructor be reached from Create. */
	class FHostRunnableThread final : public FRunnableThread
	{
	};
} // namespace

FRunnableThread* FRunnableThread::Create(FRunnable* InRunnable, const TCHAR* ThreadName, uint32 InStackSize,
                                         EThreadPriority InThreadPri, uint64 InThreadAffinityMask,
                                         EThreadCreateFlags InCreateFlags)
{
	if (!InRunnable)
	{
		return nullptr;
	}
	FRunnableThread* NewThread = new FHostRunnableThread();
	NewThread->Runnable = InRunnable;
	NewThread->ThreadName = ThreadName ? ThreadName : TEXT("Unnamed");
	NewThread->ThreadPriority = InThreadPri;

	FEvent InitDone(true);
	try
	{
		NewThread->Thread = std::thread(
		    [NewThread, &InitDone]()
		    {
			    GCurrentRunnableThread = NewThread;
			    NewThread->ThreadID.store(FPlatformTLS::GetCurrentThreadId());
			    // The system keeps at most 15 characters of a thread's name.
			    const FString ShortName = NewThread->ThreadName.Left(15);
			    pthread_setname_np(pthread_self(), TCHAR_TO_UTF8(*ShortName));
			    if (NewThread->Runnable->Init())
			    {
				    InitDone.Trigger();
				    NewThread->ThreadMain();
			    }
			    else
			    {
				    InitDone.Trigger();
			    }
		    });
	}
	catch (const std::system_error&)
	{
		delete NewThread;
		return nullptr;
	}
	// Like the engine, return once the runnable's Init has run on the new thread.
	InitDone.Wait();
	return NewThread;
}

void FRunnableThread::ThreadMain()
{
	ExitCode.store(Runnable->Run());
	Runnable->Exit();
}

FRunnableThread::~FRunnableThread()
{
	Kill(true);
}

bool FRunnableThread::Kill(bool bShouldWait)
{
	if (Runnable && Thread.joinable())
	{
		Runnable->Stop();
	}
	if (bShouldWait)
	{
		WaitForCompletion();
	}
	return true;
}

void FRunnableThread::WaitForCompletion()
{
	if (Thread.joinable())
	{
		checkf(Thread.get_id() != std::this_thread::get_id(), TEXT("Thread %s cannot wait for itself"), *ThreadName);
		Thread.join();
	}
}

FRunnableThread* FRunnableThread::GetRunnableThread()
{
	return GCurrentRunnableThread;
}
