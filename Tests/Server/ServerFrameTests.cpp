// Streams, frames, parameters and cameras as the example show plays them.

#include "RHITestSupport.h"
#include "ServerFixture.h"
#include "ServerTextures.h"

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <numbers>

namespace
{
	using FClock = std::chrono::steady_clock;

	// The steady clock does not jump when the system time is set, and the result keeps fractions
	// of a millisecond.
	double MillisecondsSince(FClock::time_point Start)
	{
		return std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
	}

	// Saves the example schema for the show's project and returns the loaded copy's scene keys.
	std::vector<uint64_t> PublishExampleSchema(FServerLibrary& Lib, const std::string& Project)
	{
		// The builder leaves the scene keys at zero, so usable keys have to come from the copy
		// that the library loads back.
		const FSchemaBuilder Schema = MakeExampleSchema();
		EXPECT_EQ(Lib.SaveSchema(Project.c_str(), Schema.Get()), PvError::Success);
		uint32_t Size = 0;
		// A null buffer asks for the size alone; the next call passes a buffer of just that size.
		EXPECT_EQ(Lib.LoadSchema(Project.c_str(), nullptr, &Size), PvError::BufferTooSmall);
		std::vector<uint8_t> Buffer(Size);
		EXPECT_EQ(Lib.LoadSchema(Project.c_str(), reinterpret_cast<PvSchema*>(Buffer.data()), &Size), PvError::Success);
		const PvSchema* Loaded = reinterpret_cast<const PvSchema*>(Buffer.data());
		// Scene order is that of MakeExampleSchema: Arena first, then Lobby. The keys are copied
		// out as values, so they outlive Buffer.
		return {Loaded->scenes.scenes[0].key, Loaded->scenes.scenes[1].key};
	}
} // namespace

TEST_F(ServerTest, GetStreamsFollowsTheSizeProtocol)
{
	Start();
	// The fixed records are followed by four packed texts with their terminators: 5 + 5 + 5 + 6 =
	// 21 bytes.
	const uint32_t Needed = sizeof(PvStreamList) + 2 * sizeof(PvStreamInfo) + sizeof("Main") + sizeof("left") +
	                        sizeof("Side") + sizeof("right");
	uint32_t Size = 0;
	EXPECT_EQ(Lib.GetStreams(nullptr, &Size), PvError::BufferTooSmall);
	EXPECT_EQ(Size, Needed);

	// The fill pattern lets the check after the short call see that a refused call left the start
	// of the buffer alone.
	std::vector<uint8_t> Buffer(Needed, 0xCD);
	// One byte too few is the closest refusal. The call must put the full need back into Size, so
	// that a caller can allocate and retry.
	Size = Needed - 1;
	EXPECT_EQ(Lib.GetStreams(reinterpret_cast<PvStreamList*>(Buffer.data()), &Size), PvError::BufferTooSmall);
	EXPECT_EQ(Size, Needed);
	EXPECT_EQ(Buffer[0], 0xCD);

	Size = Needed;
	ASSERT_EQ(Lib.GetStreams(reinterpret_cast<PvStreamList*>(Buffer.data()), &Size), PvError::Success);
	EXPECT_EQ(Size, Needed);
	const PvStreamList* List = reinterpret_cast<const PvStreamList*>(Buffer.data());
	ASSERT_EQ(List->nStreams, 2u);
	// The stream array must start right behind the list header, inside the caller's buffer.
	ASSERT_EQ(reinterpret_cast<const uint8_t*>(List->streams), Buffer.data() + sizeof(PvStreamList));
	const PvStreamInfo& Left = List->streams[0];
	const PvStreamInfo& Right = List->streams[1];
	EXPECT_EQ(uint64_t(Left.handle), 101u);
	EXPECT_STREQ(Left.name, "left");
	EXPECT_STREQ(Left.channel, "Main");
	EXPECT_EQ(Left.width, 1280u);
	EXPECT_EQ(Left.height, 720u);
	EXPECT_EQ(Left.format, int32_t(PvPixelFormat::BGRA8));
	EXPECT_EQ(uint64_t(Right.handle), 102u);
	EXPECT_STREQ(Right.name, "right");
	EXPECT_EQ(Right.format, int32_t(PvPixelFormat::BGRX8));
	EXPECT_EQ(Right.clipLeft, 0.5f);
	EXPECT_EQ(Right.clipRight, 1.0f);
	EXPECT_EQ(Right.clipTop, 0.0f);
	EXPECT_EQ(Right.clipBottom, 0.5f);
	// Every text pointer must lie within the buffer, so the list stays readable for as long as the
	// caller keeps that buffer.
	for (const char* Text : {Left.name, Left.channel, Right.name, Right.channel})
	{
		EXPECT_TRUE(Text >= reinterpret_cast<const char*>(Buffer.data()) &&
		            Text < reinterpret_cast<const char*>(Buffer.data()) + Needed);
	}
}

