// Streams on the host's RHIs: setup and its failures with their log and status lines, the pixel
// formats of the render target, the copy that reaches the library, and the fence values of Direct3D
// 12 sends.

#include "FrameStream.h"
#include "PivoraStatus.h"
#include "StreamTestFixture.h"

#include "DynamicRHI.h"
#include "HardwareInfo.h"
#include "RHICommandList.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace PivoraTest
{
	namespace
	{
		const float FullImage[4] = {0.0f, 1.0f, 0.0f, 1.0f};

		// What the steered pv_sendFrame saw, and how it answers.
		struct FSentFrame
		{
			// Values and pixels are copied during the call, so the tests do not depend on the
			// texture and camera structures that the sender passed by pointer.
			uint64_t Handle;
			int32_t FrameType;
			uint32_t FenceValue;
			double TrackedTime;
			std::vector<uint8> Pixels;
		};

		// Guards Sent, Answers and SentBytesPerPixel, which the send handler and the test body
		// both use. It is not recursive, so a test must let go of it before it sends.
		std::mutex SentMutex;
		std::vector<FSentFrame> Sent;
		enum class EAnswer
		{
			// Takes the frame and, on Direct3D 12, signals the next fence value.
			Take,
			// Returns an error and leaves the fence alone.
			Refuse,
			// Takes the frame but keeps the fence from reaching the value after it.
			TakeAndHold
		};
		// The answers of the next sends, in order; Take once they run out.
		std::vector<EAnswer> Answers;
		// Must match the stream's pixel format before a send, as ReadNativePixels is told the size
		// and not the format: 4 for the 8-bit formats, 16 for four floats.
		uint32 SentBytesPerPixel = 4;

		// Reads the image as a consumer does: Direct3D 11 at once, Direct3D 12 once the fence reached
		// the given value, signalling the next value when it took the frame.
		PvError ReadSentFrame(uint64_t Handle, int32_t FrameType, const PvFrameTexture* Texture,
		                      const PvCameraResponse* Camera)
		{
			std::lock_guard<std::mutex> Lock(SentMutex);
			// The number of frames seen so far is the index of this send, so the answer has to be
			// picked before the frame is added. Clearing Sent also starts the answers over.
			const EAnswer Answer = Sent.size() < Answers.size() ? Answers[Sent.size()] : EAnswer::Take;
			ID3D12Fence* const Fence = static_cast<ID3D12Fence*>(Texture->fence);
			if (FrameType == int32_t(PvFrameType::D3D12))
			{
				// With a null event the call blocks until the fence reaches the value. Reading
				// earlier could catch the texture before the GPU finished the copy.
				Fence->SetEventOnCompletion(Texture->fenceValue, nullptr);
			}
			Sent.push_back({Handle, FrameType, Texture->fenceValue, Camera->tTracked,
			                ReadNativePixels(Texture->texture, SentBytesPerPixel)});
			if (FrameType == int32_t(PvFrameType::D3D12) && Answer == EAnswer::Take)
			{
				// This is the value the stream's queue waits for after a frame that was taken;
				// until it is signalled, later work on the queue stands still.
				Fence->Signal(Texture->fenceValue + 1);
			}
			return Answer == EAnswer::Refuse ? static_cast<PvError>(1) : PvError::Success;
		}

		class FFrameStreamTest : public FStreamTest
		{
		protected:
			// The recorder's variables are shared by the whole file, so they are reset for each
			// test before the handler is installed.
			void SetUp() override
			{
				FStreamTest::SetUp();
				std::lock_guard<std::mutex> Lock(SentMutex);
				Sent.clear();
				Answers.clear();
				SentBytesPerPixel = 4;
				FPivoraSteerHandlers Handlers;
				Handlers.SendFrame = &ReadSentFrame;
				Steer(Handlers);
			}

			void TearDown() override
			{
				// The variable belongs to the process, and left set it would make Direct3D 12
				// calls fail in later tests.
				unsetenv("PIVORA_D3D12_FAIL");
				ReleaseStreams();
				FStreamTest::TearDown();
			}

			// Streams go before the RHI that made their targets.
			void ReleaseStreams()
			{
				// A stream leaves its fence to whoever ends the library's use of it: here, the test.
				for (const std::unique_ptr<FFrameStream>& Stream : Streams)
				{
					// Null when Setup made no fence, as on the path without Direct3D 12.
					if (Stream->Fence != nullptr)
					{
						Stream->Fence->Release();
					}
				}
				Streams.clear();
			}

			// The streams live on the heap, so a returned reference stays good while the vector
			// grows, until ReleaseStreams.
			FFrameStream& NewStream() { return *Streams.emplace_back(std::make_unique<FFrameStream>()); }

			// Returns a copy, so that a test can go through the frames without holding the mutex.
			static std::vector<FSentFrame> SentFrames()
			{
				std::lock_guard<std::mutex> Lock(SentMutex);
				return Sent;
			}

			// A render target whose pixels hold their own coordinates: red x / 255, green y / 255.
			static FTexture2DRHIRef CreateCoordinateSource(uint32 Width, uint32 Height, EPixelFormat Format)
			{
				FRHIResourceCreateInfo CreateInfo(FClearValueBinding::Black);
				FTexture2DRHIRef Source =
				    RHICreateTexture2D(Width, Height, uint8(Format), 1, 1, TexCreate_RenderTargetable,
				                       RHIGetDefaultResourceState(TexCreate_RenderTargetable, false), CreateInfo);
				const FTestShaders Shaders;
				FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
				DrawQuad(RHICmdList, Shaders, Shaders.CoordinateShader, Source, nullptr, CreateQuad(0, 1, 0, 1));
				// The drawing must be finished before the caller reads the texture's pixels
				// directly, which does not go through the command list.
				RHICmdList.SubmitCommandsAndFlushGPU();
				return Source;
			}

			// UMin and UMax choose the columns taken from the source, all of them by default; the
			// rows are always taken whole.
			static void Send(FFrameStream& Stream, FRHITexture2D* Source, double TrackedTime = 1.0, float UMin = 0.0f,
			                 float UMax = 1.0f)
			{
				PvCameraResponse Response = {};
				Response.tTracked = TrackedTime;
				Stream.SendFrame_RenderingThread(FRHICommandListExecutor::GetImmediateCommandList(), Response, Source,
				                                 Source->GetSizeXY(), UMin, UMax, 0.0f, 1.0f);
			}

			std::vector<std::unique_ptr<FFrameStream>> Streams;

			static FString OutputText() { return FPivoraStatus::Get().OutputText; }
			static FLinearColor OutputColor() { return FPivoraStatus::Get().OutputColor.GetSpecifiedColor(); }
		};
	} // namespace

	TEST_F(FFrameStreamTest, SetupKeepsTheDescriptionAndRefusesASecondSetup)
	{
		FFrameStream& Stream = NewStream();
		const float Clipping[4] = {0.0f, 0.5f, 0.25f, 1.0f};
		ASSERT_TRUE(Stream.Setup(TEXT("Left"), FIntPoint(8, 4), TEXT("Main"), Clipping, 7, 1)) << Log.Dump();
		EXPECT_EQ(PivoraLines(ELogVerbosity::Log), (std::vector<std::string>{"Created stream 'Left'"}));
		EXPECT_EQ(OutputText(), TEXT("Connected to stream"));
		EXPECT_EQ(OutputColor(), FPivoraStatus::Green);
		// Holding a reference keeps the first target alive, so the comparison at the end cannot be
		// met by a new texture at the same address.
		FTexture2DRHIRef FirstTarget = Stream.RenderTarget;
		ASSERT_TRUE(FirstTarget.IsValid());
		EXPECT_EQ(FirstTarget->GetSizeXY(), FIntPoint(8, 4));

		// Cleared so that the last check sees what the refused call logged, which must be nothing.
		Log.Clear();
		EXPECT_FALSE(Stream.Setup(TEXT("Other"), FIntPoint(16, 16), TEXT("Side"), FullImage, 9, 3));
		EXPECT_EQ(Stream.Name, TEXT("Left"));
		EXPECT_EQ(Stream.Channel, TEXT("Main"));
		EXPECT_EQ(Stream.Handle, 7u);
		EXPECT_EQ(Stream.Width, 8u);
		// 0.5 is in the first call's clipping while FullImage has 1 in this place, so the value
		// tells which call it came from.
		EXPECT_EQ(Stream.Clipping[1], 0.5f);
		EXPECT_EQ(Stream.RenderTarget, FirstTarget);
		EXPECT_TRUE(Log.Lines("LogPivora").empty()) << Log.Dump();
	}

	TEST_F(FFrameStreamTest, HandleZeroIsRefusedAfterTheTargetWasMade)
	{
		FFrameStream& Stream = NewStream();
		EXPECT_FALSE(Stream.Setup(TEXT("Main"), FIntPoint(8, 4), TEXT("Main"), FullImage, 0, 1));
		// The handle is checked after the target is created, so a failed Setup can leave a valid
		// RenderTarget behind. Code that asks whether a stream is usable cannot go by the target
		// alone.
		EXPECT_TRUE(Stream.RenderTarget.IsValid());
		EXPECT_EQ(PivoraLines(ELogVerbosity::Error), (std::vector<std::string>{"Unable to create stream"}));
		EXPECT_EQ(OutputText(), TEXT("Error: Unable to create stream"));
		EXPECT_EQ(OutputColor(), FPivoraStatus::Red);
	}

	TEST_F(FFrameStreamTest, FormatCodesOutsideTheTableAreRefused)
	{
		// The supported codes are 1 to 3. 0 and 4 lie just outside, -1 would get past a check of
		// the upper bound alone, and 1000 is far off.
		for (const int32 Format : {0, 4, -1, 1000})
		{
			SCOPED_TRACE(Format);
			Log.Clear();
			FFrameStream& Stream = NewStream();
			EXPECT_FALSE(Stream.Setup(TEXT("Main"), FIntPoint(8, 4), TEXT("Main"), FullImage, 1, Format));
			// Unlike the refusal of handle zero, this one comes before a target is made.
			EXPECT_FALSE(Stream.RenderTarget.IsValid());
			EXPECT_EQ(
			    PivoraLines(ELogVerbosity::Error),
			    (std::vector<std::string>{"Stream pixel format " + std::to_string(Format) + " is not supported"}));
		}
	}

	TEST_F(FFrameStreamTest, Direct3D12TargetsAreSharedResourcesOfTheTablesFormats)
	{
		// Chosen before the stream is set up, because Setup decides by the current RHI how to make
		// the target and whether it gets a fence.
		UseRHI(TEXT("-d3d12"));
		struct FCase
		{
			int32 Code;
			DXGI_FORMAT Dxgi;
			EPixelFormat Engine;
		};
		// Codes 1 and 2 share one engine format and differ only in the DXGI format, so the native
		// description has to be looked at to tell them apart.
		for (const FCase& Case : {FCase{1, DXGI_FORMAT_B8G8R8A8_UNORM, PF_B8G8R8A8_UNORM},
		                          FCase{2, DXGI_FORMAT_B8G8R8X8_UNORM, PF_B8G8R8A8_UNORM},
		                          FCase{3, DXGI_FORMAT_R32G32B32A32_FLOAT, PF_A32B32G32R32F}})
		{
			SCOPED_TRACE(Case.Code);
			FFrameStream& Stream = NewStream();
			ASSERT_TRUE(Stream.Setup(TEXT("Main"), FIntPoint(8, 4), TEXT("Main"), FullImage, 1, Case.Code))
			    << Log.Dump();
			ASSERT_NE(Stream.Fence, nullptr);
			EXPECT_EQ(Stream.Fence->GetCompletedValue(), 0u);
			EXPECT_EQ(Stream.RenderTarget->GetFormat(), Case.Engine);
			const D3D12_RESOURCE_DESC Desc =
			    static_cast<ID3D12Resource*>(Stream.RenderTarget->GetNativeResource())->GetDesc();
			EXPECT_EQ(Desc.Format, Case.Dxgi);
			EXPECT_EQ(Desc.Width, 8u);
			EXPECT_EQ(Desc.Height, 4u);
			// The flags are compared as a whole, so an additional flag fails as well. Simultaneous
			// access lets more than one queue use the texture at the same time.
			EXPECT_EQ(Desc.Flags,
			          D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET | D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS);
		}
	}

	TEST_F(FFrameStreamTest, EachDirect3D12FailureHasItsLogAndStatusLine)
	{
		UseRHI(TEXT("-d3d12"));
		struct FCase
		{
			const char* Failing;
			const char* Logged;
			const TCHAR* Status;
		};
		for (const FCase& Case :
		     {FCase{"CreateFence", "Failed to create DX12 fence.", TEXT("Error: Failed create a DX12 fence.")},
		      FCase{"CreateCommittedResource", "Failed to create DX12 render target.",
		            TEXT("Error: Failed create a DX12 render target.")}})
		{
			SCOPED_TRACE(Case.Failing);
			// Names the one call that is to fail. The last argument overwrites the name from the
			// previous pass, so a single call fails at a time.
			setenv("PIVORA_D3D12_FAIL", Case.Failing, 1);
			// The first pass leaves an error in red. Setting another text and colour ensures that
			// the status checked below was written by this pass.
			FPivoraStatus::Get().SetOutputStatus(TEXT("Initialising stream"), FPivoraStatus::Orange);
			Log.Clear();
			FFrameStream& Stream = NewStream();
			EXPECT_FALSE(Stream.Setup(TEXT("Main"), FIntPoint(8, 4), TEXT("Main"), FullImage, 1, 1));
			EXPECT_EQ(PivoraLines(ELogVerbosity::Error), (std::vector<std::string>{Case.Logged}));
			EXPECT_EQ(OutputText(), Case.Status);
			EXPECT_EQ(OutputColor(), FPivoraStatus::Red);
			EXPECT_FALSE(Stream.RenderTarget.IsValid());
		}
	}

	TEST_F(FFrameStreamTest, AnUnsupportedRHIIsRefusedAtSetup)
	{
		UseRHI(TEXT("-vulkan"));
		FFrameStream& Stream = NewStream();
		EXPECT_FALSE(Stream.Setup(TEXT("Main"), FIntPoint(8, 4), TEXT("Main"), FullImage, 1, 1));
		EXPECT_EQ(PivoraLines(ELogVerbosity::Error),
		          (std::vector<std::string>{"RHI backend not supported for uncompressed Pivora."}));
		// This refusal goes to the log alone: the status line keeps its earlier text and does not
		// turn into an error.
		EXPECT_EQ(OutputText(), TEXT("Initialising stream"));
	}

	TEST_F(FFrameStreamTest, AnUnsupportedRHIAtSendSendsNothingAndAdvancesTheFenceValue)
	{
		FFrameStream& Stream = NewStream();
		ASSERT_TRUE(Stream.Setup(TEXT("Main"), FIntPoint(8, 4), TEXT("Main"), FullImage, 1, 1));
		const FTexture2DRHIRef Source = CreateCoordinateSource(8, 4, PF_B8G8R8A8_UNORM);
		const FString RHIName = FHardwareInfo::GetHardwareInfo(NAME_RHI);
		// Setup ran on a supported RHI. Just the registered name changes now, so it is the check
		// made at send time that refuses.
		FHardwareInfo::RegisterHardwareInfo(NAME_RHI, TEXT("Vulkan"));
		Log.Clear();
		Send(Stream, Source);
		// The registered name is global, so it is put back right after the send and before
		// anything else can read it.
		FHardwareInfo::RegisterHardwareInfo(NAME_RHI, RHIName);
		EXPECT_EQ(PivoraLines(ELogVerbosity::Error),
		          (std::vector<std::string>{"Pivora tried to send frame with unsupported RHI backend."}));
		EXPECT_TRUE(SentFrames().empty());
		// The same value as after an ordinary first send, which uses 2 and leaves 3. The numbering
		// moves on even though no frame went out.
		EXPECT_EQ(Stream.FenceValue, 3u);
	}

	// The right half of a source twice the stream's width, as the policy sends a viewport that covers
	// it, reaches the library pixel for pixel in both texture forms and both colour formats.
	TEST_F(FFrameStreamTest, TheLibraryReadsExactlyTheViewportsRegion)
	{
		constexpr uint32 Width = 8;
		constexpr uint32 Height = 4;
		struct FCase
		{
			const TCHAR* Switch;
			int32 Code;
			EPixelFormat Format;
			uint32 BytesPerPixel;
			int32 FrameType;
		};
		for (const FCase& Case :
		     {FCase{TEXT("-d3d11"), 1, PF_B8G8R8A8_UNORM, 4, 1}, FCase{TEXT("-d3d11"), 3, PF_A32B32G32R32F, 16, 1},
		      FCase{TEXT("-d3d12"), 2, PF_B8G8R8A8_UNORM, 4, 2}, FCase{TEXT("-d3d12"), 3, PF_A32B32G32R32F, 16, 2}})
		{
			SCOPED_TRACE(testing::Message() << ToUtf8(Case.Switch) << ", format " << Case.Code);
			// The streams of the previous pass hold textures of its RHI, so they must go before
			// UseRHI replaces it.
			ReleaseStreams();
			UseRHI(Case.Switch);
			{
				// The inner block ends the lock before Send, whose handler takes the same mutex.
				// Clearing Sent makes the frame of this pass the first one.
				std::lock_guard<std::mutex> Lock(SentMutex);
				Sent.clear();
				SentBytesPerPixel = Case.BytesPerPixel;
			}
			FFrameStream& Stream = NewStream();
			ASSERT_TRUE(Stream.Setup(TEXT("Right"), FIntPoint(Width, Height), TEXT("Main"), FullImage, 5, Case.Code))
			    << Log.Dump();
			const FTexture2DRHIRef Source = CreateCoordinateSource(2 * Width, Height, Case.Format);
			// The source is 16 pixels wide, so 0.5 to 1 selects columns 8 to 15, which fit the
			// stream's 8 columns one to one.
			Send(Stream, Source, 2.5, 0.5f, 1.0f);

			const std::vector<FSentFrame> Frames = SentFrames();
			ASSERT_EQ(Frames.size(), 1u) << Log.Dump();
			EXPECT_EQ(Frames[0].Handle, 5u);
			EXPECT_EQ(Frames[0].FrameType, Case.FrameType);
			EXPECT_EQ(Frames[0].TrackedTime, 2.5);
			const std::vector<uint8> SourcePixels = ReadNativePixels(Source->GetNativeResource(), Case.BytesPerPixel);
			std::vector<uint8> RightHalf;
			const size_t RowBytes = size_t(Width) * Case.BytesPerPixel;
			for (uint32 Row = 0; Row < Height; ++Row)
			{
				// A source row is twice RowBytes long, and its right half starts RowBytes in. With
				// 4 bytes per pixel RowBytes is 32, so row 1 starts at 1 * 64 + 32 = 96 and ends
				// at 128.
				const uint8* Start = SourcePixels.data() + Row * 2 * RowBytes + RowBytes;
				RightHalf.insert(RightHalf.end(), Start, Start + RowBytes);
			}
			// Each pixel encodes its own position, so a shift, a flip or blending between
			// neighbours changes the bytes and fails this exact comparison.
			EXPECT_EQ(Frames[0].Pixels, RightHalf);
		}
	}

	TEST_F(FFrameStreamTest, Direct3D12SendsUseTwoFenceValuesEachAlsoAfterARefusal)
	{
		UseRHI(TEXT("-d3d12"));
		{
			std::lock_guard<std::mutex> Lock(SentMutex);
			// One answer for each of the three sends below: taken and signalled, refused, taken
			// without a signal.
			Answers = {EAnswer::Take, EAnswer::Refuse, EAnswer::TakeAndHold};
		}
		FFrameStream& Stream = NewStream();
		ASSERT_TRUE(Stream.Setup(TEXT("Main"), FIntPoint(8, 4), TEXT("Main"), FullImage, 1, 1)) << Log.Dump();
		const FTexture2DRHIRef Source = CreateCoordinateSource(8, 4, PF_B8G8R8A8_UNORM);
		Log.Clear();
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Send(Stream, Source);
		}
		std::vector<uint32_t> Values;
		for (const FSentFrame& Frame : SentFrames())
		{
			Values.push_back(Frame.FenceValue);
		}
		// Each send uses an even value for the finished copy and reserves the odd one after it for
		// the library. The refused second send used 4 and 5 up as well. Had the queue been told to
		// wait for 5, which nobody signals, the third send's 6 would not be reached.
		EXPECT_EQ(Values, (std::vector<uint32_t>{2, 4, 6}));
		EXPECT_EQ(Stream.FenceValue, 7u);
		// The refused send is not reported in the log either.
		EXPECT_TRUE(Log.Lines("LogPivora").empty()) << Log.Dump();

		// The last send was taken and its Wait for 7 is queued: later queue work runs only once the
		// library signals it.
		ID3D12CommandQueue* Queue = static_cast<ID3D12CommandQueue*>(GDynamicRHI->RHIGetNativeGraphicsQueue());
		ID3D12Device* Device = static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
		ID3D12Fence* Probe = nullptr;
		ASSERT_EQ(Device->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(&Probe)), S_OK);
		// This signal is queued behind the stream's Wait, so the probe stays at 0 as long as the
		// queue is held.
		Queue->Signal(Probe, 1);
		EXPECT_EQ(Probe->GetCompletedValue(), 0u);
		// Stands in for the library and frees the queue, which would otherwise stay blocked for
		// the work that follows, including the probe's signal.
		Stream.Fence->Signal(7);
		// Blocks until the queue has reached the probe's signal, so the check after it does not
		// depend on timing.
		Probe->SetEventOnCompletion(1, nullptr);
		EXPECT_EQ(Probe->GetCompletedValue(), 1u);
		Probe->Release();
	}
} // namespace PivoraTest
