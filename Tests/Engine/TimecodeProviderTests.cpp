// The engine's timecode provider: made from the configured class at start, initialised and shut down
// around its use, and the source of FApp's timecode each frame while it is synchronised.

#include "EngineTestEnvironment.h"
#include "TimecodeTestProvider.h"

#include "Engine/GameEngine.h"
#include "Misc/App.h"
#include "TestSupport/LogCapture.h"
#include "Templates/Casts.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
	// Leaves the engine without a provider and with the class name it had.
	class EngineTimecodeTest : public ::testing::Test
	{
	protected:
		// The tests overwrite the class name on the shared engine, so it is kept here and put back
		// afterwards.
		void SetUp() override { SavedClassName = Engine().TimecodeProviderClassName; }
		void TearDown() override
		{
			// Removing the provider also shuts it down, so none is left to feed the timecode of
			// later tests.
			Engine().SetTimecodeProvider(nullptr);
			Engine().TimecodeProviderClassName = SavedClassName;
			FApp::SetTimecodeAndFrameRate(FTimecode(), FFrameRate(60, 1));
		}

		// The engine's own part of the start, without loading the game's first map again.
		static void StartEngine() { Engine().UEngine::Start(); }

		FSoftClassPath SavedClassName;
	};
} // namespace

// Follows one provider from the configured class name through start to removal, using the
// provider's own call counters.
TEST_F(EngineTimecodeTest, StartMakesAndInitialisesTheConfiguredProvider)
{
	Engine().TimecodeProviderClassName = FSoftClassPath(UTimecodeTestProvider::StaticClass());
	// The capture has to exist before the start, or the line that names the provider would be
	// missed.
	PivoraTest::FLogCapture Log;
	StartEngine();
	UTimecodeTestProvider* Provider = Cast<UTimecodeTestProvider>(Engine().GetTimecodeProvider());
	ASSERT_NE(Provider, nullptr) << Log.Dump();
	EXPECT_EQ(Provider->Initialized, 1);
	EXPECT_EQ(Log.Count("LogEngine", ELogVerbosity::Log, "Timecode provider: TimecodeTestProvider"), 1u) << Log.Dump();

	// Exit, or a provider set in its place, shuts it down.
	Engine().SetTimecodeProvider(nullptr);
	// Provider is read after the engine has let go of it, so no garbage collection may run between
	// these two lines.
	EXPECT_EQ(Provider->ShutDown, 1);
}

// Covers the ways a start ends without a provider: an unusable class name, a failed initialisation
// and no name at all.
TEST_F(EngineTimecodeTest, StartKeepsNoProviderItCannotUse)
{
	struct FCase
	{
		const char* ClassName;
		const char* Expected;
	};
	// In order: a class that does not exist, a class that is not a timecode provider, and the
	// provider base class itself.
	const FCase Cases[] = {
	    {"/Script/Engine.NoSuchProvider", "Engine config value TimecodeProviderClassName "
	                                      "'/Script/Engine.NoSuchProvider' is not a valid class name."},
	    {"/Script/Engine.World", "Engine config value TimecodeProviderClassName '/Script/Engine.World' is not a valid "
	                             "class name."},
	    {"/Script/Engine.TimecodeProvider", "Engine config value TimecodeProviderClassName "
	                                        "'/Script/Engine.TimecodeProvider' is not a valid class name."},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.ClassName);
		Engine().TimecodeProviderClassName = FSoftClassPath(FString(UTF8_TO_TCHAR(Case.ClassName)));
		PivoraTest::FLogCapture Log;
		StartEngine();
		EXPECT_EQ(Engine().GetTimecodeProvider(), nullptr);
		EXPECT_EQ(Log.Count("LogEngine", ELogVerbosity::Error, Case.Expected), 1u) << Log.Dump();
	}

	// The class is usable here but its Initialize returns false, so a warning is expected instead
	// of an error.
	Engine().TimecodeProviderClassName = FSoftClassPath(UFailingTimecodeTestProvider::StaticClass());
	PivoraTest::FLogCapture Log;
	StartEngine();
	EXPECT_EQ(Engine().GetTimecodeProvider(), nullptr);
	EXPECT_EQ(Log.Count("LogEngine", ELogVerbosity::Warning,
	                    "The timecode provider FailingTimecodeTestProvider could not be initialized."),
	          1u)
	    << Log.Dump();

	// No class named: no provider, nothing logged.
	Engine().TimecodeProviderClassName.Reset();
	// A new capture, because Log already holds the warning from the start above.
	PivoraTest::FLogCapture Quiet;
	StartEngine();
	EXPECT_EQ(Engine().GetTimecodeProvider(), nullptr);
	EXPECT_TRUE(Quiet.Lines("LogEngine").empty()) << Quiet.Dump();
}

TEST_F(EngineTimecodeTest, OnlyASynchronisedProviderSetsTheTimecode)
{
	UTimecodeTestProvider* Provider = NewObject<UTimecodeTestProvider>(&Engine());
	ASSERT_TRUE(Engine().SetTimecodeProvider(Provider));
	// At 30000/1001 the timecode drops frame numbers. Frames 0 to 1799 fill 00:00:00;00 to
	// 00:00:59;29, and the next minute skips the labels ;00 and ;01, so frame 1800 reads
	// 00:01:00;02.
	Provider->FrameTime = FQualifiedFrameTime(FFrameTime(FFrameNumber(1800)), FFrameRate(30000, 1001));
	Engine().UpdateTimecode();
	EXPECT_EQ(ToUtf8(FApp::GetTimecode().ToString()), "00:01:00;02");
	EXPECT_EQ(FApp::GetTimecodeFrameRate(), FFrameRate(30000, 1001));

	for (const ETimecodeProviderSynchronizationState State :
	     {ETimecodeProviderSynchronizationState::Closed, ETimecodeProviderSynchronizationState::Error,
	      ETimecodeProviderSynchronizationState::Synchronizing})
	{
		SCOPED_TRACE(static_cast<int32>(State));
		Provider->State = State;
		// A different time and rate, so an update that wrongly went through would show; the old
		// timecode must remain.
		Provider->FrameTime = FQualifiedFrameTime(FFrameTime(FFrameNumber(50)), FFrameRate(25, 1));
		Engine().UpdateTimecode();
		EXPECT_EQ(ToUtf8(FApp::GetTimecode().ToString()), "00:01:00;02");
		EXPECT_EQ(FApp::GetTimecodeFrameRate(), FFrameRate(30000, 1001));
	}

	// The frame time is still the one from the loop: 50 frames at 25 per second are two seconds.
	// The colon before the frames marks a rate without dropped numbers.
	Provider->State = ETimecodeProviderSynchronizationState::Synchronized;
	Engine().UpdateTimecode();
	EXPECT_EQ(ToUtf8(FApp::GetTimecode().ToString()), "00:00:02:00");
}
