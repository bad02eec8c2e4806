// Log categories, the redirector's game-thread buffering and the console and file devices.
#include "CoreMinimal.h"
#include "HAL/PlatformTLS.h"
#include "Misc/OutputDeviceConsole.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceRedirector.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

// Follows log lines from the macro through category filtering and the global redirector to the
// devices. Small devices defined here record, drop or print what they receive, and a scope object
// registers them with GLog for the length of a test. Lines from other threads wait in GLog until
// the game thread logs or flushes, unless a device accepts any thread, so the tests must run on
// the game thread. The end of the file replaces the global allocation operators to count heap use
// while a line is logged.
DEFINE_LOG_CATEGORY_STATIC(LogCoreTest, Log, All);
// The second argument is the starting verbosity and the third the ceiling: Log lines are dropped
// at first, and Verbose is the most that can be switched on at run time.
DEFINE_LOG_CATEGORY_STATIC(LogCoreTestQuiet, Warning, Verbose);

namespace
{
	struct FCapturedLine
	{
		// An owned string, so the text stays valid after Serialize returns.
		FString Text;
		ELogVerbosity::Type Verbosity;
		FName Category;
		// The thread that ran Serialize, which for a buffered line is the flushing thread and not
		// the one that logged it.
		uint32 ThreadId;
	};

	/** Records every line with the thread it arrived on. */
	class FCaptureDevice : public FOutputDevice
	{
	public:
		// Pass true to receive lines directly on the logging thread; the default leaves the device
		// to the game thread.
		explicit FCaptureDevice(bool bInAnyThread = false) : bAnyThread(bInAnyThread) {}

		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// A device open to any thread can be called by several at once, and Take may run at
			// the same time, so both hold the lock.
			std::lock_guard Lock(Mutex);
			Lines.Add({V, Verbosity, Category, FPlatformTLS::GetCurrentThreadId()});
		}
		bool CanBeUsedOnAnyThread() const override { return bAnyThread; }

		TArray<FCapturedLine> Take()
		{
			std::lock_guard Lock(Mutex);
			// Moving the array out leaves it empty, so each call returns just the lines that
			// arrived since the one before.
			return MoveTemp(Lines);
		}

