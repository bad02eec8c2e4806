// The report over the folders the stand-in library itself writes, driven directly as a controller and a
// follower would drive it (without frames: the texture reads belong to the server tests).

#include "ClusterJoin.h"
#include "PivoraRecords.h"
#include "TestSupport/TempDirectory.h"
#include "TimingPlot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>

namespace
{
	// Owns the loaded library for one test. The test declares it after its temporary folder, so it
	// is destroyed first and the library is closed while that folder object still exists.
	struct FLibrary
	{
		// RTLD_NOW resolves undefined symbols at load time, so an unresolved function shows up as
		// a null handle here rather than at a later call. RTLD_LOCAL keeps the library's symbols
		// out of later lookups.
		void* Handle = dlopen(VANTRIX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
		~FLibrary()
		{
			if (Handle)
			{
				dlclose(Handle);
			}
		}
		// TFunction is a plain function type, so the result is a function pointer. It is null for
		// an unknown name and must not be called once the library is closed.
		template <typename TFunction> TFunction* Get(const char* Name) const
		{
			return reinterpret_cast<TFunction*>(dlsym(Handle, Name));
		}
	};

	const char* const Show = R"({"name": "ReportRun",
		"defaults": {"length": 3, "pacing": "fast", "imageEvery": 0, "streams": [{"name": "wall"}]},
		"nodes": [{"id": "controller"}, {"id": "follower"}]})";
} // namespace

TEST(ReportFromLibraryTest, JoinsTheLibrarysOwnSummariesAndPlotsItsProfilingPerFrame)
{
	PivoraTest::FTempDirectory Temp;
	FLibrary Library;
	ASSERT_NE(Library.Handle, nullptr) << dlerror();
	auto* Initialise = Library.Get<PvFunction::Initialise>("pv_initialise");
	auto* Shutdown = Library.Get<PvFunction::Shutdown>("pv_shutdown");
	auto* Await = Library.Get<PvFunction::AwaitFrameData>("pv_awaitFrameData");
	auto* SetFollower = Library.Get<PvFunction::SetFollower>("pv_setFollower");
	auto* BeginFollowerFrame = Library.Get<PvFunction::BeginFollowerFrame>("pv_beginFollowerFrame");
	auto* SendProfiling = Library.Get<PvFunction::SendProfilingData>("pv_sendProfilingData");
	setenv("PIVORA_SHOW", Temp.WriteFile("show.json", Show).c_str(), 1);
	// An inherited setting of the calling shell would otherwise reach the library and change the
	// run.
	unsetenv("PIVORA_STORE");
	unsetenv("PIVORA_IMAGE_EVERY");

	std::vector<VantrixReport::FNodeInput> Nodes;
	// Filled by the controller's pass and read by the follower's, so the controller has to come
	// first in the loop below.
	std::vector<double> TrackedTimes;
	for (const char* Node : {"controller", "follower"})
	{
		// Read before the push_back below: the size is 0 for the controller and 1 for the
		// follower.
		const bool bFollower = Nodes.size() == 1;
		Nodes.push_back({Node, (Temp.Path() / Node / "vantrix").string()});
		setenv("PIVORA_NODE", Node, 1);
		setenv("PIVORA_OUTPUT", Nodes.back().OutputDir.c_str(), 1);
		// The node's environment is set before this call, and the Shutdown at the end of the pass
		// lets the same loaded library start again as the other node.
		ASSERT_EQ(Initialise(1, 23), PvError::Success) << Node;
		for (int Frame = 0; Frame < 3; ++Frame)
		{
			if (bFollower)
			{
				SetFollower(1);
				// The follower does not wait for a frame of its own; it replays the tracked time
				// the controller received for the same frame number.
				BeginFollowerFrame(TrackedTimes[size_t(Frame)]);
			}
			else
			{
				PvFrameInfo Info{};
				ASSERT_EQ(Await(100, &Info), PvError::Success);
				TrackedTimes.push_back(Info.tTracked);
			}
			// Frame Time runs 30, 31, 32 over the three frames, which is what the joined data is
			// compared with. The fifth name depends on the role, so that no plotted series is
			// absent for either node.
			const PvProfilingEntry Entries[] = {{"Frame Time", 30.0f + float(Frame)},
			                                    {"Game Time", 4.0f},
			                                    {"Render Time", 6.0f},
			                                    {"GPU Time", 8.0f},
			                                    {bFollower ? "Receive Time" : "Await Time", 20.0f}};
			SendProfiling(Entries, 5);
		}
		Shutdown();
	}
	unsetenv("PIVORA_SHOW");
	unsetenv("PIVORA_NODE");
	unsetenv("PIVORA_OUTPUT");

	const VantrixReport::FClusterResult Result = VantrixReport::JoinCluster(Nodes);
	ASSERT_EQ(Result.Nodes.size(), 2u);
	EXPECT_TRUE(Result.Nodes[1].bFollower);
	for (const VantrixReport::FNodeResult& Node : Result.Nodes)
	{
		ASSERT_EQ(Node.Streams.size(), 1u) << Node.Id;
		EXPECT_EQ(Node.Streams[0].Served, 3u) << Node.Id;
		ASSERT_FALSE(Node.Streams[0].Problems.empty());
		EXPECT_EQ(Node.Streams[0].Problems[0], "received 0 of 3 served frames") << "no frame was sent back";
		const VantrixReport::FTimingData Timing =
		    VantrixReport::ReadTimingData(Node.OutputDir + "/profiling.jsonl", Node.bFollower);
		EXPECT_TRUE(Timing.Absent.empty()) << Node.Id;
		ASSERT_EQ(Timing.Present.size(), 5u) << Node.Id;
		EXPECT_EQ(Timing.Present[0].Points, (std::map<int64_t, double>{{0, 30.0}, {1, 31.0}, {2, 32.0}})) << Node.Id;
	}
	EXPECT_FALSE(Result.bHeld);
}
