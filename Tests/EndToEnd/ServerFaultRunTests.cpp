// The demo node against a server that misbehaves: it pauses (many time-outs in a row), the operator stops the engine
// with Ctrl+C in the middle of a pause, its consumer reads Direct3D 12 frames slowly, and the streams it lists change
// during the show. Every frame the server served must come back or be counted as not sent, for a reason the test
// states.

#include "DemoRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

using namespace PivoraTest;

namespace
{
	const std::string FaultsShow = PIVORA_FAULTS_SHOW;

	// Every stream of the demo was served the given frames and received, read and paired every one.
	void ExpectEveryFrameBack(const FDemoRun& Run, double Frames)
	{
		for (const char* Stream : DemoStreams)
		{
			SCOPED_TRACE(Stream);
			const std::string Entry = std::string("streams.") + Stream + ".";
			EXPECT_EQ(Run.Number(Entry + "served"), Frames);
			EXPECT_EQ(Run.Number(Entry + "received"), Frames);
			EXPECT_EQ(Run.Number(Entry + "read"), Frames);
			EXPECT_EQ(Run.Number(Entry + "dropped"), 0);
			EXPECT_EQ(Run.Number(Entry + "readErrors"), 0);
			EXPECT_EQ(Run.Number(Entry + "fenceOrderErrors"), 0);
			EXPECT_EQ(Run.Number(Entry + "pairingErrors"), 0);
			EXPECT_EQ(Run.Number(Entry + "markersChecked"), Frames);
		}
	}

	TEST(StreamRunFaults, TheSummaryCountsExactlyTheInjectedFaults)
	{
		// Two time-outs at frame 5 repeat the wait within one engine frame; frames 12 and 13 are not requested
		// (consumed without a record); frames 20 to 22 are refused by the library. Each engine frame takes one show
		// frame, and the last two find the show ended.
		FTempDirectory Temp;
		FDemoRunOptions Options;
		Options.Frames = 32;
		Options.Show = FaultsShow;
		Options.Node = "mixed";
		const FDemoRun Run = RunDemo(Temp.Path(), Options);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;
		ASSERT_TRUE(Run.bSummaryRead) << Run.Process.Output;
		EXPECT_EQ(Run.Number("timeouts"), 2);
		EXPECT_EQ(Run.Number("longestPause.beforeFrame"), 5);
		EXPECT_EQ(Run.Number("longestPause.timeouts"), 2);
		EXPECT_EQ(Run.Number("notRequested"), 2);
		EXPECT_EQ(Run.Number("framesServed"), 28);
		EXPECT_EQ(Run.Number("framesRefused"), 3 * 3);
		// Neither a time-out, a span not requested nor a refused frame is an error of the plugin's.
		EXPECT_TRUE(Run.LinesStartingWith("LogPivora: Error: ").empty());

		// Each stream sent every served frame but the refused ones exactly once, and none of the frames not requested.
		for (const char* Stream : DemoStreams)
		{
			SCOPED_TRACE(Stream);
			const std::string Entry = std::string("streams.") + Stream + ".";
			EXPECT_EQ(Run.Number(Entry + "served"), 28);
			EXPECT_EQ(Run.Number(Entry + "received"), 25);
			EXPECT_EQ(Run.Number(Entry + "read"), 25);
			EXPECT_EQ(Run.Number(Entry + "dropped"), 0);
			EXPECT_EQ(Run.Number(Entry + "fenceOrderErrors"), 0);
			EXPECT_EQ(Run.Number(Entry + "pairingErrors"), 0);
			EXPECT_EQ(Run.Number(Entry + "markersChecked"), 25);
			std::vector<double> Accepted;
			std::vector<double> Refused;
			for (const VantrixServer::FJson& Sent : Run.SentFrames())
			{
				if (Sent.Find("stream")->AsString() == Stream)
				{
					(Sent.Find("refused")->AsBool() ? Refused : Accepted).push_back(Sent.Find("frame")->AsNumber());
				}
			}
			std::vector<double> ExpectedAccepted;
			for (int Frame = 0; Frame < 30; ++Frame)
			{
				if ((Frame < 12 || Frame >= 14) && (Frame < 20 || Frame >= 23))
				{
					ExpectedAccepted.push_back(Frame);
				}
			}
			EXPECT_EQ(Accepted, ExpectedAccepted);
			EXPECT_EQ(Refused, (std::vector<double>{20, 21, 22}));
		}

		// The plugin tells the server each frame not requested, and the screen shows the input stopping and starting
		// again at the frames it happened.
		std::vector<std::string> StatusMessages;
		for (const std::string& Line : ReadLines(Run.Output / "status.txt"))
		{
			if (!Line.empty() && Line.rfind("Compiling ", 0) != 0)
			{
				StatusMessages.push_back(Line);
			}
		}
		EXPECT_EQ(StatusMessages, std::vector<std::string>(4, "Not requested"));
		const std::string Receiving = "\"Receiving data from Vantrix\" green";
		const std::string Stopped = "\"Stopped receiving data from Vantrix\" orange";
		EXPECT_EQ(Run.InputLines(), (std::vector<std::pair<int, std::string>>{
		                                {0, Receiving}, {12, Stopped}, {14, Receiving}, {30, Stopped}}))
		    << Run.ViewportText;
	}

