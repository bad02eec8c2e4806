// Runnables and threads, events, time that a test can fix, FApp and the cycle stats.
#include "CoreMinimal.h"
#include "HAL/Event.h"
#include "HAL/PlatformTLS.h"
#include "HAL/Runnable.h"
#include "HAL/RunnableThread.h"
#include "HAL/ThreadSafeBool.h"
#include "HAL/ThreadSafeCounter.h"
#include "Misc/App.h"
#include "Stats/Stats.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// These declarations give the stat its description and group, which the time test reads back from
// the registry by the name STAT_CoreTestScope.
DECLARE_STATS_GROUP(TEXT("CoreTest"), STATGROUP_CoreTest, STATCAT_Advanced);
DECLARE_CYCLE_STAT(TEXT("Core Test Scope"), STAT_CoreTestScope, STATGROUP_CoreTest);

namespace
{
	/** Loops until stopped, recording what ran where. */
	class FLoopRunnable : public FRunnable
	{
	public:
		// The worker and the test thread share these fields, hence the atomics. bInitResult can be
		// a plain bool because the test sets it before the thread is created.
		std::atomic<bool> bInitRan{false};
		std::atomic<bool> bExitRan{false};
		std::atomic<bool> bStopRequested{false};
		std::atomic<int32> Iterations{0};
		std::atomic<uint32> RunThreadId{0};
		bool bInitResult = true;

		bool Init() override
		{
			bInitRan = true;
			return bInitResult;
		}
		// The loop ends only once Stop has set the flag. The thread id is stored before the first
		// count, so a non-zero Iterations means that RunThreadId is set too.
		uint32 Run() override
		{
			RunThreadId = FPlatformTLS::GetCurrentThreadId();
			while (!bStopRequested)
			{
				++Iterations;
				FPlatformProcess::Sleep(0.001f);
			}
			return 7;
		}
		void Stop() override { bStopRequested = true; }
		void Exit() override { bExitRan = true; }
	};