TEST_F(ServerTest, ANodeWithoutStreamsGivesAnEmptyList)
{
	UseShow(VANTRIX_EXAMPLE_SHOW, "paced");
	Start();
	uint32_t Size = 0;
	EXPECT_EQ(Lib.GetStreams(nullptr, &Size), PvError::BufferTooSmall);
	// Must hold before the next call, which hands over a single PvStreamList with this size.
	ASSERT_EQ(Size, sizeof(PvStreamList));
	// The count 7 and the non-null pointer are wrong on purpose: the checks below pass only if the
	// call overwrites both.
	PvStreamList List{7, reinterpret_cast<PvStreamInfo*>(&Size)};
	EXPECT_EQ(Lib.GetStreams(&List, &Size), PvError::Success);
	EXPECT_EQ(List.nStreams, 0u);
	EXPECT_EQ(static_cast<PvStreamInfo*>(List.streams), nullptr);
}

TEST_F(ServerTest, AwaitServesTheShowWithItsInjectedFaults)
{
	Start();
	struct FServed
	{
		PvError Result;
		int64_t Frame; // -1 when no frame is expected
	};
	// Lists the expected answer of each call in order: 90 frames, two extra time-outs and two
	// calls after the end, 94 in all.
	std::vector<FServed> Expected;
	for (int64_t n = 0; n < 90; ++n)
	{
		// The time-outs come before frame 10 and do not replace it: calls 10 and 11 time out, and
		// call 12 gives frame 10.
		if (n == 10)
		{
			Expected.push_back({PvError::Timeout, -1});
			Expected.push_back({PvError::Timeout, -1});
		}
		// Refused frames are used up. After three NotRequested answers for frames 20 to 22, the
		// next call gives frame 23.
		Expected.push_back(n >= 20 && n < 23 ? FServed{PvError::NotRequested, -1} : FServed{PvError::Success, n});
	}
	Expected.push_back({PvError::NotRequested, -1});
	Expected.push_back({PvError::NotRequested, -1});

	for (size_t i = 0; i < Expected.size(); ++i)
	{
		SCOPED_TRACE("call " + std::to_string(i));
		PvFrameInfo Frame;
		// Filled with a pattern so that fields left over from the previous call cannot pass for
		// new ones.
		std::memset(&Frame, 0xEE, sizeof(Frame));
		const FClock::time_point Start = FClock::now();
		// At 30 frames per second the frames lie about 33 ms apart, so a wait of 5 ms would time
		// out if this node were paced in real time.
		ASSERT_EQ(Lib.AwaitFrameData(5, &Frame), Expected[i].Result);
		EXPECT_LT(MillisecondsSince(Start), 100.0);
		if (Expected[i].Frame < 0)
		{
			continue;
		}
		const int64_t n = Expected[i].Frame;
		// Both clocks advance by n / 30 from their own start: frame 45 has tracked time 101.5 and
		// timecode 3601.5.
		EXPECT_DOUBLE_EQ(double(Frame.tTracked), 100.0 + double(n) / 30.0);
		EXPECT_DOUBLE_EQ(double(Frame.tTimecode), 3600.0 + double(n) / 30.0);
		EXPECT_EQ(Frame.frameRateNumerator, 30u);
		EXPECT_EQ(Frame.frameRateDenominator, 1u);
		// The scene changes at frame 60, two seconds into the show.
		EXPECT_EQ(Frame.sceneIndex, n < 60 ? 0u : 1u);
	}
	Lib.Shutdown();
	const VantrixServer::FJson Summary = ReadSummary();
	// 90 frames less the 3 refused ones. The two calls after the end also answer NotRequested but
	// are not part of the count of 3 below.
	EXPECT_EQ(SummaryNumber(Summary, "framesServed"), 87);
	EXPECT_EQ(SummaryNumber(Summary, "timeouts"), 2);
	EXPECT_EQ(SummaryNumber(Summary, "notRequested"), 3);
	EXPECT_TRUE(Summary.Find("showEnded")->AsBool());
}

