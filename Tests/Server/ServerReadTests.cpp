// The library reads the pixels of every frame it accepts: Direct3D 11 textures at once, Direct3D 12 resources on its
// own thread in the order the shared fence gives; chosen frames become PNG images and a contact sheet per stream.

#include "Direct3D.h"
#include "DynamicRHI.h"
#include "RHITestSupport.h"
#include "ServerFixture.h"
#include "ServerTextures.h"

#include <chrono>
#include <cstdlib>

using namespace ServerTextures;

namespace
{
	// The size has to match the "width" and "height" written in the stream JSON of the tests that
	// use it. Coordinates must also stay below 256, since ExpectCoordinates compares them with
	// single bytes.
	constexpr uint32 Width = 8;
	constexpr uint32 Height = 4;

	// One node, fast, frames of 8 x 4 pixels; Streams is the JSON array of its streams.
	std::string SmallShow(int Length, int ImageEvery, const std::string& Streams)
	{
		return R"({"name": "Reads", "nodes": [{"id": "n", "pacing": "fast", "length": )" + std::to_string(Length) +
		       R"(, "imageEvery": )" + std::to_string(ImageEvery) + R"(, "streams": )" + Streams + "}]}";
	}

	// Every pixel holds its own coordinates, as DrawCoordinates writes them.
	void ExpectCoordinates(const FDecodedPng& Image, uint32 ExpectedWidth = Width, uint32 ExpectedHeight = Height)
	{
		ASSERT_EQ(Image.Width, ExpectedWidth);
		ASSERT_EQ(Image.Height, ExpectedHeight);
		// Counts the wrong pixels and checks the sum once, so a broken read gives one failure
		// rather than one for each pixel.
		int32 Wrong = 0;
		for (uint32 Y = 0; Y < ExpectedHeight; ++Y)
		{
			for (uint32 X = 0; X < ExpectedWidth; ++X)
			{
				const uint8_t* Pixel = Image.At(X, Y);
				// Red holds X, green Y and blue 0: the pixel at (5, 2) must be 5, 2, 0. Where the
				// target was cleared to blue first, a pixel that was not drawn fails on its third
				// byte.
				Wrong += (Pixel[0] == X && Pixel[1] == Y && Pixel[2] == 0) ? 0 : 1;
			}
		}
		EXPECT_EQ(Wrong, 0);
	}

	class ServerReadTest : public ServerTest
	{
	protected:
		// Awaits the next frame and answers the response pairing it with the camera of Handle.
		PvCameraResponse NextFrame(uint64_t Handle)
		{
			// Moves the controller on by one frame, so call it once per frame and not once per
			// stream. The time in the response comes from the frame the library handed out, which
			// pairs the record with that frame.
			PvFrameInfo Frame{};
			EXPECT_EQ(Lib.AwaitFrameData(100, &Frame), PvError::Success);
			PvCameraResponse Response{Frame.tTracked, {}};
			EXPECT_EQ(Lib.GetFrameCamera(Handle, &Response.camera), PvError::Success);
			return Response;
		}

		// Name is the stream's name as reduced for files, followed by the six-digit frame number
		// or "sheet".
		std::string Image(const std::string& Name) const { return OutputDir + "/images/" + Name + ".png"; }
	};
} // namespace