	// About a minute of wall time: a pause of a minute, made of 6000 time-outs of 10 ms, so that what grows with the
	// retries (the stack of a wait nested per retry) and what grows with time (memory) both show.
	TEST(ServerFaultRun, AMinuteOfTimeOutsIsWaitedOutOnAFlatStackAndTheShowGoesOn)
	{
		FTempDirectory Temp;
		FDemoRunOptions Options;
		Options.Rhi = "d3d11";
		Options.Frames = 20;
		Options.Show = FaultsShow;
		Options.Node = "paused";
		Options.KillAfterSeconds = 240;
		const FDemoRun Run = RunDemo(Temp.Path(), Options);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;
		ASSERT_TRUE(Run.bSummaryRead) << Run.Process.Output;

		EXPECT_EQ(Run.Number("framesServed"), 20);
		EXPECT_EQ(Run.Number("timeouts"), 6000);
		EXPECT_EQ(Run.Number("longestPause.beforeFrame"), 10);
		EXPECT_EQ(Run.Number("longestPause.timeouts"), 6000);
		EXPECT_TRUE(Run.Find("longestPause.ended")->AsBool());
		EXPECT_GE(Run.Number("longestPause.seconds"), 59.0);
		// A wait nested per retry would lower the caller's stack 6000 times.
		EXPECT_LT(Run.Number("longestPause.stackBytes"), 1024);
		EXPECT_LT(Run.Number("longestPause.residentKbAtEnd") - Run.Number("longestPause.residentKbAtStart"), 8 * 1024);
		// One engine frame waited the whole pause; it never stopped receiving.
		EXPECT_GE(Run.Number("profiling.Await Time.max"), 59000.0);
		EXPECT_TRUE(Run.LinesStartingWith("LogPivora: Error: ").empty());
		EXPECT_EQ(Run.InputLines().back().second, "\"Receiving data from Vantrix\" green") << Run.ViewportText;
		ExpectEveryFrameBack(Run, 20);
	}

	TEST(ServerFaultRun, CtrlCDuringAPauseEndsTheRunCleanlyWithTheSummaryWritten)
	{
		// The server stops answering at frame 5 with a million time-outs of the plugin's whole 500 ms.
		FTempDirectory Temp;
		FDemoRunOptions Options;
		Options.Rhi = "d3d11";
		Options.Frames = 30;
		Options.Show = FaultsShow;
		Options.Node = "stalled";
		const FDemoCommand Command = PrepareDemoRun(Temp.Path(), Options);
		FChildProcess Host(PivoraHostProgram(), Command.Arguments, Command.Environment);

		// Frame 4 came back on every stream: the engine is in the wait for frame 5. A few time-outs later the
		// operator presses Ctrl+C.
		const std::filesystem::path FramesFile = Temp.Path() / "output" / "frames.jsonl";
		auto SentOfFrame4 = [&]
		{
			std::size_t Count = 0;
			for (const VantrixServer::FJson& Sent : ReadJsonLines(FramesFile))
			{
				Count += Sent.Find("frame")->AsNumber() == 4 ? 1 : 0;
			}
			return Count;
		};
		// Polled for at most the time the host is given to live, in case it fails before it gets there.
		for (int Poll = 0; Poll < 1200 && SentOfFrame4() < 3; ++Poll)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
		}
		ASSERT_EQ(SentOfFrame4(), 3u) << ReadTextFile(Temp.Path() / "host.log");
		std::this_thread::sleep_for(std::chrono::milliseconds(1500));
		Host.Signal(SIGINT);
		const FDemoRun Run = CollectDemoRun(Temp.Path(), Host.Wait());