TEST_F(ServerTest, RealTimePacingWaitsForEachFrameButNoLongerThanTheTimeout)
{
	UseShow(VANTRIX_EXAMPLE_SHOW, "paced"); // 20 frames per second, 3 frames
	Start();
	// Upper bounds only tell "answered without waiting out the 500 ms time-out" apart from waiting, with
	// room for a loaded machine.
	constexpr double MuchLessThanTheTimeout = 250.0;
	PvFrameInfo Frame{};
	// The later lower bounds count from here, not from the previous call: frame 1 is due after 50
	// ms and frame 2 after 100 ms. Each bound leaves 1 ms for the gap between this reading and the
	// library's own.
	const FClock::time_point First = FClock::now();
	ASSERT_EQ(Lib.AwaitFrameData(500, &Frame), PvError::Success);
	EXPECT_LT(MillisecondsSince(First), MuchLessThanTheTimeout) << "the first frame is due at once";

	// Frame 1 is due 50 ms after frame 0: a 10 ms wait times out, after about 10 ms.
	const FClock::time_point Short = FClock::now();
	EXPECT_EQ(Lib.AwaitFrameData(10, &Frame), PvError::Timeout);
	EXPECT_GE(MillisecondsSince(Short), 9.0);
	// Below the 50 ms at which frame 1 is due, so the call cannot have waited for the frame.
	EXPECT_LT(MillisecondsSince(Short), 45.0);

	ASSERT_EQ(Lib.AwaitFrameData(500, &Frame), PvError::Success);
	EXPECT_GE(MillisecondsSince(First), 49.0);
	EXPECT_DOUBLE_EQ(double(Frame.tTracked), 100.05) << "the paced node keeps the show's start";
	ASSERT_EQ(Lib.AwaitFrameData(500, &Frame), PvError::Success);
	EXPECT_GE(MillisecondsSince(First), 99.0);
	EXPECT_EQ(Frame.frameRateNumerator, 20u);

	const FClock::time_point Ended = FClock::now();
	EXPECT_EQ(Lib.AwaitFrameData(500, &Frame), PvError::NotRequested) << "the show has ended";
	EXPECT_LT(MillisecondsSince(Ended), MuchLessThanTheTimeout);
}

TEST_F(ServerTest, FrameParametersFollowTheShowTracks)
{
	UseShow(VANTRIX_EXAMPLE_SHOW, "follower");
	Lib.RegisterErrorLogging(&CaptureError);
	Start();
	// Has to follow Start, because schema calls are refused while no run is active.
	const std::vector<uint64_t> Keys = PublishExampleSchema(Lib, ExampleProject());
	const uint64_t Arena = Keys[0];
	const uint64_t Lobby = Keys[1];

	// A byte size other than the parameter count x 4 is refused and nothing is written.
	for (const uint64_t Bytes : {0ull, 4ull, 16ull, 19ull, 24ull, 400ull})
	{
		SCOPED_TRACE(Bytes);
		// 100 floats are 400 bytes, the largest size tried below, so the array covers each size
		// that is passed.
		float Values[100];
		std::fill(std::begin(Values), std::end(Values), -99.0f);
		EXPECT_EQ(int32_t(Lib.GetFrameParameters(Arena, Values, Bytes)), 7);
		EXPECT_TRUE(std::all_of(std::begin(Values), std::end(Values), [](float V) { return V == -99.0f; }));
	}
	// This is the third size of the loop. Five parameters of 4 bytes each need 20.
	EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Error, "scene Arena has 5 parameters (20 bytes), 16 bytes given"));
	float Unused = 0.0f;
	// Flipping the lowest bit turns the Arena key into one that no scene has.
	EXPECT_EQ(int32_t(Lib.GetFrameParameters(Arena ^ 1, &Unused, 4)), 6) << "unknown key";

	struct FCase
	{
		double ShowTime;
		float Arena[5];
		float Lobby[2];
	};
	// Worked example at 1.5 s: Speed is 1.5, Offset_x is 2 sin(1.5 pi) = -2, Show holds the 0 it
	// took at 1 s, and brightness is 0.75. At 5 s both ramps are past their end and keep their
	// last values.
	const FCase Cases[] = {
	    // Speed ramps 0..3 over 3 s; Offset_x = 2 sin(pi t); Offset_y constant; Offset_z has no track (default);
	    // Show steps 1, 0, 1 at 0, 1, 2 s. Lobby's brightness (key in other case) ramps 0..1 over 2 s.
	    {0.0, {0.0f, 0.0f, 0.25f, 0.75f, 1.0f}, {0.0f, -0.5f}},
	    {0.5, {0.5f, 2.0f, 0.25f, 0.75f, 1.0f}, {0.25f, -0.5f}},
	    {1.5, {1.5f, -2.0f, 0.25f, 0.75f, 0.0f}, {0.75f, -0.5f}},
	    {5.0, {3.0f, 0.0f, 0.25f, 0.75f, 1.0f}, {1.0f, -0.5f}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.ShowTime);
		Lib.SetFollower(1);
		// The show's tracked time starts at 100, so show time 0.5 is passed as 100.5.
		Lib.BeginFollowerFrame(100.0 + Case.ShowTime);
		float Values[5] = {};
		ASSERT_EQ(Lib.GetFrameParameters(Arena, Values, sizeof(Values)), PvError::Success);
		for (int i = 0; i < 5; ++i)
		{
			EXPECT_NEAR(Values[i], Case.Arena[i], 1e-5f) << "parameter " << i;
		}
		float LobbyValues[2] = {};
		ASSERT_EQ(Lib.GetFrameParameters(Lobby, LobbyValues, sizeof(LobbyValues)), PvError::Success);
		EXPECT_NEAR(LobbyValues[0], Case.Lobby[0], 1e-5f);
		// Compared exactly: no track touches this parameter, so its default must come back
		// unchanged.
		EXPECT_EQ(LobbyValues[1], Case.Lobby[1]);
	}
	Lib.Shutdown();
	const VantrixServer::FJson Summary = ReadSummary();
	EXPECT_TRUE(Summary.Find("follower")->AsBool());
	EXPECT_EQ(SummaryNumber(Summary, "followerFrames"), 4);
	// Six wrong byte sizes and one unknown key.
	EXPECT_EQ(SummaryNumber(Summary, "parameterRefusals"), 7);
}

