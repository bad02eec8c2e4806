// The controller's wait for the frame record against the steered library double: the fixed time
// step from the tracked time, repeated time-outs, the library's refusals and the receiving state with
// its status lines.

#include "SyncFrameData.h"

#include "FrameSyncSupport.h"
#include "PivoraStatus.h"

#include "LibraryDoubleSteering.h"
#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/LogCapture.h"
#include "TestWorld.h"

#include "CoreGlobals.h"
#include "Misc/App.h"
#include "Stats/Stats.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

using namespace PivoraTest;

namespace
{
	// Frame is handed to the caller only when Result is Success.
	struct FAnswer
	{
		PvError Result;
		PvFrameInfo Frame;
	};

	// The library's answers, one per wait; once they run out every wait answers NotRequested.
	std::deque<FAnswer> Answers;
	// Counts from 1 within a test, as it is raised before ExitAtWait is compared with it.
	int32 Waits = 0;
	// The wait at which an engine exit is requested (0: never), as Ctrl+C arriving during it would.
	int32 ExitAtWait = 0;
	// How long each fake wait really sleeps, whatever time-out was asked for.
	std::chrono::milliseconds WaitLength{0};

	// Stands in for the library's wait. Each call takes one answer from the front of the queue,
	// and an exit request is raised before that answer is returned, so the caller sees both
	// together.
	PvError AwaitFrameData(int32_t TimeoutMs, PvFrameInfo* Frame)
	{
		++Waits;
		EXPECT_EQ(TimeoutMs, 500);
		std::this_thread::sleep_for(WaitLength);
		if (Waits == ExitAtWait)
		{
			RequestEngineExit(TEXT("exit during the frame wait"));
		}
		if (Answers.empty())
		{
			// A refusal rather than a time-out, because the controller repeats its wait on
			// time-outs and would never return from an exhausted queue.
			return PvError::NotRequested;
		}
		const FAnswer Answer = Answers.front();
		Answers.pop_front();
		if (Answer.Result == PvError::Success)
		{
			*Frame = Answer.Frame;
		}
		return Answer.Result;
	}

	class ControllerAwaitTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Answers.clear();
			Waits = 0;
			ExitAtWait = 0;
			WaitLength = std::chrono::milliseconds(0);
			FPivoraSteerHandlers Handlers;
			Handlers.AwaitFrameData = &AwaitFrameData;
			Steer = std::make_unique<FScopedSteer>(InstalledLibrary(), Handlers);
			// The time step belongs to the whole process. Starting from off and 0.0 means that any
			// other value seen in a test was set by the wait under test.
			FApp::SetUseFixedTimeStep(false);
			FApp::SetFixedDeltaTime(0.0);
			FPivoraStatus::Get().SetInputStatus(TEXT("Waiting for data from Vantrix"), FPivoraStatus::Orange);
		}

		void TearDown() override
		{
			Steer.reset();
			// The exit request is global too, and left standing it would cut short the waits of
			// later tests.
			ResetEngineExitRequest();
		}

		// Queues one answer; the order of calls is the order of the waits. The frame can be left
		// out for results other than Success, which never deliver it.
		static void Answer(PvError Result, const PvFrameInfo& Frame = PvFrameInfo{})
		{
			Answers.push_back({Result, Frame});
		}

		static std::string InputStatus() { return ToUtf8(FPivoraStatus::Get().InputText); }
		static FLinearColor InputColor() { return FPivoraStatus::Get().InputColor.GetSpecifiedColor(); }

		FPivoraSyncFrameData Sync;
		std::unique_ptr<FScopedSteer> Steer;
	};

	// Uses the same %f format as the expected line, which prints six decimals: 9.0 after 10.25
	// gives "tTracked: 9.000000 LastTrackedTime: 10.250000".
	std::string NegativeDeltaLine(double Tracked, double Last)
	{
		return ToUtf8(FString::Printf(TEXT("Negative delta time! tTracked: %f LastTrackedTime: %f"), Tracked, Last));
	}
} // namespace

