// The end-frame handler of the module "Pivora", started in this process on a project and machine of
// each test's own, against the recording double: the seven values in their order and from their
// sources, the module's statistics ahead of them while statistics are recorded, the frame time under a
// fixed time step, and "Receive Time" in place of "Await Time" on a cluster follower.

#include "Pivora.h"

#include "ProfilingRecord.h"

#include "LibraryDoubleSteering.h"
#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "Cluster/IDisplayClusterClusterManager.h"
#include "IDisplayCluster.h"
#include "Misc/App.h"
#include "Misc/CoreDelegates.h"
#include "Modules/ModuleManager.h"
#include "RenderCore.h"
#include "Stats/Stats.h"
#include "Stats/StatsData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace PivoraTest;

namespace
{
	const TCHAR* const PivoraModule = TEXT("Pivora");
	const TCHAR* const DisplayClusterModule = TEXT("DisplayCluster");

	const std::vector<std::string> ControllerValues = {"Frame Time", "Game Time",        "Render Time", "RHI Time",
	                                                   "GPU Time",   "Unreal Idle Time", "Await Time"};

	std::vector<std::string> Concat(std::vector<std::string> First, const std::vector<std::string>& Second)
	{
		First.insert(First.end(), Second.begin(), Second.end());
		return First;
	}

