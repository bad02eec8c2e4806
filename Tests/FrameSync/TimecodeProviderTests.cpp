// The timecode provider: the frame record's timecode time and rate turned into the engine's frame
// time (drop frame, rounding, a frozen value while nothing arrives), the engine making it from its
// configuration, and the engine timecode following it frame by frame.

#include "Pivora.h"
#include "PivoraTimecodeProvider.h"
#include "SyncFrameData.h"

#include "FrameSyncSupport.h"
#include "LibraryDoubleSteering.h"
#include "TestWorld.h"

#include "Engine/Engine.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <string>

using namespace PivoraTest;

namespace
{
	const TCHAR* const SystemSettings = TEXT("SystemSettings");
	const TCHAR* const DropFormatVariable = TEXT("timecode.UseDropFormatTimecodeByDefaultWhenSupported");

	std::string Label(const FTimecode& Timecode)
	{
		return TCHAR_TO_UTF8(*Timecode.ToString());
	}

	// Gives the tracked time and the timecode time the same value; a test that must tell them
	// apart changes one of them afterwards.
	PvFrameInfo TimecodeFrame(double TimecodeSeconds, uint32_t Numerator, uint32_t Denominator)
	{
		PvFrameInfo Frame = MakeFrame(TimecodeSeconds, Numerator, Denominator);
		Frame.tTimecode = TimecodeSeconds;
		return Frame;
	}

	// Sets the module's sync object as received records do, and puts it back afterwards.
	class TimecodeProviderTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Saved = FPivoraModule::Get().m_syncFrameData.FrameInfo;
			bSavedReceiving = FPivoraModule::Get().m_syncFrameData.bReceiving;
			// A new provider for each test, because a provider remembers its last frame time and
			// would carry it into the next test.
			Provider = NewObject<UPivoraTimecodeProvider>();
		}

		void TearDown() override
		{
			FPivoraModule::Get().m_syncFrameData.FrameInfo = Saved;
			FPivoraModule::Get().m_syncFrameData.bReceiving = bSavedReceiving;
			// The preference lives in the global configuration, so each test leaves it switched on
			// for the next one.
			PreferDropFrame(true);
		}

		// Writes straight into the module's sync object, so these tests need neither a library
		// call nor an engine tick.
		static void Receive(const PvFrameInfo& Frame)
		{
			FPivoraModule::Get().m_syncFrameData.FrameInfo = Frame;
			FPivoraModule::Get().m_syncFrameData.bReceiving = true;
		}

		// Stores a frame although the flag is off, so a provider that read the record without
		// looking at the flag would give itself away.
		static void StopReceiving(const PvFrameInfo& Frame)
		{
			FPivoraModule::Get().m_syncFrameData.FrameInfo = Frame;
			FPivoraModule::Get().m_syncFrameData.bReceiving = false;
		}

		static void PreferDropFrame(bool bPrefer)
		{
			GConfig->SetString(SystemSettings, DropFormatVariable, bPrefer ? TEXT("1") : TEXT("0"), GEngineIni);
		}

		PvFrameInfo Saved{};
		bool bSavedReceiving = false;
		UPivoraTimecodeProvider* Provider = nullptr;
	};
} // namespace

TEST_F(TimecodeProviderTest, BeforeAnyFrameItIsFrameZeroAt24AndSynchronised)
{
	// Read by mistake, this record would give frame 3000 at 30/1 instead of the expected frame 0
	// at 24/1.
	StopReceiving(TimecodeFrame(100.0, 30, 1));
	const FQualifiedFrameTime Time = Provider->GetQualifiedFrameTime();
	EXPECT_EQ(Time.Time.GetFrame().Value, 0);
	EXPECT_EQ(Time.Time.GetSubFrame(), 0.0f);
	EXPECT_EQ(Time.Rate, FFrameRate(24, 1));
	EXPECT_EQ(Provider->GetSynchronizationState(), ETimecodeProviderSynchronizationState::Synchronized);
	EXPECT_EQ(static_cast<int32>(Provider->GetSynchronizationState()), 2);
	EXPECT_TRUE(Provider->Initialize(GEngine));
}