TEST_F(ServerReadTest, Direct3D11TexturesAreReadExactlyInBothFormats)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d11"));
	UseShow(WriteShow("reads.json", SmallShow(1, 1,
	                                          R"([{"name": "bytes", "width": 8, "height": 4},
	                                              {"name": "floats", "width": 8, "height": 4, "format": "RGBA32F"}])")),
	        "n");
	Start();
	const PvCameraResponse Bytes = NextFrame(1);
	// The show is one frame long, so the second stream's response is built by hand from the time
	// of that frame instead of awaiting another.
	PvCameraResponse Floats{Bytes.tTracked, {}};
	ASSERT_EQ(Lib.GetFrameCamera(2, &Floats.camera), PvError::Success);
	const struct
	{
		uint64_t Handle;
		EPixelFormat Format;
		const PvCameraResponse* Response;
	} Sends[] = {{1, PF_B8G8R8A8_UNORM, &Bytes}, {2, PF_A32B32G32R32F, &Floats}};
	for (const auto& Send : Sends)
	{
		FTexture2DRHIRef Target = MakeClearedTarget(Width, Height, Send.Format, FLinearColor(0, 0, 1, 1));
		DrawCoordinates(Target, true);
		const PvFrameTexture Texture{Target->GetNativeResource(), nullptr, 0};
		EXPECT_EQ(Lib.SendFrame(Send.Handle, int32_t(PvFrameType::D3D11), &Texture, Send.Response), PvError::Success);
		// Sends the same texture again under the wrong type. The call must fail with 2 and leave
		// no trace in the counts, which is why "received" is still expected to be 1 below.
		EXPECT_EQ(int32_t(Lib.SendFrame(Send.Handle, int32_t(PvFrameType::D3D12), &Texture, Send.Response)), 2)
		    << "a Direct3D 11 texture is no Direct3D 12 resource";
	}
	Lib.Shutdown();

	ExpectCoordinates(ReadPng(Image("bytes-000000")));
	ExpectCoordinates(ReadPng(Image("floats-000000")));
	const VantrixServer::FJson Summary = ReadSummary();
	for (const char* Stream : {"bytes", "floats"})
	{
		SCOPED_TRACE(Stream);
		const std::string Prefix = std::string("streams.") + Stream + ".";
		EXPECT_EQ(SummaryNumber(Summary, Prefix + "received"), 1);
		EXPECT_EQ(SummaryNumber(Summary, Prefix + "read"), 1);
		EXPECT_EQ(SummaryNumber(Summary, Prefix + "readErrors"), 0);
		EXPECT_GT(SummaryNumber(Summary, Prefix + "readMs"), 0.0);
	}
}

// Reads of one size reuse the memory of earlier reads of other sizes, and a row's pixels are converted four at a time
// with the rest one by one: widths that are no multiple of four, sizes that shrink and grow again, both formats.
TEST_F(ServerReadTest, Direct3D11ReadsOfStreamsOfEverySizeKeepEveryPixel)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d11"));
	// The widths leave every kind of remainder after groups of four: 13 = 3 * 4 + 1, 7 = 4 + 3, 3
	// has no full group and 5 = 4 + 1. The order must match the streams in the JSON, because
	// Handle - 1 is the index into this table.
	const struct
	{
		const char* Name;
		uint32 Width;
		uint32 Height;
		EPixelFormat Format;
	} Streams[] = {{"large", 13, 6, PF_B8G8R8A8_UNORM},
	               {"odd", 7, 3, PF_B8G8R8A8_UNORM},
	               {"tiny", 3, 2, PF_B8G8R8A8_UNORM},
	               {"floats", 5, 4, PF_A32B32G32R32F}};
	UseShow(WriteShow("reads.json", SmallShow(2, 1,
	                                          R"([{"name": "large", "width": 13, "height": 6},
	                                              {"name": "odd", "width": 7, "height": 3},
	                                              {"name": "tiny", "width": 3, "height": 2},
	                                              {"name": "floats", "width": 5, "height": 4, "format": "RGBA32F"}])")),
	        "n");
	Start();
	// The first frame goes from the largest size down to the smallest and on to floats; the second
	// starts at the largest again, after smaller reads have used the memory.
	for (int32 Frame = 0; Frame < 2; ++Frame)
	{
		// One wait serves all four streams; the loop below asks for each stream's own camera and
		// reuses this frame's time.
		const PvCameraResponse First = NextFrame(1);
		for (uint64_t Handle = 1; Handle <= 4; ++Handle)
		{
			const auto& Stream = Streams[Handle - 1];
			PvCameraResponse Response{First.tTracked, {}};
			ASSERT_EQ(Lib.GetFrameCamera(Handle, &Response.camera), PvError::Success);
			FTexture2DRHIRef Target =
			    MakeClearedTarget(Stream.Width, Stream.Height, Stream.Format, FLinearColor(0, 0, 1, 1));
			DrawCoordinates(Target, true);
			const PvFrameTexture Texture{Target->GetNativeResource(), nullptr, 0};
			EXPECT_EQ(Lib.SendFrame(Handle, int32_t(PvFrameType::D3D11), &Texture, &Response), PvError::Success);
		}
	}
	Lib.Shutdown();

	for (const auto& Stream : Streams)
	{
		for (const char* Frame : {"-000000", "-000001"})
		{
			SCOPED_TRACE(std::string(Stream.Name) + Frame);
			ExpectCoordinates(ReadPng(Image(std::string(Stream.Name) + Frame)), Stream.Width, Stream.Height);
		}
	}
}

