// check, checkf, verify, ensure and friends.
#include "CoreMinimal.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <thread>

namespace
{
	class FErrorCounter : public FOutputDevice
	{
	public:
		TArray<FString> Lines;
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Verbosity == ELogVerbosity::Error)
			{
				Lines.Add(V);
			}
		}
	};

	bool EnsureAtOneSite(bool bCondition)
	{
		return ensureMsgf(bCondition, TEXT("site says %d"), 7);
	}

	TEST(Assertion, EnsureLogsOncePerSiteAndContinues)
	{
		FErrorCounter Errors;
		GLog->AddOutputDevice(&Errors);
		EXPECT_TRUE(EnsureAtOneSite(true));
		EXPECT_FALSE(EnsureAtOneSite(false));
		EXPECT_FALSE(EnsureAtOneSite(false));
		EXPECT_FALSE(ensure(1 + 1 == 3));
		int32 Evaluations = 0;
		verify(++Evaluations == 1);
		GLog->RemoveOutputDevice(&Errors);

		EXPECT_EQ(Evaluations, 1);
		ASSERT_EQ(Errors.Lines.Num(), 3);
		EXPECT_TRUE(Errors.Lines[0].StartsWith(TEXT("Ensure condition failed: bCondition [File:")));
		EXPECT_TRUE(Errors.Lines[1].Equals(TEXT("site says 7")));
		EXPECT_TRUE(Errors.Lines[2].Contains(TEXT("1 + 1 == 3")));
	}

	class AssertionDeathTest : public testing::Test
	{
	protected:
		void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
	};

	TEST_F(AssertionDeathTest, FailedChecksReportWhatAndWhereThenAbort)
	{
		const int32 Value = 3;
		EXPECT_DEATH(check(Value == 4), "Assertion failed: Value == 4 \\[File:.*AssertionTests.cpp\\] \\[Line: [0-9]+\\]");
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
				FErrorCounter* Sink = new FErrorCounter();
				class FPrinter : public FOutputDevice
				{
				public:
					void Serialize(const TCHAR* V, ELogVerbosity::Type, const FName&) override { fprintf(stderr, "device got: %s\n", TCHAR_TO_UTF8(V)); }
				};
				GLog->AddOutputDevice(new FPrinter());
				std::thread Worker([] { UE_LOG(LogTemp, Warning, TEXT("buffered before the crash")); });
				Worker.join();
				check(Sink == nullptr);
			},
			"device got: buffered before the crash");
	}
} // namespace