TEST_F(ServerTest, TheControllerServesParametersOfTheFrameItGave)
{
	Start();
	const uint64_t Arena = PublishExampleSchema(Lib, ExampleProject())[0];
	PvFrameInfo Frame{};
	// Ten calls give frames 0 to 9, so the current frame lies 9 / 30 = 0.3 s into the show, where
	// the Speed ramp stands at 0.3.
	for (int n = 0; n <= 9; ++n)
	{
		ASSERT_EQ(Lib.AwaitFrameData(5, &Frame), PvError::Success);
	}
	float Values[5] = {};
	ASSERT_EQ(Lib.GetFrameParameters(Arena, Values, sizeof(Values)), PvError::Success);
	EXPECT_NEAR(Values[0], 0.3f, 1e-5f) << "Speed at frame 9, 0.3 s";

	// A schema saved for another project does not replace the show's.
	ASSERT_EQ(Lib.SaveSchema((Folder + "/Other.uproject").c_str(), FSchemaBuilder({}, {{"X", {}}}).Get()),
	          PvError::Success);
	// The old key and the size of five floats are still accepted, which shows that Arena's schema
	// stayed active.
	EXPECT_EQ(Lib.GetFrameParameters(Arena, Values, sizeof(Values)), PvError::Success);

	// The next run starts with the stored schema of the show's project.
	Lib.Shutdown();
	// Nothing is published in this run, so the key from the first run works only if the stored
	// schema was loaded.
	Start();
	EXPECT_EQ(Lib.GetFrameParameters(Arena, Values, sizeof(Values)), PvError::Success);
	EXPECT_NEAR(Values[0], 0.0f, 1e-6f) << "Speed before the first frame";
}