// Follows one fence through the whole exchange: the producer signals an even value once an image
// is ready, and the library answers with the next odd value once it has read it. All three sends
// use the same resource, so the images can be right only if both sides keep to that order.
TEST_F(ServerReadTest, Direct3D12ConsumerReadsAfterTheFenceAndSignalsTheNextValue)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d12"));
	UseShow(WriteShow("reads.json", SmallShow(3, 1, R"([{"name": "shared", "width": 8, "height": 4}])")), "n");
	Start();

	ID3D12Device* Device = static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
	ID3D12CommandQueue* Queue = static_cast<ID3D12CommandQueue*>(GDynamicRHI->RHIGetNativeGraphicsQueue());
	TRefCountPtr<ID3D12Fence> Fence;
	ASSERT_EQ(Device->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference())), S_OK);
	const D3D12_HEAP_PROPERTIES Heap{D3D12_HEAP_TYPE_DEFAULT, D3D12_CPU_PAGE_PROPERTY_UNKNOWN,
	                                 D3D12_MEMORY_POOL_UNKNOWN, 1, 1};
	// Simultaneous access lets the resource be used from more than one queue without state
	// transitions between them, as the producer and the library do here.
	const D3D12_RESOURCE_DESC Desc{D3D12_RESOURCE_DIMENSION_TEXTURE2D,
	                               0,
	                               Width,
	                               Height,
	                               1,
	                               1,
	                               DXGI_FORMAT_B8G8R8X8_UNORM,
	                               {1, 0},
	                               D3D12_TEXTURE_LAYOUT_UNKNOWN,
	                               D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET |
	                                   D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS};
	D3D12_CLEAR_VALUE ClearValue;
	ClearValue.Format = Desc.Format;
	// The optimised clear value of the resource and the clear colour bound to the RHI texture
	// below are both taken from this array, so that they agree. It is also the colour frame 1 is
	// checked for.
	const float Magenta[4] = {1.0f, 0.0f, 1.0f, 1.0f};
	std::copy(Magenta, Magenta + 4, ClearValue.Color);
	TRefCountPtr<ID3D12Resource> Resource;
	ASSERT_EQ(Device->CreateCommittedResource(&Heap, D3D12_HEAP_FLAG_SHARED, &Desc, D3D12_RESOURCE_STATE_RENDER_TARGET,
	                                          &ClearValue, IID_PPV_ARGS(Resource.GetInitReference())),
	          S_OK);
	FTexture2DRHIRef Target = GDynamicRHI->RHICreateTexture2DFromResource(
	    PF_B8G8R8A8_UNORM, TexCreate_RenderTargetable | TexCreate_Shared,
	    FClearValueBinding(FLinearColor(Magenta[0], Magenta[1], Magenta[2], Magenta[3])), Resource);
	ASSERT_TRUE(Target.IsValid());

	// Frame 0 is sent before the queue signals 2: the send must not wait for the GPU.
	DrawCoordinates(Target, true);
	const PvCameraResponse First = NextFrame(1);
	const PvFrameTexture Send0{Resource.GetReference(), Fence.GetReference(), 2};
	// The value 2 is still to come at this point. If SendFrame waited for it on this thread, the
	// Signal on the next line would not be reached and the test would hang.
	ASSERT_EQ(Lib.SendFrame(1, int32_t(PvFrameType::D3D12), &Send0, &First), PvError::Success);
	ASSERT_EQ(Queue->Signal(Fence, 2), S_OK);
	// The clear of frame 1 runs only once the library has read frame 0 and signalled 3.
	ASSERT_EQ(Queue->Wait(Fence, 3), S_OK);
	// Overwrites the coordinates of frame 0 in the same resource. Without the wait queued above,
	// the clear could run first and shared-000000 would come out magenta.
	Clear(Target);
	FRHICommandListExecutor::GetImmediateCommandList().SubmitCommandsAndFlushGPU();
	// Queued behind the clear, so the fence reaches 4 only after the magenta image is complete.
	ASSERT_EQ(Queue->Signal(Fence, 4), S_OK);
	const PvCameraResponse Second = NextFrame(1);
	const PvFrameTexture Send1{Resource.GetReference(), Fence.GetReference(), 4};
	ASSERT_EQ(Lib.SendFrame(1, int32_t(PvFrameType::D3D12), &Send1, &Second), PvError::Success);
	// Blocks this thread until the library has read frame 1. The third send below depends on it,
	// as it needs the fence to stand at 5 already.
	ASSERT_EQ(Fence->SetEventOnCompletion(5, nullptr), S_OK);
	EXPECT_EQ(Fence->GetCompletedValue(), 5u);

	// A value that does not grow is counted; the frame is still read, and the fence is not moved back.
	const PvCameraResponse Third = NextFrame(1);
	// Sends value 4 a second time while the fence stands at 5. The wait for 4 is met at once, so
	// the image is read, but signalling anything for it must not change the 5 checked after
	// Shutdown.
	ASSERT_EQ(Lib.SendFrame(1, int32_t(PvFrameType::D3D12), &Send1, &Third), PvError::Success);
	// A Direct3D 12 frame without a fence gives the library nothing to wait on, and it is refused
	// with 2. It therefore does not raise the counts of 3 below.
	const PvFrameTexture NoFence{Resource.GetReference(), nullptr, 6};
	EXPECT_EQ(int32_t(Lib.SendFrame(1, int32_t(PvFrameType::D3D12), &NoFence, &Third)), 2);
	Lib.Shutdown();
	EXPECT_EQ(Fence->GetCompletedValue(), 5u);

	ExpectCoordinates(ReadPng(Image("shared-000000")));
	const FDecodedPng Cleared = ReadPng(Image("shared-000001"));
	ASSERT_EQ(Cleared.Width, Width);
	// Magenta is 255, 0, 255. Had the library read before the clear, this pixel would hold its
	// coordinates 3, 2, 0.
	EXPECT_EQ(Cleared.At(3, 2)[0], 255);
	EXPECT_EQ(Cleared.At(3, 2)[1], 0);
	EXPECT_EQ(Cleared.At(3, 2)[2], 255);
	const VantrixServer::FJson Summary = ReadSummary();
	// Three accepted sends were read, the one with the repeated value among them; that value
	// accounts for the single fence order error.
	EXPECT_EQ(SummaryNumber(Summary, "streams.shared.read"), 3);
	EXPECT_EQ(SummaryNumber(Summary, "streams.shared.fenceOrderErrors"), 1);
	EXPECT_EQ(SummaryNumber(Summary, "frameTypes.d3d12"), 3);
}