TEST_F(ControllerAwaitTest, FirstRecordStartsReceivingAtTheNominalFrameRate)
{
	Answer(PvError::Success, MakeFrame(100.0, 60, 1));
	FLogCapture Log;
	FRecordMark Mark;
	Sync.ControllerAwaitFrame();

	EXPECT_TRUE(Sync.bReceiving);
	EXPECT_TRUE(FApp::UseFixedTimeStep());
	// The comparison is exact, so the expected value must also be divided as float and then
	// widened; 1.0 / 60.0 in double is a different number.
	EXPECT_EQ(FApp::GetFixedDeltaTime(), static_cast<double>(1.0f / 60.0f));
	EXPECT_EQ(Sync.LastTrackedTime, 100.0);
	EXPECT_TRUE(Log.Texts("LogPivora", ELogVerbosity::Error).empty()) << Log.Dump();
	EXPECT_EQ(InputStatus(), "Receiving data from Vantrix");
	EXPECT_EQ(InputColor(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	EXPECT_EQ(RecordedCalls(Mark.Since(), "pv_setNewStatusMessage"),
	          std::vector<std::string>{"pv_setNewStatusMessage "});
}

TEST_F(ControllerAwaitTest, DeltaTimeFollowsTheTrackedTime)
{
	struct FCase
	{
		const char* Name;
		double Tracked;
		double ExpectedDelta;
		// Also true for a delta of zero: a repeated tracked time logs the error and falls back to
		// the nominal frame time, just as an earlier one does.
		bool bNegative;
	};
	// One controller through all cases in order: each tracked time is measured against the one before.
	const FCase Cases[] = {
	    {"first record, 30/1", 10.0, 1.0f / 30.0f, false},         {"a quarter second later", 10.25, 0.25f, false},
	    {"the same tracked time", 10.25, 1.0f / 30.0f, true},      {"an earlier tracked time", 9.0, 1.0f / 30.0f, true},
	    {"forward again from the earlier time", 9.5, 0.5f, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Read before the wait, which overwrites it; the expected error line needs the old value.
		const double Last = Sync.LastTrackedTime;
		Answer(PvError::Success, MakeFrame(Case.Tracked, 30, 1));
		FLogCapture Log;
		Sync.ControllerAwaitFrame();
		EXPECT_EQ(FApp::GetFixedDeltaTime(), static_cast<double>(static_cast<float>(Case.ExpectedDelta)));
		// The tracked time is taken over even after a negative delta. That is why 9.5 following
		// 9.0 gives 0.5, and not another error measured against 10.25.
		EXPECT_EQ(Sync.LastTrackedTime, Case.Tracked);
		const std::vector<std::string> Expected = Case.bNegative
		                                              ? std::vector<std::string>{NegativeDeltaLine(Case.Tracked, Last)}
		                                              : std::vector<std::string>{};
		EXPECT_EQ(Log.Texts("LogPivora", ELogVerbosity::Error), Expected);
		EXPECT_TRUE(Sync.bReceiving);
	}
}

TEST_F(ControllerAwaitTest, TimeoutsRepeatTheWaitWithinOneFrame)
{
	// Three waits of 20 ms make the 60 ms that AwaitDuration must reach below; timing only the
	// last wait would give about 20.
	WaitLength = std::chrono::milliseconds(20);
	Answer(PvError::Timeout);
	Answer(PvError::Timeout);
	Answer(PvError::Success, MakeFrame(1.0, 50, 1));
	FCycleStatRecord Before;
	// The result is not checked, since the statistic may not be registered before the first wait.
	// Other tests in this process raise the count as well, so only the difference is compared.
	FCycleStatRegistry::Find(TEXT("STAT_AwaitFrame"), Before);
	FLogCapture Log;
	Sync.ControllerAwaitFrame();

	FCycleStatRecord After;
	ASSERT_TRUE(FCycleStatRegistry::Find(TEXT("STAT_AwaitFrame"), After));
	EXPECT_EQ(After.CallCount, Before.CallCount + 1) << "one statistic scope for the whole wait";
	EXPECT_EQ(ToUtf8(After.Description), "Await Frame (Controller)");
	EXPECT_EQ(After.GroupName, FName(TEXT("STATGROUP_Pivora")));
	EXPECT_EQ(Waits, 3);
	EXPECT_TRUE(Sync.bReceiving);
	EXPECT_EQ(FApp::GetFixedDeltaTime(), static_cast<double>(1.0f / 50.0f));
	EXPECT_GE(Sync.AwaitDuration, 60.0) << "the duration covers every wait";
	EXPECT_TRUE(Log.Texts("LogPivora", ELogVerbosity::Error).empty()) << Log.Dump();
}

TEST_F(ControllerAwaitTest, LongPauseOfTheServerIsWaitedOut)
{
	// At 500 ms each, these time-outs would stand for 10,000 seconds, more than two and a half
	// hours. With WaitLength at 0 they pass quickly, and a retry limit below 20,000 would fail the
	// test.
	for (int32 Index = 0; Index < 20000; ++Index)
	{
		Answer(PvError::Timeout);
	}
	Answer(PvError::Success, MakeFrame(2.0));
	Sync.ControllerAwaitFrame();
	EXPECT_EQ(Waits, 20001);
	EXPECT_TRUE(Sync.bReceiving);
}

TEST_F(ControllerAwaitTest, ExitRequestEndsTheWait)
{
	// More time-outs than are used: the exit comes at the third wait and seven answers stay
	// queued. The wait therefore ends because of the exit, not because the queue ran dry and
	// answered NotRequested.
	for (int32 Index = 0; Index < 10; ++Index)
	{
		Answer(PvError::Timeout);
	}
	ExitAtWait = 3;
	// Set by hand so that a wrongly cleared flag would show; a fresh controller is not receiving.
	Sync.bReceiving = true;
	FRecordMark Mark;
	Sync.ControllerAwaitFrame();

	EXPECT_EQ(Waits, 3);
	EXPECT_FALSE(FApp::UseFixedTimeStep());
	EXPECT_TRUE(Sync.bReceiving) << "a wait cut short is no refusal of the server";
	EXPECT_EQ(CountCalls(Mark.Since(), "pv_setNewStatusMessage"), 0u);
}

TEST_F(ControllerAwaitTest, RefusalsStopReceiving)
{
	struct FCase
	{
		const char* Name;
		PvError Result;
		std::vector<std::string> StatusMessages;
		std::vector<std::string> Errors;
	};
	// The two refusals report in different places: NotRequested sends a status message and logs no
	// error, while another code logs an error with its number and sends no message.
	const FCase Cases[] = {
	    {"not requested", PvError::NotRequested, {"pv_setNewStatusMessage Not requested"}, {}},
	    {"another error", static_cast<PvError>(7), {}, {"Error awaiting frame data error 7"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A new controller per case, brought to receiving by one good frame, because the status
		// line changes only on the step from receiving to not receiving.
		FPivoraSyncFrameData Controller;
		Answer(PvError::Success, MakeFrame(4.0));
		Controller.ControllerAwaitFrame();
		ASSERT_TRUE(Controller.bReceiving);
		// The good frame switched this on. Turning it off again means the check below can fail
		// only through the refused frame.
		FApp::SetUseFixedTimeStep(false);

		Answer(Case.Result);
		FLogCapture Log;
		// Placed after the good frame, whose own empty status message would otherwise be counted.
		FRecordMark Mark;
		Controller.ControllerAwaitFrame();
		EXPECT_FALSE(Controller.bReceiving);
		EXPECT_FALSE(FApp::UseFixedTimeStep()) << "a refused frame sets no time step";
		EXPECT_EQ(RecordedCalls(Mark.Since(), "pv_setNewStatusMessage"), Case.StatusMessages);
		EXPECT_EQ(Log.Texts("LogPivora", ELogVerbosity::Error), Case.Errors) << Log.Dump();
		EXPECT_EQ(InputStatus(), "Stopped receiving data from Vantrix");
		EXPECT_EQ(InputColor(), FLinearColor(1.0f, 0.5f, 0.0f, 1.0f));

		// A second refusal while not receiving leaves the status line alone.
		FPivoraStatus::Get().SetInputStatus(TEXT("marker"), FPivoraStatus::White);
		Answer(Case.Result);
		Controller.ControllerAwaitFrame();
		EXPECT_EQ(InputStatus(), "marker");
	}
}