		ASSERT_FALSE(Run.Process.bTimedOut) << "the wait did not end on Ctrl+C";
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;
		EXPECT_EQ(Run.Count("LogCore: Engine exit requested (reason: SIGINT)"), 1u);
		EXPECT_EQ(Run.Count("LogPivora: Shutting down Pivora"), 1u);
		ASSERT_TRUE(Run.bSummaryRead) << Run.Process.Output;
		EXPECT_FALSE(Run.Find("showEnded")->AsBool());
		EXPECT_EQ(Run.Number("framesServed"), 5);
		EXPECT_EQ(Run.Number("longestPause.beforeFrame"), 5);
		EXPECT_FALSE(Run.Find("longestPause.ended")->AsBool());
		EXPECT_GE(Run.Number("longestPause.timeouts"), 2);
		ExpectEveryFrameBack(Run, 5);
	}

	TEST(ServerFaultRun, ASlowDirect3D12ConsumerHoldsTheEngineBackWithoutLosingOrMispairingFrames)
	{
		// Each read takes 30 ms more once its fence is reached. The engine's queue waits for the library's signal
		// before its later work, so the next frame's copy cannot overwrite an image still being read: a frame that
		// did would carry a later frame's marker.
		FTempDirectory Temp;
		FDemoRunOptions Options;
		Options.Frames = 15;
		Options.Show = FaultsShow;
		Options.Node = "slow";
		const FDemoRun Run = RunDemo(Temp.Path(), Options);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;
		ASSERT_TRUE(Run.bSummaryRead) << Run.Process.Output;
		EXPECT_EQ(Run.Number("framesServed"), 15);
		EXPECT_EQ(Run.Number("frameTypes.d3d12"), 45);
		ExpectEveryFrameBack(Run, 15);
		for (const char* Stream : DemoStreams)
		{
			EXPECT_EQ(Run.Number(std::string("streams.") + Stream + ".pairingErrorsByCause.markerAhead"), 0) << Stream;
		}
		EXPECT_TRUE(Run.LinesStartingWith("LogPivora: Error: ").empty());
	}

	TEST(ServerFaultRun, AChangedStreamListIsFollowedAsThePoolAllows)
	{
		// Frames 0-9 list main and wide_left, 10-19 main and wide_right, 20-29 all three. The pool learns streams
		// only when a policy's scene starts and finds none of its name, and it never forgets one: wide_right, not
		// listed when the scene started, is never discovered, so every frame it is served is dropped; wide_left,
		// kept in the pool, is sent again as soon as it is listed again, and while it is not listed it is given no
		// camera, so nothing is sent for it.
		FTempDirectory Temp;
		FDemoRunOptions Options;
		Options.Frames = 30;
		Options.Show = FaultsShow;
		Options.Node = "changing";
		const FDemoRun Run = RunDemo(Temp.Path(), Options);
		ASSERT_EQ(Run.Process.ExitCode, 0) << Run.Process.Output;
		ASSERT_TRUE(Run.bSummaryRead) << Run.Process.Output;
		EXPECT_EQ(Run.Number("framesServed"), 30);
		EXPECT_EQ(Run.Count("LogPivoraPolicy: Error: Policy 'wide_right' created for unknown stream"), 1u);
		EXPECT_EQ(Run.Count("LogPivora: Discovered new stream main at 960x540"), 1u);
		EXPECT_EQ(Run.Count("LogPivora: Discovered new stream wide_left at 480x540"), 1u);
		EXPECT_EQ(Run.Count("LogPivora: Discovered new stream wide_right at 480x540"), 0u);

		struct FExpected
		{
			const char* Stream;
			double Served;
			double Received;
			double Dropped;
		};
		const FExpected Expected[] = {{"main", 30, 30, 0}, {"wide_left", 20, 20, 0}, {"wide_right", 20, 0, 20}};
		for (const FExpected& Stream : Expected)
		{
			SCOPED_TRACE(Stream.Stream);
			const std::string Entry = std::string("streams.") + Stream.Stream + ".";
			EXPECT_EQ(Run.Number(Entry + "served"), Stream.Served);
			EXPECT_EQ(Run.Number(Entry + "received"), Stream.Received);
			EXPECT_EQ(Run.Number(Entry + "read"), Stream.Received);
			EXPECT_EQ(Run.Number(Entry + "dropped"), Stream.Dropped);
			EXPECT_EQ(Run.Number(Entry + "pairingErrors"), 0);
		}
		std::vector<double> LeftFrames;
		for (const VantrixServer::FJson& Sent : Run.SentFrames())
		{
			if (Sent.Find("stream")->AsString() == "wide_left")
			{
				LeftFrames.push_back(Sent.Find("frame")->AsNumber());
			}
		}
		std::vector<double> Listed;
		for (int Frame = 0; Frame < 30; ++Frame)
		{
			if (Frame < 10 || Frame >= 20)
			{
				Listed.push_back(Frame);
			}
		}
		EXPECT_EQ(LeftFrames, Listed);
	}
} // namespace