TEST_F(ServerReadTest, ShutdownGivesUpOnAFenceThatNeverAdvances)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d12"));
	UseShow(WriteShow("reads.json", SmallShow(2, 1, R"([{"name": "stalled", "width": 8, "height": 4}])")), "n");
	// Registered before Start, so that errors are captured for the whole run.
	Lib.RegisterErrorLogging(&CaptureError);
	Start();
	ID3D12Device* Device = static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
	TRefCountPtr<ID3D12Fence> Fence;
	ASSERT_EQ(Device->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference())), S_OK);
	FTexture2DRHIRef Target = MakeClearedTarget(Width, Height, PF_B8G8R8A8_UNORM, FLinearColor(0, 0, 0, 1));
	// Nobody signals 2 or 4: both frames stay queued until shutdown gives up on them.
	for (const uint32_t Value : {2u, 4u})
	{
		const PvCameraResponse Response = NextFrame(1);
		const PvFrameTexture Texture{Target->GetNativeResource(), Fence.GetReference(), Value};
		ASSERT_EQ(Lib.SendFrame(1, int32_t(PvFrameType::D3D12), &Texture, &Response), PvError::Success);
	}
	// Has to return although the fence stays at 0. Target and Fence are still held by this test,
	// so the queued frames refer to live objects until then.
	Lib.Shutdown();

	EXPECT_EQ(Fence->GetCompletedValue(), 0u) << "a frame never read is never signalled as done";
	EXPECT_TRUE(FCapturedLog::Contains(GCapturedLog.Error, "Frame 0 of stream stalled was never read"));
	const VantrixServer::FJson Summary = ReadSummary();
	// Both frames were accepted, so they count as received; giving up on them turns each into a
	// read error instead of a read.
	EXPECT_EQ(SummaryNumber(Summary, "streams.stalled.received"), 2);
	EXPECT_EQ(SummaryNumber(Summary, "streams.stalled.read"), 0);
	EXPECT_EQ(SummaryNumber(Summary, "streams.stalled.readErrors"), 2);
}