	// The library's frame wait: a known length, then no frame.
	PvError SlowNoFrame(int32_t, PvFrameInfo*)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
		return PvError::NotRequested;
	}

	class ProfilingTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Installation.Use();
			ASSERT_NE(FModuleManager::Get().LoadModule(PivoraModule), nullptr);
			FApp::SetUseFixedTimeStep(false);
			FApp::SetBenchmarking(false);
			FStats::AdvanceFrame(false);
		}

		void TearDown() override
		{
			if (FStats::IsGroupEnabled(TEXT("STATGROUP_Pivora")))
			{
				DirectStatsCommand(TEXT("stat none"));
			}
			FStats::AdvanceFrame(false);
			if (FModuleManager::Get().IsModuleLoaded(DisplayClusterModule))
			{
				IDisplayCluster::Get().GetClusterMgr()->SetClusterRole(EDisplayClusterNodeRole::Master);
			}
			FApp::SetUseFixedTimeStep(false);
			EXPECT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
		}

		// One frame end; the values the module sent for it.
		FProfilingEntries EndFrame()
		{
			const std::size_t Before = ProfilingCalls(Installation.Record()).size();
			FCoreDelegates::OnEndFrame.Broadcast();
			const std::vector<FProfilingEntries> Calls = ProfilingCalls(Installation.Record());
			EXPECT_EQ(Calls.size(), Before + 1);
			return Calls.empty() ? FProfilingEntries{} : Calls.back();
		}

		static FPivoraSyncFrameData& Sync() { return FPivoraModule::Get().m_syncFrameData; }

		FTempDirectory Temp;
		FLibraryInstallation Installation{Temp.Path(), RecordingDouble(), FTempProjectOptions{true}};
	};

	TEST_F(ProfilingTest, SevenValuesComeFromTheEngineClockThreadTimesAndTheAwait)
	{
		ASSERT_FALSE(FModuleManager::Get().IsModuleLoaded(DisplayClusterModule) &&
		             !FModuleManager::Get().UnloadModule(DisplayClusterModule));
		FApp::SetCurrentTime(100.0);
		FApp::UpdateLastTime();
		FApp::SetCurrentTime(100.025);
		GGameThreadTime = 12000; // Cycles are microseconds on the host.
		GRenderThreadTime = 3500;
		GRHIThreadTime = 250;
		FThreadIdleStats::Get().Waits = 4000;
		Sync().AwaitDuration = 42.5;

		const FProfilingEntries Entries = EndFrame();
		EXPECT_EQ(EntryNames(Entries), ControllerValues);
		EXPECT_NEAR(EntryValue(Entries, "Frame Time"), 25.0f, 0.01f);
		EXPECT_FLOAT_EQ(EntryValue(Entries, "Game Time"), 12.0f);
		EXPECT_FLOAT_EQ(EntryValue(Entries, "Render Time"), 3.5f);
		EXPECT_FLOAT_EQ(EntryValue(Entries, "RHI Time"), 0.25f);
		EXPECT_GE(EntryValue(Entries, "GPU Time"), 0.0f);
		EXPECT_FLOAT_EQ(EntryValue(Entries, "Unreal Idle Time"), 4.0f);
		EXPECT_FLOAT_EQ(EntryValue(Entries, "Await Time"), 42.5f);
		FThreadIdleStats::Get().Reset();
	}

	TEST_F(ProfilingTest, UnderAFixedTimeStepTheFrameTimeIsThePlatformClocksAndZeroOnTheFirstFrame)
	{
		struct FCase
		{
			const char* Name;
			bool bBenchmarking;
			bool bFixedTimeStep;
		};
		for (const FCase& Case : {FCase{"fixed time step", false, true}, FCase{"benchmarking", true, false}})
		{
			SCOPED_TRACE(Case.Name);
			// A module object of its own, so that its first frame end is the first.
			ASSERT_TRUE(FModuleManager::Get().UnloadModule(PivoraModule));
			ASSERT_NE(FModuleManager::Get().LoadModule(PivoraModule), nullptr);
			FApp::SetUseFixedTimeStep(Case.bFixedTimeStep);
			FApp::SetBenchmarking(Case.bBenchmarking);
			// The engine's times say otherwise: only the platform clock counts.
			FApp::SetCurrentTime(5.0);
			FApp::UpdateLastTime();
			FApp::SetCurrentTime(6.0);

			EXPECT_EQ(EntryValue(EndFrame(), "Frame Time"), 0.0f);
			std::this_thread::sleep_for(std::chrono::milliseconds(30));
			const float Second = EntryValue(EndFrame(), "Frame Time");
			EXPECT_GE(Second, 30.0f);
			EXPECT_LT(Second, 1000.0f) << "the engine's one-second step was taken";
			FApp::SetBenchmarking(false);
		}
	}

	TEST_F(ProfilingTest, RecordedStatisticsComeFirstEachOnce)
	{
		ASSERT_TRUE(DirectStatsCommand(TEXT("stat Pivora")));
		FPivoraSteerHandlers Handlers;
		Handlers.AwaitFrameData = &SlowNoFrame;
		FScopedSteer Steer(Installation.Machine.HostPath("C:\\Server\\bin\\vantrixpivora.dll"), Handlers);

		// A frame with two waits and a receive: each statistic once, its cycles added up.
		Sync().ControllerAwaitFrame();
		Sync().ControllerAwaitFrame();
		Sync().FollowerReceiveFrame();
		FStats::AdvanceFrame(false);
		FProfilingEntries Entries = EndFrame();
		EXPECT_EQ(EntryNames(Entries), Concat({"STAT_AwaitFrame", "STAT_ReceiveFrame"}, ControllerValues));
		EXPECT_GE(EntryValue(Entries, "STAT_AwaitFrame"), 40.0f);
		EXPECT_GE(EntryValue(Entries, "STAT_ReceiveFrame"), 0.0f);
		// The last wait alone.
		EXPECT_GE(EntryValue(Entries, "Await Time"), 20.0f);
		EXPECT_LT(EntryValue(Entries, "Await Time"), EntryValue(Entries, "STAT_AwaitFrame"));

		// Statistics are cleared every frame: a frame with only a receive has only that statistic.
		Sync().FollowerReceiveFrame();
		FStats::AdvanceFrame(false);
		EXPECT_EQ(EntryNames(EndFrame()), Concat({"STAT_ReceiveFrame"}, ControllerValues));

		// "stat Pivora" again stops recording: no statistics data, the seven values alone.
		ASSERT_TRUE(DirectStatsCommand(TEXT("stat pivora")));
		Sync().ControllerAwaitFrame();
		FStats::AdvanceFrame(false);
		EXPECT_EQ(FLatestGameThreadStatsData::Get().Latest, nullptr);
		EXPECT_EQ(EntryNames(EndFrame()), ControllerValues);
	}

	TEST_F(ProfilingTest, StatisticsOfOtherGroupsAreNotSent)
	{
		ASSERT_TRUE(DirectStatsCommand(TEXT("stat Game")));
		{
			DECLARE_SCOPE_CYCLE_COUNTER(TEXT("Other"), STAT_AwaitFrameElsewhere, STATGROUP_Game);
		}
		FStats::AdvanceFrame(false);
		ASSERT_NE(FLatestGameThreadStatsData::Get().Latest, nullptr);
		EXPECT_EQ(EntryNames(EndFrame()), ControllerValues);
	}

	TEST_F(ProfilingTest, AFollowerSendsItsReceiveTime)
	{
		if (!FModuleManager::Get().IsModuleLoaded(DisplayClusterModule))
		{
			ASSERT_NE(FModuleManager::Get().LoadModule(DisplayClusterModule), nullptr);
		}
		IDisplayCluster::Get().GetClusterMgr()->SetClusterRole(EDisplayClusterNodeRole::Slave);
		Sync().AwaitDuration = 99.0;
		Sync().ReceiveDuration = 1.75;

		const FProfilingEntries Entries = EndFrame();
		std::vector<std::string> Expected = ControllerValues;
		Expected.back() = "Receive Time";
		EXPECT_EQ(EntryNames(Entries), Expected);
		EXPECT_FLOAT_EQ(EntryValue(Entries, "Receive Time"), 1.75f);

		// The controller of a cluster sends its await time.
		IDisplayCluster::Get().GetClusterMgr()->SetClusterRole(EDisplayClusterNodeRole::Master);
		EXPECT_EQ(EntryNames(EndFrame()), ControllerValues);
	}
} // namespace