	private:
		bool bAnyThread;
		std::mutex Mutex;
		TArray<FCapturedLine> Lines;
	};

	/** Adds a device to GLog for one test. */
	class FScopedDevice
	{
	public:
		// GLog gets a bare pointer, so the device must outlive this object. Declare the device
		// first; destruction in reverse order then unregisters it before it goes away.
		explicit FScopedDevice(FOutputDevice& InDevice) : Device(InDevice) { GLog->AddOutputDevice(&Device); }
		~FScopedDevice() { GLog->RemoveOutputDevice(&Device); }

	private:
		FOutputDevice& Device;
	};

	TEST(Log, CategoriesFilterByVerbosity)
	{
		FCaptureDevice Capture;
		FScopedDevice Scope(Capture);
		UE_LOG(LogCoreTest, Verbose, TEXT("hidden"));
		UE_LOG(LogCoreTest, Log, TEXT("shown %d"), 1);
		UE_LOG(LogCoreTestQuiet, Log, TEXT("below default"));
		UE_LOG(LogCoreTestQuiet, Warning, TEXT("warned"));
		// Asking for All is capped at Verbose, the ceiling given in the category's definition.
		LogCoreTestQuiet.SetVerbosity(ELogVerbosity::All);
		EXPECT_EQ(LogCoreTestQuiet.GetVerbosity(), ELogVerbosity::Verbose) << "limited to the compiled-in verbosity";
		UE_LOG(LogCoreTestQuiet, Verbose, TEXT("now shown"));
		// The category is a static shared by the whole file, so its raised verbosity must not leak
		// into later tests.
		LogCoreTestQuiet.ResetToDefault();
		EXPECT_TRUE(UE_LOG_ACTIVE(LogCoreTest, Log));
		EXPECT_FALSE(UE_LOG_ACTIVE(LogCoreTest, Verbose));

		const TArray<FCapturedLine> Lines = Capture.Take();
		// Of the five lines above, "hidden" and "below default" are filtered out.
		ASSERT_EQ(Lines.Num(), 3);
		EXPECT_TRUE(Lines[0].Text.Equals(TEXT("shown 1")));
		EXPECT_EQ(Lines[0].Category, FName(TEXT("LogCoreTest")));
		EXPECT_EQ(Lines[1].Verbosity, ELogVerbosity::Warning);
		EXPECT_TRUE(Lines[2].Text.Equals(TEXT("now shown")));
		// Categories can be looked up by name, and the lookup gives the very object the macro
		// defined.
		EXPECT_EQ(FLogCategoryBase::Find(FName(TEXT("LogCoreTest"))), &LogCoreTest);
	}

	TEST(Log, OtherThreadsWaitForTheGameThreadUnlessTheDeviceAllowsAnyThread)
	{
		// The rest depends on this thread being the one that device lines are held for.
		ASSERT_TRUE(IsInGameThread());
		FCaptureDevice GameThreadOnly;
		FCaptureDevice AnyThread(true);
		FScopedDevice ScopeA(GameThreadOnly);
		FScopedDevice ScopeB(AnyThread);

		uint32 WorkerId = 0;
		std::thread Worker(
		    [&WorkerId]
		    {
			    WorkerId = FPlatformTLS::GetCurrentThreadId();
			    UE_LOG(LogCoreTest, Warning, TEXT("from worker %d"), 1);
			    UE_LOG(LogCoreTest, Log, TEXT("from worker %d"), 2);
		    });
		// Joining makes sure that both lines are logged and WorkerId is written before either is
		// read.
		Worker.join();

		const TArray<FCapturedLine> Immediate = AnyThread.Take();
		ASSERT_EQ(Immediate.Num(), 2);
		EXPECT_EQ(Immediate[0].ThreadId, WorkerId);
		EXPECT_TRUE(GameThreadOnly.Take().IsEmpty()) << "nothing reaches a game-thread device on another thread";
		// Delivery to the any-thread device does not take a line out of the buffer; both still
		// wait for the other device.
		EXPECT_EQ(GLog->GetNumBufferedLines(), 2);

		GLog->FlushThreadedLogs();
		const TArray<FCapturedLine> Flushed = GameThreadOnly.Take();
		ASSERT_EQ(Flushed.Num(), 2);
		EXPECT_TRUE(Flushed[0].Text.Equals(TEXT("from worker 1")));
		EXPECT_EQ(Flushed[0].Verbosity, ELogVerbosity::Warning);
		EXPECT_EQ(Flushed[0].Category, FName(TEXT("LogCoreTest")));
		// The flush calls the device on the flushing thread, while text, verbosity and category
		// stay as logged by the worker.
		EXPECT_EQ(Flushed[1].ThreadId, FPlatformTLS::GetCurrentThreadId());

		std::thread Again([] { UE_LOG(LogCoreTest, Log, TEXT("earlier")); });
		Again.join();
		// No explicit flush here: this line must first push out "earlier", or the device would see
		// the two in the wrong order.
		UE_LOG(LogCoreTest, Log, TEXT("later"));
		const TArray<FCapturedLine> Ordered = GameThreadOnly.Take();
		ASSERT_EQ(Ordered.Num(), 2) << "logging on the game thread first hands over what other threads logged";
		EXPECT_TRUE(Ordered[0].Text.Equals(TEXT("earlier")));
		EXPECT_TRUE(Ordered[1].Text.Equals(TEXT("later")));
	}

	/** Removes another device, and then itself, while a line is being handed out. */
	class FRemovingDevice : public FOutputDevice
	{
	public:
		// Must be set before the device is registered, as Serialize hands it straight to GLog.
		FOutputDevice* Victim = nullptr;
		int32 Calls = 0;

		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			++Calls;
			GLog->RemoveOutputDevice(Victim);
			GLog->RemoveOutputDevice(this);
			// By now this device has unregistered itself, so the nested line does not come back to
			// it. Logging before the removal would call Serialize again from within itself.
			UE_LOG(LogCoreTest, Log, TEXT("logged from inside a device"));
		}
	};

	TEST(Log, DevicesMayBeRemovedWhileALineIsHandedOut)
	{
		FRemovingDevice Remover;
		FCaptureDevice Victim;
		Remover.Victim = &Victim;
		// The remover is registered first and gets "first" before the victim does, so the victim
		// is gone before its turn.
		GLog->AddOutputDevice(&Remover);
		GLog->AddOutputDevice(&Victim);
		UE_LOG(LogCoreTest, Log, TEXT("first"));
		UE_LOG(LogCoreTest, Log, TEXT("second"));
		// One call in all: neither the nested line nor "second" reaches the remover.
		EXPECT_EQ(Remover.Calls, 1);
		EXPECT_TRUE(Victim.Take().IsEmpty());
		EXPECT_FALSE(GLog->IsRedirectingTo(&Remover));
		EXPECT_FALSE(GLog->IsRedirectingTo(&Victim));
	}

	TEST(Log, ConsoleAndFileLinesUseTheEngineLayout)
	{
		// The layout is category, verbosity, text. Plain Log verbosity is left out, and in the
		// last case NAME_None drops the category.
		EXPECT_TRUE(FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Log, FName(TEXT("LogPivora")), TEXT("Started"))
		                .Equals(TEXT("LogPivora: Started")));
		EXPECT_TRUE(FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Warning, FName(TEXT("LogPivora")), TEXT("Odd"))
		                .Equals(TEXT("LogPivora: Warning: Odd")));
		EXPECT_TRUE(FOutputDeviceHelper::FormatLogLine(ELogVerbosity::Error, NAME_None, TEXT("Bare"))
		                .Equals(TEXT("Error: Bare")));

		FOutputDeviceConsole Console;
		// Capturing starts before anything is logged, and the inner scope unregisters the console
		// before the captured text is read.
		testing::internal::CaptureStdout();
		{
			FScopedDevice Scope(Console);
			UE_LOG(LogCoreTest, Display, TEXT("Caf\u00e9 %s"), TEXT("ok"));
			UE_LOG(LogCoreTest, Log, TEXT("plain"));
		}
		// Output is UTF-8, so the single character U+00E9 appears as the two bytes c3 a9.
		EXPECT_EQ(testing::internal::GetCapturedStdout(), "LogCoreTest: Display: Caf\xc3\xa9 ok\nLogCoreTest: plain\n");

		const PivoraTest::FTempDirectory Folder;
		// Nothing in this test creates the "sub" folder before the file device is given a path
		// inside it.
		const std::string Path = (Folder.Path() / "sub" / "run.log").string();
		{
			FOutputDeviceFile File(UTF8_TO_TCHAR(Path.c_str()));
			FScopedDevice Scope(File);
			std::thread Worker([] { UE_LOG(LogCoreTest, Error, TEXT("worker line")); });
			// The worker has finished before the game line is logged, so its line must come first
			// in the file.
			Worker.join();
			UE_LOG(LogCoreTest, Log, TEXT("game line"));
			// Opened while the device still has the file, so the line can be read only if it has
			// already left the device's buffer.
			std::ifstream Early(Path);
			std::string First;
			std::getline(Early, First);
			EXPECT_EQ(First, "LogCoreTest: Error: worker line") << "each line is flushed as it is written";
		}
		std::ifstream In(Path);
		const std::string Content((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
		EXPECT_EQ(Content, "LogCoreTest: Error: worker line\nLogCoreTest: game line\n");
	}

	class LogDeathTest : public testing::Test
	{
	protected:
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	TEST_F(LogDeathTest, FatalLineStopsTheProcess)
	{
		// The brackets are escaped because the expected text is a regular expression; the path and
		// line number are left open.
		EXPECT_DEATH(UE_LOG(LogCoreTest, Fatal, TEXT("cannot continue: %d"), 3),
		             "Fatal error: \\[File:.*LogTests.cpp\\] \\[Line: [0-9]+\\]\ncannot continue: 3");
	}

	/** Writes every line to standard error, where the death test reads it. */
	class FStandardErrorDevice : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			fprintf(stderr, "%s\n", TCHAR_TO_UTF8(V));
		}
		// Lines are printed at once on the thread that logs them, with no flush needed.
		bool CanBeUsedOnAnyThread() const override { return true; }
	};

	// When exit begins the main thread's per-thread state, its log line buffers among it, is destroyed
	// before the exit handlers run; a line they log is still formatted and written.
	TEST_F(LogDeathTest, ALineLoggedFromAnExitHandlerIsWritten)
	{
		// Exit handlers and the destructors of static objects run in reverse order of
		// registration. Device is constructed before atexit is called, so the handler runs while
		// the device still exists. The expected text needs both lines, in order, and exit code 0.
		EXPECT_EXIT(
		    {
			    static FStandardErrorDevice Device;
			    GLog->AddOutputDevice(&Device);
			    UE_LOG(LogCoreTest, Log, TEXT("before exit"));
			    atexit([] { UE_LOG(LogCoreTest, Log, TEXT("from an exit handler: %d %s"), 7, TEXT("late")); });
			    exit(0);
		    },
		    ::testing::ExitedWithCode(0), "before exit\nfrom an exit handler: 7 late");
	}
} // namespace