TEST_F(ServerReadTest, SummaryCountsDropsAndPairingAndTheContactSheetLabelsItsFrames)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d11"));
	// Set before the show is loaded and the library started, so that it is in place whenever the
	// value is looked up.
	setenv("PIVORA_IMAGE_EVERY", "2", 1); // the variable wins over the show's 1
	UseShow(WriteShow("reads.json", SmallShow(6, 1, R"([{"name": "main/x y", "width": 8, "height": 4}])")), "n");
	Start();
	FTexture2DRHIRef Target = MakeClearedTarget(Width, Height, PF_B8G8R8A8_UNORM, FLinearColor(0, 0, 0, 1));
	DrawCoordinates(Target, true);
	// One drawn texture serves for every frame, since nothing below draws into it again and each
	// image may show the same coordinates.
	const PvFrameTexture Texture{Target->GetNativeResource(), nullptr, 0};
	for (int32 Frame = 0; Frame < 6; ++Frame)
	{
		PvCameraResponse Response = NextFrame(1);
		if (Frame == 3 || Frame == 5)
		{
			// The frame has been awaited and its camera fetched, but no image follows. Frames 3
			// and 5 are odd, so skipping them takes no image from the sheet.
			continue; // dropped
		}
		if (Frame == 1)
		{
			// Changes the lens in the record but not the image, which is a pairing error. The
			// frame is still received and read.
			Response.camera.focalLength += 1.0f;
		}
		ASSERT_EQ(Lib.SendFrame(1, int32_t(PvFrameType::D3D11), &Texture, &Response), PvError::Success);
	}
	Lib.Shutdown();

	const VantrixServer::FJson Summary = ReadSummary();
	const struct
	{
		// Six frames served less two dropped leave four received. Of those, frames 0, 2 and 4 are
		// multiples of 2 and become images; frame 1 is read without one.
		const char* Field;
		double Expected;
	} Counts[] = {{"served", 6}, {"received", 4},        {"read", 4}, {"dropped", 2}, {"pairingErrors", 1},
	              {"images", 3}, {"fenceOrderErrors", 0}};
	for (const auto& Count : Counts)
	{
		EXPECT_EQ(SummaryNumber(Summary, std::string("streams.main/x y.") + Count.Field), Count.Expected)
		    << Count.Field;
	}
	EXPECT_EQ(SummaryNumber(Summary, "imageEvery"), 2);

	// The stream's name is reduced to a file name inside the image folder.
	ExpectCoordinates(ReadPng(Image("main_x_y-000004")));
	// Frame 1 was received and read, so a missing file shows that the interval of 2 was applied,
	// not the show's 1.
	EXPECT_FALSE(std::filesystem::exists(Image("main_x_y-000001")));
	const FDecodedPng Sheet = ReadPng(Image("main_x_y-sheet"));
	ASSERT_FALSE(Sheet.Rgb.empty());
	// Three cells (frames 0, 2 and 4) of 160 x 90 with a margin of 4 and a label row below.
	EXPECT_EQ(Sheet.Width, 3u * 168u);
	// The image height, the margin above it and the label row make 90 + 4 + 18 = 112 rows; a cell
	// is 160 + 2 * 4 = 168 wide.
	EXPECT_EQ(Sheet.Height, 90u + 4u + 18u);
	// Copies the 8 x 4 pixels at the top left of the second cell into an image of their own. They
	// start at x = 168 + 4 = 172 and y = 4, and each row is Width * 3 = 24 bytes. The exact match
	// shows that a frame smaller than its cell is placed there unscaled.
	ExpectCoordinates(
	    [&]
	    {
		    FDecodedPng Cell;
		    Cell.Width = Width;
		    Cell.Height = Height;
		    for (uint32 Y = 0; Y < Height; ++Y)
		    {
			    Cell.Rgb.insert(Cell.Rgb.end(), Sheet.At(168 + 4, 4 + Y), Sheet.At(168 + 4, 4 + Y) + Width * 3);
		    }
		    return Cell;
	    }());
	// The label of the third cell is a "4": its top row has a lit left column and a dark middle one.
	const uint32_t LabelTop = 4 + 90 + 4;
	// The label starts at the cell's left margin, x = 2 * 168 + 4 = 340, in row 98; lit pixels are
	// 255 and the sheet's background is 32.
	EXPECT_EQ(Sheet.At(2 * 168 + 4, LabelTop)[0], 255);
	EXPECT_EQ(Sheet.At(2 * 168 + 4 + 2, LabelTop)[0], 32);
	// The environment belongs to the whole process, so the variable must not reach the tests that
	// run after this one.
	unsetenv("PIVORA_IMAGE_EVERY");
}

