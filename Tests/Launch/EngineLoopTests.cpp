// The engine loop run in-process: a project of the test's own (with nDisplay enabled) is started once
// per test process, frames are run with TickFrames, and what each stage of a frame did is recorded.

#include "TestSupport/TempDirectory.h"
#include "TestSupport/LogCapture.h"

#include "Cluster/IDisplayClusterClusterManager.h"
#include "Cluster/IDisplayClusterClusterSyncObject.h"
#include "IDisplayCluster.h"
#include "LaunchEngineLoop.h"
#include "MediaShaders.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Misc/CoreDelegates.h"
#include "Misc/OutputDeviceRedirector.h"
#include "RenderingThread.h"
#include "ShaderCompiler.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

using namespace PivoraTest;

namespace
{
	/** What happened, in order, from any thread. */
	class FRecorder
	{
	public:
		// Called from the game thread and from the rendering thread, so the lock is what gives the
		// events one common order.
		void Add(const std::string& Event)
		{
			std::lock_guard<std::mutex> Guard(Lock);
			Events.push_back(Event);
		}

		std::vector<std::string> Take()
		{
			std::lock_guard<std::mutex> Guard(Lock);
			// Hands the events over and leaves an empty list in one step under the lock, so no
			// event is lost or returned twice.
			return std::exchange(Events, {});
		}

	private:
		std::mutex Lock;
		std::vector<std::string> Events;
	};

	/** Records the cluster sync stage: the controller serialises it every frame. */
	class FRecordingSyncObject : public IDisplayClusterClusterSyncObject
	{
	public:
		explicit FRecordingSyncObject(FRecorder& InRecorder) : Recorder(InRecorder) {}
		virtual FString SerializeToString() const override
		{
			Recorder.Add("ClusterSync");
			return FString();
		}
		virtual bool DeserializeFromString(const FString& Data) override { return true; }
		virtual bool IsActive() const override { return true; }
		virtual FString GetSyncId() const override { return TEXT("Recording"); }
		// Stays dirty because ClearDirty does nothing, so the object is due for synchronisation in
		// every frame, not just the first.
		virtual bool IsDirty() const override { return true; }
		virtual void ClearDirty() override {}

	private:
		// Only a reference: the recorder has to outlive this object and its registration with the
		// cluster manager.
		FRecorder& Recorder;
	};

	/** A log device that only the game thread may serve, to see when lines of other threads arrive. */
	class FGameThreadDevice : public FOutputDevice
	{
	public:
		explicit FGameThreadDevice(FRecorder& InRecorder) : Recorder(InRecorder) {}
		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// The engine may log lines of its own during a frame; only the test's line is
			// recorded, so the others cannot disturb the expected order.
			if (ToUtf8(Text) == "from another thread")
			{
				Recorder.Add("ThreadedLine");
			}
		}

