// The profiling values of real frames: the engine loop runs a project with the plugin against the
// recording double, with the module's statistics recorded from the command line (-stat=Pivora), and
// what the game thread spends in a frame shows in the values the module sends for that frame.

#include "ProfilingRecord.h"

#include "LibraryDoubleSteering.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "HAL/PlatformProcess.h"
#include "LaunchEngineLoop.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace PivoraTest;

namespace
{
	constexpr int AwaitMilliseconds = 10;
	constexpr float GameSleepSeconds = 0.04f;

	PvError SlowNoFrame(int32_t, PvFrameInfo*)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(AwaitMilliseconds));
		return PvError::NotRequested;
	}

	TEST(ProfilingLoop, AFramesGameThreadWorkShowsInItsValues)
	{
		FTempDirectory Temp;
		FLibraryInstallation Installation(Temp.Path());
		Installation.Use();
		const std::string CmdLine = Installation.Project.ProjectFile().string() +
		                            " -game -stat=Pivora -machine=" + Installation.Machine.Root().string() +
		                            " -abslog=" + (Temp.Path() / "loop.log").string();
		ASSERT_EQ(GEngineLoop.PreInit(*FromUtf8(CmdLine)), 0);
		ASSERT_EQ(GEngineLoop.Init(), 0);
		ASSERT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("Pivora")));

		const std::size_t Before = ProfilingCalls(Installation.Record()).size();
		{
			FPivoraSteerHandlers Handlers;
			Handlers.AwaitFrameData = &SlowNoFrame;
			FScopedSteer Steer(Installation.Machine.HostPath("C:\\Server\\bin\\vantrixpivora.dll"), Handlers);
			// Work of the game thread within the frame, after the module's wait.
			const FDelegateHandle Work =
			    FCoreDelegates::OnBeginFrame.AddLambda([]() { FPlatformProcess::Sleep(GameSleepSeconds); });
			EXPECT_EQ(GEngineLoop.TickFrames(3), 3);
			FCoreDelegates::OnBeginFrame.Remove(Work);
		}
		GEngineLoop.Exit();

		const std::vector<FProfilingEntries> Calls = ProfilingCalls(Installation.Record());
		ASSERT_EQ(Calls.size(), Before + 3);
		for (std::size_t Index = Before; Index < Calls.size(); ++Index)
		{
			SCOPED_TRACE("frame " + std::to_string(Index - Before));
			const FProfilingEntries& Entries = Calls[Index];
			EXPECT_EQ(EntryNames(Entries),
			          (std::vector<std::string>{"STAT_AwaitFrame", "Frame Time", "Game Time", "Render Time", "RHI Time",
			                                    "GPU Time", "Unreal Idle Time", "Await Time"}));
			EXPECT_GE(EntryValue(Entries, "STAT_AwaitFrame"), static_cast<float>(AwaitMilliseconds));
			EXPECT_GE(EntryValue(Entries, "Await Time"), static_cast<float>(AwaitMilliseconds));
			EXPECT_GE(EntryValue(Entries, "Game Time"), GameSleepSeconds * 1000.0f + AwaitMilliseconds);
			for (const char* Name : {"Frame Time", "Render Time", "RHI Time", "GPU Time", "Unreal Idle Time"})
			{
				EXPECT_GE(EntryValue(Entries, Name), 0.0f) << Name;
			}
		}
	}
} // namespace