TEST_F(ServerReadTest, ASlowConsumerSignalsOnlyAfterItsDelayOnceTheFenceIsReached)
{
	PivoraTest::FScopedRHI RHI(TEXT("-d3d12"));
	UseShow(WriteShow("slow.json", R"({"nodes": [{"id": "n", "pacing": "fast", "length": 1, "faults": {"slowRead": 200},
		"streams": [{"name": "slow", "width": 8, "height": 4}]}]})"),
	        "n");
	Start();
	ID3D12Device* Device = static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
	TRefCountPtr<ID3D12Fence> Fence;
	ASSERT_EQ(Device->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference())), S_OK);
	FTexture2DRHIRef Target = MakeClearedTarget(Width, Height, PF_B8G8R8A8_UNORM, FLinearColor(0, 0, 0, 1));
	const PvCameraResponse Response = NextFrame(1);
	// The fence is reached before the send, so the time measured below is the library's delay and
	// not a wait for the producer.
	ASSERT_EQ(Fence->Signal(2), S_OK);

	// Taken before the send, so the measured span covers the whole delay however soon the library
	// starts it.
	const std::chrono::steady_clock::time_point Sent = std::chrono::steady_clock::now();
	const PvFrameTexture Texture{Target->GetNativeResource(), Fence.GetReference(), 2};
	ASSERT_EQ(Lib.SendFrame(1, int32_t(PvFrameType::D3D12), &Texture, &Response), PvError::Success);
	// A library that signalled as soon as it had read the frame could already show 3 here.
	EXPECT_EQ(Fence->GetCompletedValue(), 2u) << "the frame is held, not yet done";
	ASSERT_EQ(Fence->SetEventOnCompletion(3, nullptr), S_OK);
	// The 200 milliseconds are the "slowRead" of the show above; there is no upper limit, as a
	// busy machine may take longer.
	EXPECT_GE(std::chrono::steady_clock::now() - Sent, std::chrono::milliseconds(200));
	Lib.Shutdown();

	const VantrixServer::FJson Summary = ReadSummary();
	// The delay must cost nothing but time: the held frame is still read and is not counted as an
	// error.
	EXPECT_EQ(SummaryNumber(Summary, "streams.slow.read"), 1);
	EXPECT_EQ(SummaryNumber(Summary, "streams.slow.readErrors"), 0);
}
