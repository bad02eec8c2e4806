// The faults a show injects beyond single time-outs: a long pause and what the caller's stack does over it, and a
// stream list that changes during the show.

#include "ServerFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
	// Waits like a caller that nests one more wait per time-out, as a recursive retry does.
	PvError AwaitNested(FServerLibrary& Lib, PvFrameInfo* Frame)
	{
		// Used after the nested call, so that the call cannot become a jump.
		volatile char Depth[256] = {};
		const PvError Result = Lib.AwaitFrameData(500, Frame);
		if (Result != PvError::Timeout)
		{
			return Result;
		}
		const PvError Nested = AwaitNested(Lib, Frame);
		return Depth[0] == 0 ? Nested : PvError::Timeout;
	}

	std::vector<std::string> ListedNames(FServerLibrary& Lib)
	{
		uint32_t Size = 0;
		Lib.GetStreams(nullptr, &Size);
		std::vector<uint8_t> Buffer(Size);
		EXPECT_EQ(Lib.GetStreams(reinterpret_cast<PvStreamList*>(Buffer.data()), &Size), PvError::Success);
		const PvStreamList* List = reinterpret_cast<const PvStreamList*>(Buffer.data());
		std::vector<std::string> Names;
		for (uint32_t i = 0; Size >= sizeof(PvStreamList) && i < List->nStreams; ++i)
		{
			Names.push_back(List->streams[i].name);
		}
		return Names;
	}
} // namespace

TEST_F(ServerTest, ThePauseRecordShowsWhetherTheCallerStackGrowsWithEveryTimeout)
{
	struct FCase
	{
		const char* Name;
		bool bNested;
	};
	for (const FCase& Case : {FCase{"waiting again in a loop", false}, FCase{"nesting a wait per retry", true}})
	{
		SCOPED_TRACE(Case.Name);
		// 200 time-outs of no time at all before frame 3; a shorter pause before frame 1.
		UseShow(
		    WriteShow("pause.json", R"({"nodes": [{"id": "a", "length": 5, "pacing": "fast", "faults": {"timeouts": [
			{"frame": 1, "count": 3, "waitMs": 0}, {"frame": 3, "count": 200, "waitMs": 0}]}}]})"),
		    "");
		Start();
		PvFrameInfo Frame;
		for (int n = 0; n < 5; ++n)
		{
			PvError Result = Case.bNested ? AwaitNested(Lib, &Frame) : Lib.AwaitFrameData(500, &Frame);
			while (!Case.bNested && Result == PvError::Timeout)
			{
				Result = Lib.AwaitFrameData(500, &Frame);
			}
			ASSERT_EQ(Result, PvError::Success) << "frame " << n;
		}
		Lib.Shutdown();
		const VantrixServer::FJson Summary = ReadSummary();
		EXPECT_EQ(SummaryNumber(Summary, "timeouts"), 203);
		EXPECT_EQ(SummaryNumber(Summary, "longestPause.beforeFrame"), 3);
		EXPECT_EQ(SummaryNumber(Summary, "longestPause.timeouts"), 200);
		EXPECT_TRUE(Summary.Find("longestPause")->Find("ended")->AsBool());
		EXPECT_GT(SummaryNumber(Summary, "longestPause.residentKbAtStart"), 0);
		if (Case.bNested)
		{
			// At least a return address and its alignment per level, wherever the sanitizers keep the array.
			EXPECT_GE(SummaryNumber(Summary, "longestPause.stackBytes"), 200 * 16);
		}
		else
		{
			EXPECT_EQ(SummaryNumber(Summary, "longestPause.stackBytes"), 0);
		}
	}
}

TEST_F(ServerTest, APauseCutShortByShutdownIsRecordedAsNotEnded)
{
	UseShow(WriteShow("pause.json",
	                  R"({"nodes": [{"id": "a", "length": 5, "pacing": "fast",
	                      "faults": {"timeouts": [{"frame": 1, "count": 1000, "waitMs": 0}]}}]})"),
	        "");
	Start();
	PvFrameInfo Frame;
	ASSERT_EQ(Lib.AwaitFrameData(500, &Frame), PvError::Success);
	for (int i = 0; i < 4; ++i)
	{
		ASSERT_EQ(Lib.AwaitFrameData(500, &Frame), PvError::Timeout);
	}
	Lib.Shutdown();
	const VantrixServer::FJson Summary = ReadSummary();
	EXPECT_EQ(SummaryNumber(Summary, "longestPause.timeouts"), 4);
	EXPECT_FALSE(Summary.Find("longestPause")->Find("ended")->AsBool());
	EXPECT_FALSE(Summary.Find("showEnded")->AsBool());
}

TEST_F(ServerTest, TheStreamListFollowsTheFrameAndEachStreamIsServedWhileListed)
{
	// s and t at first, t alone from frame 2, u joins at frame 4 and s comes back.
	UseShow(WriteShow("changes.json", R"({"nodes": [{"id": "a", "length": 6, "pacing": "fast",
		"streams": [{"name": "s"}, {"name": "t"}],
		"streamChanges": [{"frame": 2, "streams": ["t"]}, {"frame": 4, "streams": [{"name": "u"}, "s", "t"]}]}]})"),
	        "");
	Start();
	const std::vector<std::vector<std::string>> Expected = {{"s", "t"}, {"s", "t"},      {"t"},
	                                                        {"t"},      {"u", "s", "t"}, {"u", "s", "t"}};
	EXPECT_EQ(ListedNames(Lib), Expected[0]) << "before the first frame";
	for (size_t n = 0; n < Expected.size(); ++n)
	{
		SCOPED_TRACE("frame " + std::to_string(n));
		PvFrameInfo Frame;
		ASSERT_EQ(Lib.AwaitFrameData(500, &Frame), PvError::Success);
		EXPECT_EQ(ListedNames(Lib), Expected[n]);
		// Handles stay with their stream: s 1, t 2, u one above both.
		for (const auto& [Handle, Name] : std::vector<std::pair<uint64_t, std::string>>{{1, "s"}, {2, "t"}, {3, "u"}})
		{
			PvCameraInfo Camera;
			const bool bListed = std::find(Expected[n].begin(), Expected[n].end(), Name) != Expected[n].end();
			EXPECT_EQ(Lib.GetFrameCamera(Handle, &Camera), bListed ? PvError::Success : PvError(8)) << Name;
		}
	}
	Lib.Shutdown();
	const VantrixServer::FJson Summary = ReadSummary();
	EXPECT_EQ(SummaryNumber(Summary, "streams.s.served"), 4);
	EXPECT_EQ(SummaryNumber(Summary, "streams.t.served"), 6);
	EXPECT_EQ(SummaryNumber(Summary, "streams.u.served"), 2);
	EXPECT_EQ(SummaryNumber(Summary, "streams.u.dropped"), 2);
}