TEST_F(ServerTest, CamerasFollowTheirTracksAndResponsesArePaired)
{
	// Declared first and so destroyed last, after the texture that is made with it.
	PivoraTest::FScopedRHI RHI(TEXT("-d3d11"));
	Lib.RegisterErrorLogging(&CaptureError);
	Start();
	PvFrameInfo Frame{};
	for (int n = 0; n < 10; ++n) // frames 0 to 9
	{
		ASSERT_EQ(Lib.AwaitFrameData(5, &Frame), PvError::Success);
	}
	PvCameraInfo Left;
	ASSERT_EQ(Lib.GetFrameCamera(101, &Left), PvError::Success);
	EXPECT_EQ(uint64_t(Left.cameraId), 7u);
	EXPECT_NEAR(Left.x, 0.3f, 1e-6f);
	EXPECT_EQ(Left.y, 1.5f);
	EXPECT_EQ(Left.z, -4.0f);
	// A sine of amplitude 10 and 0.25 cycles per second, read at frame 9 (0.3 s): about 4.54
	// degrees.
	EXPECT_NEAR(Left.ry, 10.0f * std::sin(2.0 * std::numbers::pi * 0.25 * 0.3), 1e-4f);
	EXPECT_EQ(Left.focalLength, 35.0f);
	EXPECT_EQ(Left.sensorWidth, 36.0f);
	EXPECT_EQ(Left.sensorHeight, 20.25f);
	PvCameraInfo Right;
	ASSERT_EQ(Lib.GetFrameCamera(102, &Right), PvError::Success);
	EXPECT_EQ(uint64_t(Right.cameraId), 8u);
	EXPECT_EQ(Right.x, 2.0f);
	EXPECT_EQ(Right.cx, 0.1f);
	EXPECT_EQ(Right.cy, -0.05f);
	EXPECT_EQ(Right.focalLength, 35.0f) << "default lens";
	PvCameraInfo Unknown;
	EXPECT_EQ(int32_t(Lib.GetFrameCamera(103, &Unknown)), 8);

	FTexture2DRHIRef Target = ServerTextures::MakeClearedTarget(4, 4, PF_B8G8R8A8_UNORM, FLinearColor::Green);
	const PvFrameTexture Texture{Target->GetNativeResource(), nullptr, 0};
	// A response carries the tracked time and the camera of the frame it was rendered for. Here
	// both match what stream 101 was given.
	PvCameraResponse Response{Frame.tTracked, Left};
	EXPECT_EQ(Lib.SendFrame(101, int32_t(PvFrameType::D3D11), &Texture, &Response), PvError::Success);
	// The right stream's camera is sent back on the left stream: the first pairing error.
	PvCameraResponse Swapped{Frame.tTracked, Right};
	EXPECT_EQ(Lib.SendFrame(101, int32_t(PvFrameType::D3D11), &Texture, &Swapped), PvError::Success)
	    << "pairing errors are counted, not refused";
	// The right camera with the tracked time of the frame before: the second pairing error.
	PvCameraResponse Late{Frame.tTracked - 1.0 / 30.0, Left};
	EXPECT_EQ(Lib.SendFrame(101, int32_t(PvFrameType::D3D11), &Texture, &Late), PvError::Success);
	EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Error, "Stream left: the camera sent back"));
	// An unknown stream, an unsupported frame type and a missing texture are refused outright, so
	// none of the three adds to the frames received below.
	EXPECT_EQ(int32_t(Lib.SendFrame(999, 1, &Texture, &Response)), 8);
	EXPECT_EQ(int32_t(Lib.SendFrame(101, 3, &Texture, &Response)), 2);
	EXPECT_EQ(int32_t(Lib.SendFrame(101, 1, nullptr, &Response)), 2);

	// Frame 30 is refused by the show.
	Lib.BeginFollowerFrame(101.0);
	PvCameraInfo AtRefused;
	ASSERT_EQ(Lib.GetFrameCamera(102, &AtRefused), PvError::Success);
	// Tracked time 101.0 is 30 frames after 100. The camera was fetched for that same frame, so
	// the refusal comes from the show and not from a mismatch.
	PvCameraResponse Refused{101.0, AtRefused};
	EXPECT_EQ(int32_t(Lib.SendFrame(102, 1, &Texture, &Refused)), 14);

	Lib.Shutdown();
	const VantrixServer::FJson Summary = ReadSummary();
	// The good, the swapped and the late response all count as received.
	EXPECT_EQ(SummaryNumber(Summary, "framesReceived.left"), 3);
	EXPECT_EQ(SummaryNumber(Summary, "framesReceived.right"), 0);
	EXPECT_EQ(SummaryNumber(Summary, "pairingErrors"), 2);
	EXPECT_EQ(SummaryNumber(Summary, "framesRefused"), 1);
	EXPECT_EQ(SummaryNumber(Summary, "frameTypes.d3d11"), 3);
	EXPECT_EQ(SummaryNumber(Summary, "streams.left.read"), 3);
	EXPECT_NE(ReadOutput("frames.jsonl").find("\"paired\": false"), std::string::npos);
}

TEST_F(ServerTest, CallsWithoutARunAreRefused)
{
	// SetUp has loaded the library but Start is not called, so each call here meets a library
	// without a run.
	PvFrameInfo Frame{};
	PvCameraInfo Camera{};
	uint32_t Size = 0;
	EXPECT_EQ(int32_t(Lib.AwaitFrameData(5, &Frame)), 1);
	EXPECT_EQ(int32_t(Lib.GetFrameCamera(101, &Camera)), 1);
	EXPECT_EQ(int32_t(Lib.GetStreams(nullptr, &Size)), 1);
	EXPECT_EQ(int32_t(Lib.LoadSchema("x", nullptr, &Size)), 1);
	// These calls return nothing, so the missing output folder below is the evidence that they had
	// no effect.
	Lib.LogToVantrix("dropped");
	Lib.SetNewStatusMessage("dropped");
	Lib.BeginFollowerFrame(1.0);
	EXPECT_FALSE(std::filesystem::exists(OutputDir)) << "nothing is written before pv_initialise";
}
