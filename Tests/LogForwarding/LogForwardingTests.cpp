// Forwarding the engine log to the library: every line the engine lets through reaches
// pv_logToVantrix as 8-bit text followed by a line feed, on the game thread, and nothing reaches the
// library while it is not available.

#include "PivoraLink.h"
#include "PivoraLogOutputDevice.h"

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "CoreMinimal.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogUnrelated, Log, All);

using namespace PivoraTest;

namespace
{
	class LogForwardingTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Installation.Use();
			ASSERT_TRUE(PivoraLink::instance().load());
			Device = MakeShared<FPivoraLogOutputDevice, ESPMode::ThreadSafe>();
		}

		void TearDown() override
		{
			Device.Reset();
			PivoraLink::instance().unload();
		}

		FTempDirectory Temp;
		FLibraryInstallation Installation{Temp.Path()};
		TSharedPtr<FPivoraLogOutputDevice, ESPMode::ThreadSafe> Device;
	};

	struct FLineCase
	{
		const char* Name;
		std::string Logged;    // UTF-8
		std::string Forwarded; // the 8-bit text the library receives
	};

	void PrintTo(const FLineCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ForwardedLineTest : public LogForwardingTest, public ::testing::WithParamInterface<FLineCase>
	{
	};

	TEST_P(ForwardedLineTest, ReachesTheLibraryFollowedByALineFeed)
	{
		UE_LOG(LogUnrelated, Warning, TEXT("%s"), *FromUtf8(GetParam().Logged));
		EXPECT_TRUE(WasForwardedAsLine(Installation.Record(), GetParam().Forwarded)) << GetParam().Forwarded;
	}

	INSTANTIATE_TEST_SUITE_P(
	    Lines, ForwardedLineTest,
	    ::testing::Values(FLineCase{"Short", "Unexpected frame size", "Unexpected frame size"},
	                      FLineCase{"SixteenCharacters", std::string(16, 'b'), std::string(16, 'b')},
	                      FLineCase{"ThirtyThreeCharacters", std::string(33, 'c'), std::string(33, 'c')},
	                      FLineCase{"NonAsciiAfterALongAsciiRun",
	                                std::string(37, 'r') + "\xc3\xa9" + std::string(9, 't'),
	                                std::string(37, 'r') + "?" + std::string(9, 't')},
	                      FLineCase{"NonAsciiLastBeforeTheStackBufferEnds", std::string(126, 'e') + "\xc3\xa9",
	                                std::string(126, 'e') + "?"},
	                      FLineCase{"JustBelowTheStackBuffer", std::string(127, 's'), std::string(127, 's')},
	                      FLineCase{"JustAboveTheStackBuffer", std::string(128, 'h'), std::string(128, 'h')},
	                      FLineCase{"FiveHundredCharacters", std::string(250, 'a') + std::string(250, 'z'),
	                                std::string(250, 'a') + std::string(250, 'z')},
	                      FLineCase{"NonAscii",
	                                "Gr\xc3\xbc\xc3\x9f"
	                                "e \xe2\x82\xac 5",
	                                "Gr??e ? 5"},
	                      FLineCase{"OutsideTheBasicPlane", "cam \xf0\x9f\x8e\xa5 1", "cam ? 1"},
	                      FLineCase{"LongNonAscii", std::string(300, 'x') + "\xc3\xa9", std::string(300, 'x') + "?"}),
	    [](const auto& Info) { return std::string(Info.param.Name); });

	// Lines that end right before memory the process may not read: the device reads nothing past a
	// line's terminator that could lie in another page.
	TEST_F(LogForwardingTest, ALineEndingAtTheEdgeOfReadableMemoryIsForwardedWhole)
	{
		const size_t Page = size_t(sysconf(_SC_PAGESIZE));
		void* const Mapping = mmap(nullptr, 2 * Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		ASSERT_NE(Mapping, MAP_FAILED);
		ASSERT_EQ(mprotect(static_cast<char*>(Mapping) + Page, Page, PROT_NONE), 0);
		TCHAR* const PageEnd = reinterpret_cast<TCHAR*>(static_cast<char*>(Mapping) + Page);
		const FName Category(TEXT("LogUnrelated"));
		for (const int32 Length : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 40})
		{
			TCHAR* const Line = PageEnd - (Length + 1);
			for (int32 Index = 0; Index < Length; ++Index)
			{
				Line[Index] = TCHAR('a' + Index % 26);
			}
			Line[Length] = 0;
			Device->Serialize(Line, ELogVerbosity::Log, Category);
			std::string Expected;
			for (int32 Index = 0; Index < Length; ++Index)
			{
				Expected += char('a' + Index % 26);
			}
			EXPECT_TRUE(WasForwardedAsLine(Installation.Record(), Expected)) << "length " << Length;
		}
		munmap(Mapping, 2 * Page);
	}

	TEST_F(LogForwardingTest, LinesOfOtherThreadsArriveOnTheGameThread)
	{
		std::thread Worker([] { UE_LOG(LogUnrelated, Log, TEXT("from the worker")); });
		Worker.join();
		EXPECT_FALSE(WasForwardedAsLine(Installation.Record(), "from the worker"));

		GLog->FlushThreadedLogs();
		EXPECT_TRUE(WasForwardedAsLine(Installation.Record(), "from the worker"));
	}

	TEST_F(LogForwardingTest, NothingIsForwardedWhileTheLibraryIsUnavailable)
	{
		PivoraLink::instance().unload();
		const std::size_t Before = Installation.Record().size();
		UE_LOG(LogUnrelated, Error, TEXT("nobody hears this"));
		GLog->FlushThreadedLogs();
		EXPECT_EQ(Installation.Record().size(), Before);
	}

	TEST_F(LogForwardingTest, DeviceLeavesTheGlobalLogWithItsOwner)
	{
		Device.Reset();
		UE_LOG(LogUnrelated, Log, TEXT("after the device"));
		EXPECT_FALSE(WasForwardedAsLine(Installation.Record(), "after the device"));
	}
} // namespace