TEST_F(TimecodeProviderTest, RecordsBecomeFramesOfTheirRate)
{
	struct FCase
	{
		const char* Name;
		uint32_t Numerator;
		uint32_t Denominator;
		double Seconds;
		bool bPreferDropFrame;
		int32 ExpectedFrame;
		const char* ExpectedLabel;
	};
	// Drop frame skips two labels a minute except every tenth minute: ten minutes skip 9 x 2 = 18,
	// so frame 18000 - 18 = 17982 reads 00:10:00;00. At 59.94 four are skipped, giving 36000 - 36
	// = 35964. At 25/1, 10.25 s is 256.25 frames and rounds to 256, which is 10 s and 6 frames;
	// 10.5 s is 262.5 and becomes 263.
	const FCase Cases[] = {
	    // Drop frame counts at the exact ratio: 600 s is 17982.018 frames of 29.97.
	    {"29.97 preferring drop frame", 30000, 1001, 600.0, true, 17982, "00:10:00;00"},
	    {"29.97 not preferring drop frame counts 30 a second", 30000, 1001, 600.0, false, 18000, "00:10:00:00"},
	    {"59.94 preferring drop frame", 60000, 1001, 600.0, true, 35964, "00:10:00;00"},
	    {"25/1 at 10.25 s", 25, 1, 10.25, true, 256, "00:00:10:06"},
	    {"25/1 at 10.5 s: an exact half rounds up", 25, 1, 10.5, true, 263, "00:00:10:13"},
	    {"23.976 never drops and counts 24 a second", 24000, 1001, 10.0, true, 240, "00:00:10:00"},
	    {"a time out of range gives the smallest frame", 25, 1, 1e12, true, std::numeric_limits<int32>::min(),
	     "-23860:55:45:23"},
	    {"a rate without denominator gives frame 0", 30, 0, 10.0, true, 0, "00:00:00:00"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Must be set before the provider is asked, since it decides both the frame number and the
		// label: 600 s at 30000/1001 is frame 17982 with it and 18000 without.
		PreferDropFrame(Case.bPreferDropFrame);
		Receive(TimecodeFrame(Case.Seconds, Case.Numerator, Case.Denominator));
		const FQualifiedFrameTime Time = Provider->GetQualifiedFrameTime();
		EXPECT_EQ(Time.Time.GetFrame().Value, Case.ExpectedFrame);
		EXPECT_EQ(Time.Time.GetSubFrame(), 0.0f);
		// The rate comes back as the record has it, even 30/0, for which only the frame number
		// falls back to 0.
		EXPECT_EQ(Time.Rate, FFrameRate(Case.Numerator, Case.Denominator));
		EXPECT_EQ(Label(Provider->GetTimecode()), Case.ExpectedLabel);
	}
}

TEST_F(TimecodeProviderTest, ReadsTheTimecodeTimeNotTheTrackedTime)
{
	PvFrameInfo Frame = TimecodeFrame(10.0, 25, 1);
	// Sets the two times apart: 10 s at 25/1 is frame 250, while the tracked 99 s would be frame
	// 2475.
	Frame.tTracked = 99.0;
	Receive(Frame);
	EXPECT_EQ(Provider->GetQualifiedFrameTime().Time.GetFrame().Value, 250);
}

TEST_F(TimecodeProviderTest, KeepsTheLastValueWhileNothingArrives)
{
	Receive(TimecodeFrame(10.25, 25, 1));
	// This read is needed for the rest of the test: the provider takes up a value when it is
	// asked, and the record is replaced right after.
	ASSERT_EQ(Provider->GetQualifiedFrameTime().Time.GetFrame().Value, 256);

	StopReceiving(TimecodeFrame(50.0, 30, 1));
	const FQualifiedFrameTime Frozen = Provider->GetQualifiedFrameTime();
	EXPECT_EQ(Frozen.Time.GetFrame().Value, 256);
	EXPECT_EQ(Frozen.Rate, FFrameRate(25, 1));

	// The same record that was ignored a moment ago now counts, because the flag is set again: 50
	// s at 30/1 is frame 1500.
	Receive(TimecodeFrame(50.0, 30, 1));
	EXPECT_EQ(Provider->GetQualifiedFrameTime().Time.GetFrame().Value, 1500);
}

TEST(TimecodeProviderClass, IsABlueprintBaseWithItsTooltip)
{
	UClass* Class = UPivoraTimecodeProvider::StaticClass();
	EXPECT_EQ(Class->GetSuperClass(), UTimecodeProvider::StaticClass());
	EXPECT_EQ(TCHAR_TO_UTF8(*Class->GetMetaData(TEXT("ToolTip"))),
	          std::string("Read timecode from the Pivora connection."));
	EXPECT_TRUE(Class->GetBoolMetaData(TEXT("BlueprintType")));
	EXPECT_TRUE(Class->GetBoolMetaData(TEXT("IsBlueprintBase")));
	// The class must be concrete, or the engine could not make an instance of it from the
	// configuration.
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
}

namespace
{
	// Kept outside the test so that AnswerFrames, a plain function without captures, can reach it.
	std::deque<PvFrameInfo> Frames;

	PvError AnswerFrames(int32_t TimeoutMs, PvFrameInfo* Frame)
	{
		// An empty queue plays the server that sends nothing: the call reports NotRequested and
		// leaves the caller's record untouched.
		if (Frames.empty())
		{
			return PvError::NotRequested;
		}
		*Frame = Frames.front();
		// Each successful call uses up one frame, so the four queued frames serve the four ticks
		// that are checked one by one.
		Frames.pop_front();
		return PvError::Success;
	}
} // namespace

TEST(EngineTimecode, FollowsTheProviderFrameByFrame)
{
	// The engine made the provider its configuration names, at start.
	ASSERT_NE(GEngine, nullptr);
	ASSERT_NE(Cast<UPivoraTimecodeProvider>(GEngine->GetTimecodeProvider()), nullptr);

	FPivoraSteerHandlers Handlers;
	Handlers.AwaitFrameData = &AnswerFrames;
	FScopedSteer Steer(InstalledLibrary(), Handlers);
	// One hour and twelve seconds, so the first label is 01:00:12:00.
	const double Start = 3600.0 + 12.0;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		// The divisor is a floating-point 25.0 because an integer division would give 0 for all
		// four; each record is one frame, 0.04 s, after the one before.
		Frames.push_back(TimecodeFrame(Start + Index / 25.0, 25, 1));
	}

	const char* const Expected[] = {"01:00:12:00", "01:00:12:01", "01:00:12:02", "01:00:12:03"};
	// This Label hides the helper function of the same name inside the loop, which is why the
	// timecode is converted by hand below.
	for (const char* Label : Expected)
	{
		SCOPED_TRACE(Label);
		TickFrames(1);
		EXPECT_EQ(TCHAR_TO_UTF8(*FApp::GetTimecode().ToString()), std::string(Label));
		EXPECT_EQ(FApp::GetTimecodeFrameRate(), FFrameRate(25, 1));
	}

	// The server stops: the engine timecode stays where it was.
	TickFrames(2);
	EXPECT_EQ(TCHAR_TO_UTF8(*FApp::GetTimecode().ToString()), std::string("01:00:12:03"));
	// Puts the process back on the real clock, whatever the ticks have set, because this switch is
	// global and outlasts the test.
	FApp::SetUseFixedTimeStep(false);
}