	TEST(Thread, DeletingTheThreadStopsTheRunnableAndWaits)
	{
		// The thread uses this runnable through a pointer, so the runnable must outlive it.
		// Deleting the thread before the end of the scope ensures that.
		FLoopRunnable Runnable;
		FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("CoreTestWorkerWithALongName"));
		ASSERT_NE(Thread, nullptr);
		EXPECT_TRUE(Runnable.bInitRan) << "Create returns after Init";
		EXPECT_TRUE(Thread->GetThreadName().Equals(TEXT("CoreTestWorkerWithALongName")));
		// Wait for the first pass of the loop. Otherwise the delete could come before Run has done
		// anything, and the thread id check would compare against the initial 0.
		while (Runnable.Iterations.load() == 0)
		{
			FPlatformProcess::Sleep(0.001f);
		}
		// Deletion calls Stop and then waits for the thread to end, so Exit has already run when
		// the next lines check it.
		delete Thread;
		EXPECT_TRUE(Runnable.bStopRequested);
		EXPECT_TRUE(Runnable.bExitRan) << "the thread finished before delete returned";
		EXPECT_NE(Runnable.RunThreadId.load(), FPlatformTLS::GetCurrentThreadId());
	}

	TEST(Thread, FailedInitSkipsRunAndExit)
	{
		FLoopRunnable Runnable;
		Runnable.bInitResult = false;
		FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("CoreTestNoInit"));
		// A failed Init still yields a thread object, which the caller must delete. Waiting for
		// completion first makes the checks for a skipped Run and Exit conclusive.
		ASSERT_NE(Thread, nullptr);
		Thread->WaitForCompletion();
		EXPECT_EQ(Runnable.Iterations.load(), 0);
		EXPECT_FALSE(Runnable.bExitRan);
		delete Thread;
		EXPECT_EQ(FRunnableThread::Create(nullptr, TEXT("none")), nullptr);
	}

	TEST(Thread, EventsWaitAndTimeOut)
	{
		// The argument false asks for an auto-reset event. Wait takes milliseconds, and Wait(0)
		// only polls.
		FEvent* AutoReset = FPlatformProcess::GetSynchEventFromPool(false);
		EXPECT_FALSE(AutoReset->Wait(1));
		AutoReset->Trigger();
		EXPECT_TRUE(AutoReset->Wait(0));
		EXPECT_FALSE(AutoReset->Wait(0)) << "an auto-reset event resets when a wait succeeds";
		FPlatformProcess::ReturnSynchEventToPool(AutoReset);

		FEventRef Manual(EEventMode::ManualReset);
		// It doesn't matter whether the trigger comes before or after the wait, because a
		// manual-reset event stays set; the second wait shows that. The thread must be joined
		// before its std::thread is destroyed, or the program terminates.
		std::thread Trigger([&Manual] { Manual->Trigger(); });
		EXPECT_TRUE(Manual->Wait());
		EXPECT_TRUE(Manual->Wait(0));
		Trigger.join();

		FThreadSafeCounter Counter;
		// Increment returns the new value, but Add returns the old one: 1 comes back while the
		// counter moves to 6. AtomicSet also returns the old value.
		EXPECT_EQ(Counter.Increment(), 1);
		EXPECT_EQ(Counter.Add(5), 1);
		EXPECT_EQ(Counter.GetValue(), 6);
		FThreadSafeBool Flag;
		EXPECT_FALSE(Flag.AtomicSet(true));
		EXPECT_TRUE(Flag);
	}

	TEST(Time, TestsCanFixTimeAndStatsRecordScopes)
	{
		FPlatformTime::SetFixedSecondsForTesting(100.0);
		EXPECT_DOUBLE_EQ(FPlatformTime::Seconds(), 100.0);
		EXPECT_EQ(FPlatformTime::Cycles64(), 1000000000ull);
		EXPECT_DOUBLE_EQ(FPlatformTime::ToSeconds64(FPlatformTime::Cycles64()), 100.0);
		{
			SCOPE_CYCLE_COUNTER(STAT_CoreTestScope);
			// Moving the fixed clock inside the scope gives it an exact length. At 10,000,000
			// cycles a second, 0.25 seconds is 2,500,000 cycles.
			FPlatformTime::SetFixedSecondsForTesting(100.25);
		}
		// The real clock may return only after the scope has closed, or the scope would end on
		// real time. The sleep check below needs it running again.
		FPlatformTime::ClearFixedSecondsForTesting();
		FCycleStatRecord Record;
		ASSERT_TRUE(FCycleStatRegistry::Find(FName(TEXT("STAT_CoreTestScope")), Record));
		EXPECT_EQ(Record.LastCycles, 2500000ull);
		EXPECT_EQ(Record.CallCount, 1ull);
		EXPECT_TRUE(Record.Description.Equals(TEXT("Core Test Scope")));
		EXPECT_EQ(Record.GroupName, FName(TEXT("STATGROUP_CoreTest")));

		const double Before = FPlatformTime::Seconds();
		FPlatformProcess::Sleep(0.01f);
		EXPECT_GE(FPlatformTime::Seconds() - Before, 0.009);
		{
			// This macro needs no declaration beforehand; it registers its stat under the given
			// name.
			QUICK_SCOPE_CYCLE_COUNTER(STAT_CoreTestQuick);
		}
		EXPECT_EQ(FCycleStatRegistry::Find(FName(TEXT("STAT_CoreTestQuick")), Record), true);
	}

	TEST(App, TimeStepAndFrameTimes)
	{
		FApp::SetUseFixedTimeStep(true);
		FApp::SetFixedDeltaTime(1.0 / 50.0);
		FApp::SetCurrentTime(10.0);
		// UpdateLastTime copies the current time into the last time, so it has to run before the
		// new current time is set.
		FApp::UpdateLastTime();
		FApp::SetCurrentTime(10.02);
		EXPECT_TRUE(FApp::UseFixedTimeStep());
		EXPECT_DOUBLE_EQ(FApp::GetFixedDeltaTime(), 0.02);
		EXPECT_DOUBLE_EQ(FApp::GetLastTime(), 10.0);
		EXPECT_DOUBLE_EQ(FApp::GetCurrentTime(), 10.02);
		// These settings are static and shared by the whole process, so the fixed step is switched
		// off again for later tests.
		FApp::SetUseFixedTimeStep(false);
		EXPECT_FALSE(FApp::IsBenchmarking());
		const FString Base = FPlatformProcess::BaseDir();
		EXPECT_TRUE(Base.EndsWith(TEXT("/")));
		EXPECT_TRUE(Base.StartsWith(TEXT("/")));
	}
} // namespace