namespace
{
	// Atomic because operator new can be called from any thread. Constant initialization matters
	// as well: allocations made by other static constructors may reach the operator before this
	// file's dynamic initialization.
	std::atomic<int64> GAllocations{0};
	std::atomic<bool> GCountAllocations{false};
} // namespace

// Counts the allocations of the test that asks for it; the pair below replaces the global operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t Size)
{
	// Off except inside the counted stretches, so the rest of the program pays only for one
	// relaxed load per allocation.
	if (GCountAllocations.load(std::memory_order_relaxed))
	{
		++GAllocations;
	}
	// malloc may return null for zero bytes, yet operator new must give a non-null pointer, so a
	// request for 0 asks for 1.
	if (void* Memory = std::malloc(Size ? Size : 1))
	{
		return Memory;
	}
	// Plain new reports failure by throwing; callers do not test for null.
	throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
	// Memory from the operator above comes from malloc, so it has to go back through free, which
	// ignores null.
	std::free(Memory);
}

// The compiler may call this sized form instead, so it must be replaced along with the other; the
// size is not needed.
void operator delete(void* Memory, std::size_t) noexcept
{
	std::free(Memory);
}
#pragma GCC diagnostic pop

namespace
{
	/** Does nothing with the lines it gets. */
	class FNullDevice : public FOutputDevice
	{
	public:
		// An empty body keeps the device's own work out of the count, which then covers the
		// logging path alone.
		void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override {}
	};

