// check, checkf, verify, ensure and friends.
#include "CoreMinimal.h"
#include "Misc/OutputDeviceRedirector.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace
{
	// Exercises the assertion macros in two ways. The non-fatal ones run in the test process,
	// where a log capture collects their error lines and the helpers here repeat one ensure site
	// and pull out the error texts. The fatal ones run as death tests, since a failed check aborts
	// the process and can only be judged from the child's error output.
	bool EnsureAtOneSite(bool bCondition)
	{
		return ensureMsgf(bCondition, TEXT("site says %d"), 7);
	}

	// The texts of the error lines of any category, in order.
	std::vector<std::string> ErrorTexts(const PivoraTest::FLogCapture& Log)
	{
		std::vector<std::string> Texts;
		for (const PivoraTest::FCapturedLine& Line : Log.Lines())
		{
			if (Line.Verbosity == ELogVerbosity::Error)
			{
				Texts.push_back(Line.Text);
			}
		}
		return Texts;
	}

	TEST(Assertion, EnsureLogsOncePerSiteAndContinues)
	{
		// The capture has to exist before the first failing ensure, because the counts below cover
		// what is logged from here on.
		const PivoraTest::FLogCapture Log;
		EXPECT_TRUE(EnsureAtOneSite(true));
		EXPECT_FALSE(EnsureAtOneSite(false));
		EXPECT_FALSE(EnsureAtOneSite(false));
		EXPECT_FALSE(ensure(1 + 1 == 3));
		int32 Evaluations = 0;
		verify(++Evaluations == 1);

		EXPECT_EQ(Evaluations, 1);
		const std::vector<std::string> Errors = ErrorTexts(Log);
		// Three lines come from two sites: the first failure in EnsureAtOneSite logs the condition
		// and then its message, its second failure logs nothing, and the plain ensure logs one
		// line.
		ASSERT_EQ(Errors.size(), 3u) << Log.Dump();
		EXPECT_EQ(Errors[0].rfind("Ensure condition failed: bCondition [File:", 0), 0u) << Errors[0];
		EXPECT_EQ(Errors[1], "site says 7");
		EXPECT_NE(Errors[2].find("1 + 1 == 3"), std::string::npos) << Errors[2];
	}

	class AssertionDeathTest : public testing::Test
	{
	protected:
		// The threadsafe style runs the test binary again for the child instead of only forking,
		// which matters once other threads exist.
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	TEST_F(AssertionDeathTest, FailedChecksReportWhatAndWhereThenAbort)
	{
		const int32 Value = 3;
		EXPECT_DEATH(check(Value == 4),
		             "Assertion failed: Value == 4 \\[File:.*AssertionTests.cpp\\] \\[Line: [0-9]+\\]");
		EXPECT_DEATH(checkf(Value < 0, TEXT("value was %d"), Value), "Assertion failed: Value < 0 .*\nvalue was 3");
		EXPECT_DEATH(verifyf(Value == 0, TEXT("%s"), TEXT("verify message")), "verify message");
		EXPECT_DEATH(checkNoEntry(), "Enclosing block should never be called");
		EXPECT_DEATH(unimplemented(), "Unimplemented function called");
		EXPECT_EXIT(check(false), testing::KilledBySignal(SIGABRT), "Assertion failed");
	}

	TEST_F(AssertionDeathTest, LinesLoggedOnOtherThreadsAreFlushedBeforeAborting)
	{
		EXPECT_DEATH(
		    {
			    class FPrinter : public FOutputDevice
			    {
				public:
				    // CanBeUsedOnAnyThread is not overridden here, so the worker's line reaches
				    // this device only through the flush that the failing check triggers.
				    void Serialize(const TCHAR* V, ELogVerbosity::Type, const FName&) override
				    {
					    fprintf(stderr, "device got: %s\n", TCHAR_TO_UTF8(V));
				    }
			    };
			    GLog->AddOutputDevice(new FPrinter());
			    std::thread Worker([] { UE_LOG(LogTemp, Warning, TEXT("buffered before the crash")); });
			    Worker.join();
			    check(GLog == nullptr);
		    },
		    "device got: buffered before the crash");
	}
} // namespace