	private:
		FRecorder& Recorder;
	};

	/** One engine per test process. */
	class EngineLoopTest : public ::testing::Test
	{
	protected:
		// The project file has to exist before PreInit reads the command line that names it, and
		// Init follows only if PreInit returned 0.
		static void SetUpTestSuite()
		{
			Temp = new FTempDirectory();
			const std::filesystem::path Project = Temp->WriteFile("Loop/Loop.uproject", R"({
	"FileVersion": 3,
	"EngineAssociation": "4.26",
	"Plugins": [ { "Name": "nDisplay", "Enabled": true } ]
})");
			const std::string CmdLine = Project.string() + " -game -abslog=" + (Temp->Path() / "loop.log").string();
			ASSERT_EQ(GEngineLoop.PreInit(*FromUtf8(CmdLine)), 0);
			ASSERT_EQ(GEngineLoop.Init(), 0);
		}

		static void TearDownTestSuite()
		{
			// The engine goes first, because its log file and the project's shader cache lie in
			// the folder that is deleted next.
			GEngineLoop.Exit();
			delete Temp;
		}

		// The tests share one engine and the fixed step is a global setting, so a test that
		// switches it on would otherwise change the timing of the next.
		virtual void TearDown() override { FApp::SetUseFixedTimeStep(false); }

		static FTempDirectory* Temp;
	};

	FTempDirectory* EngineLoopTest::Temp = nullptr;

	TEST_F(EngineLoopTest, EveryFrameRunsItsStagesInOrder)
	{
		// Declared before the sync object and the device, which hold references to it, and
		// therefore destroyed after them.
		FRecorder Recorder;
		FRecordingSyncObject SyncObject(Recorder);
		FGameThreadDevice Device(Recorder);
		ASSERT_TRUE(IDisplayCluster::IsAvailable());
		IDisplayClusterClusterManager* ClusterMgr = IDisplayCluster::Get().GetClusterMgr();
		ClusterMgr->RegisterSyncObject(&SyncObject, EDisplayClusterSyncGroup::PreTick);
		GLog->AddOutputDevice(&Device);

		uint64 Frame = 0;
		const FDelegateHandle Begin = FCoreDelegates::OnBeginFrame.AddLambda(
		    [&]()
		    {
			    // Remembered here for the events later in the frame, so that they carry the number
			    // the frame began with.
			    Frame = GFrameCounter;
			    Recorder.Add("BeginFrame " + std::to_string(Frame));
			    // The join makes sure the line has been logged before the frame goes on. It is
			    // still expected only after ViewportDraw, since the log holds it back until the
			    // game thread flushes it.
			    std::thread([]() { UE_LOG(LogTemp, Log, TEXT("from another thread")); }).join();
			    // The frame number is captured by value: the game thread may already have begun
			    // the next frame and changed the variable when the command runs.
			    ENQUEUE_RENDER_COMMAND(RecordFrame)
			    (
			        [&Recorder, Frame](FRHICommandListImmediate&)
			        {
				        // A command that runs on any other thread gets a different name, so the
				        // search for "Render N" below fails for it.
				        Recorder.Add(std::string(IsInActualRenderingThread() ? "Render " : "RenderOnGameThread ") +
				                     std::to_string(Frame));
			        });
		    });
		const FDelegateHandle Draw =
		    FEngineLoop::OnViewportDraw().AddLambda([&](float) { Recorder.Add("ViewportDraw"); });
		const FDelegateHandle End =
		    FCoreDelegates::OnEndFrame.AddLambda([&]() { Recorder.Add("EndFrame " + std::to_string(Frame)); });

		// Earlier tests may have run frames in the same engine, so the expected numbers start from
		// the current counter and not from zero.
		const uint64 FirstFrame = GFrameCounter;
		EXPECT_EQ(GEngineLoop.TickFrames(3), 3);
		EXPECT_EQ(GFrameCounter, FirstFrame + 3);
		// Waits for the last frame's render command, which could otherwise still be pending when
		// the events are taken and would later use a recorder that is gone.
		FlushRenderingCommands();

		// Everything registered above refers to local variables, so it all has to go before the
		// test returns; the engine lives on and would call into a dead stack frame.
		FCoreDelegates::OnBeginFrame.Remove(Begin);
		FEngineLoop::OnViewportDraw().Remove(Draw);
		FCoreDelegates::OnEndFrame.Remove(End);
		GLog->RemoveOutputDevice(&Device);
		ClusterMgr->UnregisterSyncObject(&SyncObject);

		// The game thread's stages keep their order; a frame's render command runs on the rendering
		// thread no later than the end of the next frame.
		std::vector<std::string> Events = Recorder.Take();
		std::vector<std::string> GameThread;
		std::map<std::string, std::size_t> Position;
		for (std::size_t Index = 0; Index < Events.size(); ++Index)
		{
			// The first position is kept when an event repeats, as ClusterSync does in each frame.
			// Only numbered events, which are unique to a frame, are looked up below.
			Position.emplace(Events[Index], Index);
			// True when the event does not begin with "Render". Render events are left out because
			// their place among the game thread's events varies from run to run.
			if (Events[Index].rfind("Render", 0) != 0)
			{
				GameThread.push_back(Events[Index]);
			}
		}
		std::vector<std::string> Expected;
		for (uint64 Index = FirstFrame; Index < FirstFrame + 3; ++Index)
		{
			const std::string Number = std::to_string(Index);
			Expected.insert(Expected.end(), {"BeginFrame " + Number, "ClusterSync", "ViewportDraw", "ThreadedLine",
			                                 "EndFrame " + Number});
			// Has to stop the test before the lookups below, because operator[] would add a
			// missing event at position 0 and compare that.
			ASSERT_TRUE(Position.count("Render " + Number))
			    << "frame " << Number << " rendered on the game thread or not at all";
			EXPECT_GT(Position["Render " + Number], Position["BeginFrame " + Number]);
			// The last of the three frames has no next frame to be measured against; only the
			// flush makes it finish.
			if (Index + 1 < FirstFrame + 3)
			{
				EXPECT_LT(Position["Render " + Number], Position["EndFrame " + std::to_string(Index + 1)]);
			}
		}
		// Compares the whole list of 15 events, so a stage that is missing, repeated or out of
		// place fails.
		EXPECT_EQ(GameThread, Expected);
	}

	TEST_F(EngineLoopTest, AFixedTimeStepSetAtBeginFrameDrivesThatFrameWithoutSleeping)
	{
		std::vector<double> Deltas;
		std::vector<double> Steps;
		const FDelegateHandle Begin = FCoreDelegates::OnBeginFrame.AddLambda(
		    []()
		    {
			    // Set while the frame is already under way: the draw of this same frame, the first
			    // included, must see the step of 0.5 s.
			    FApp::SetUseFixedTimeStep(true);
			    FApp::SetFixedDeltaTime(0.5);
		    });
		const FDelegateHandle Draw = FEngineLoop::OnViewportDraw().AddLambda(
		    [&](float DeltaSeconds)
		    {
			    Deltas.push_back(DeltaSeconds);
			    // Measures how far the application clock really moved, which the delta handed to
			    // the draw does not prove by itself.
			    Steps.push_back(FApp::GetCurrentTime() - FApp::GetLastTime());
		    });

		const double StartTime = FApp::GetCurrentTime();
		// Taken from the platform's clock, which the fixed step does not influence.
		const double WallStart = FPlatformTime::Seconds();
		GEngineLoop.TickFrames(20);
		const double WallSeconds = FPlatformTime::Seconds() - WallStart;
		FCoreDelegates::OnBeginFrame.Remove(Begin);
		FEngineLoop::OnViewportDraw().Remove(Draw);

		ASSERT_EQ(Deltas.size(), 20u);
		for (std::size_t Index = 0; Index < Deltas.size(); ++Index)
		{
			// 0.5 is exact in binary, so passing through the float parameter loses nothing and the
			// strict comparison holds.
			EXPECT_DOUBLE_EQ(Deltas[Index], 0.5) << "frame " << Index;
			EXPECT_DOUBLE_EQ(Steps[Index], 0.5) << "frame " << Index;
		}
		// 20 frames of 0.5 s move the application clock by 10 s.
		EXPECT_DOUBLE_EQ(FApp::GetCurrentTime() - StartTime, 10.0);
		// A loop that slept through its fixed steps would take the full ten seconds; anything below that, however
		// loaded the machine, shows it did not.
		EXPECT_LT(WallSeconds, 9.5) << "ten seconds of fixed steps must not be slept through";

		// Back on the real clock, time keeps moving forward.
		FApp::SetUseFixedTimeStep(false);
		const double Before = FApp::GetCurrentTime();
		GEngineLoop.TickFrames(2);
		EXPECT_GT(FApp::GetDeltaTime(), 0.0);
		EXPECT_GT(FApp::GetCurrentTime(), Before);
	}

	TEST_F(EngineLoopTest, TickFramesStopsWhenExitIsRequested)
	{
		int32 Frames = 0;
		const FDelegateHandle End = FCoreDelegates::OnEndFrame.AddLambda(
		    [&]()
		    {
			    if (++Frames == 2)
			    {
				    // Requested at the end of the second frame, so that frame still counts:
				    // TickFrames returns 2 of the 10 asked for.
				    RequestEngineExit(TEXT("test"));
			    }
		    });
		EXPECT_EQ(GEngineLoop.TickFrames(10), 2);
		FCoreDelegates::OnEndFrame.Remove(End);
		// The request is global, and left standing it would stop the ticks of later tests in this
		// process.
		ResetEngineExitRequest();
	}

	TEST_F(EngineLoopTest, StartUpCompilesTheGlobalShadersIntoTheProjectsShaderCache)
	{
		ASSERT_NE(GShaderCompilingManager, nullptr);
		EXPECT_NE(GetGlobalShaderMap(GMaxRHIFeatureLevel)->GetShader<FMediaShadersVS>(), nullptr);
		// The cache lies beside the project file. A missing folder fails the test as well, because
		// is_empty throws for a path that does not exist.
		EXPECT_FALSE(std::filesystem::is_empty(Temp->Path() / "Loop" / "Saved" / "ShaderCache"));
	}
} // namespace