	TEST(Log, ShortLinesOnTheGameThreadNeedNoHeap)
	{
		FNullDevice Device;
		FScopedDevice Scope(Device);
		const TCHAR* Name = TEXT("stream");
		// One-time allocations made by a first line happen here, before counting starts. The
		// format uses a string, an integer and a float, like the measured one.
		UE_LOG(LogCoreTest, Log, TEXT("warm up %s %d %f"), Name, 1, 2.0);
		// The counter is cleared while counting is off, and counting is switched off again before
		// the check, so test code in between adds nothing.
		GAllocations = 0;
		GCountAllocations = true;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			UE_LOG(LogCoreTest, Warning, TEXT("frame %d of %s took %.3f ms"), Index, Name, 1.5);
		}
		GCountAllocations = false;
		// The total for all one hundred lines must be zero, so even a single allocation on an
		// occasional line fails the test.
		EXPECT_EQ(GAllocations.load(), 0);

		GCountAllocations = true;
		// Guards against an empty pass: if strings took memory by a route that avoids the replaced
		// operator, the zero above would prove nothing. A string of 100 characters has to raise
		// the count.
		const FString Probe = FString::ChrN(100, TEXT('x'));
		GCountAllocations = false;
		EXPECT_GT(GAllocations.load(), 0) << "the counter sees allocations";
	}
} // namespace
