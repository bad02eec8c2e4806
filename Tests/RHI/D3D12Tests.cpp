// The Direct3D 12 stand-in: committed resources and their formats, fences and queues with Direct3D 12's ordering,
// the frame exchange with a consumer thread, and failures made on request.

#include "RHITestSupport.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TempMachine.h"
#include "Windows/WindowsMachine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

using namespace PivoraTest;

namespace
{
	// Exercises Direct3D 12 objects obtained through the engine's RHI. The helpers describe and
	// create a shared render target on the RHI's native device, so an FScopedRHI has to be alive
	// before they are called. The tests then check which resources are accepted and how they wrap
	// as engine textures, that a chosen call can be made to fail, and that a queue's wait holds
	// back that queue alone. The last test puts these together: the engine draws into a wrapped
	// target while a second thread reads it, with one fence making them take turns.
	ID3D12Device* NativeDevice()
	{
		return static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
	}

	D3D12_HEAP_PROPERTIES DefaultHeap()
	{
		return {D3D12_HEAP_TYPE_DEFAULT, D3D12_CPU_PAGE_PROPERTY_UNKNOWN, D3D12_MEMORY_POOL_UNKNOWN, 1, 1};
	}

	/** The description of a stream's shared render target. */
	D3D12_RESOURCE_DESC TargetDesc(DXGI_FORMAT Format, UINT64 Width = 16, UINT Height = 8)
	{
		// The values follow the order of the struct's fields: after the dimension comes alignment
		// 0, which leaves the choice to Direct3D, and after the size one array slice and one mip
		// level. The pair {1, 0} means a single sample at quality 0.
		return {D3D12_RESOURCE_DIMENSION_TEXTURE2D,
		        0,
		        Width,
		        Height,
		        1,
		        1,
		        Format,
		        {1, 0},
		        D3D12_TEXTURE_LAYOUT_UNKNOWN,
		        D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET | D3D12_RESOURCE_FLAG_ALLOW_SIMULTANEOUS_ACCESS};
	}

	// Returns the result code unchecked so that tests can expect failure as well as success.
	// GetInitReference drops whatever OutResource held before the call, so after a failure it is
	// empty even if it came in filled.
	HRESULT CreateTarget(const D3D12_RESOURCE_DESC& Desc, TRefCountPtr<ID3D12Resource>& OutResource,
	                     const D3D12_HEAP_PROPERTIES& Heap = DefaultHeap())
	{
		// The clear value has the resource's own format and is opaque green, the same colour as
		// the FClearValueBinding::Green used when the resource is wrapped.
		D3D12_CLEAR_VALUE Clear;
		Clear.Format = Desc.Format;
		Clear.Color[0] = 0.0f;
		Clear.Color[1] = 1.0f;
		Clear.Color[2] = 0.0f;
		Clear.Color[3] = 1.0f;
		return NativeDevice()->CreateCommittedResource(&Heap, D3D12_HEAP_FLAG_SHARED, &Desc,
		                                               D3D12_RESOURCE_STATE_RENDER_TARGET, &Clear,
		                                               IID_PPV_ARGS(OutResource.GetInitReference()));
	}

	/** Sets an environment variable for one scope. */
	class FScopedEnvironment
	{
	public:
		// The third argument makes setenv overwrite an existing value. The destructor removes the
		// variable; it does not bring an earlier value back.
		FScopedEnvironment(const char* InName, const char* Value) : Name(InName) { setenv(Name, Value, 1); }
		~FScopedEnvironment() { unsetenv(Name); }

	private:
		// Borrowed, not copied: the string has to outlive this object, as a literal does.
		const char* Name;
	};
} // namespace

TEST(D3D12, CommittedResourcesOfTheStreamFormatsWrapAsEngineTextures)
{
	FScopedRHI RHI(TEXT("-d3d12"));
	struct FCase
	{
		DXGI_FORMAT Format;
		EPixelFormat EngineFormat;
	};
	// Two native formats share one engine format: the variant with an unused fourth channel wraps
	// as the one with alpha. The float formats name their channels in opposite orders but both
	// store red first.
	const FCase Cases[] = {
	    {DXGI_FORMAT_B8G8R8A8_UNORM, PF_B8G8R8A8_UNORM},
	    {DXGI_FORMAT_B8G8R8X8_UNORM, PF_B8G8R8A8_UNORM},
	    {DXGI_FORMAT_R32G32B32A32_FLOAT, PF_A32B32G32R32F},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int32(Case.Format));
		TRefCountPtr<ID3D12Resource> Resource;
		ASSERT_EQ(CreateTarget(TargetDesc(Case.Format), Resource), S_OK);
		EXPECT_EQ(Resource->SetName(u"TUEPV_Target"), S_OK);
		EXPECT_EQ(Resource->GetDesc().Format, Case.Format);
		EXPECT_EQ(Resource->GetDesc().Width, 16u);

		FTexture2DRHIRef Texture = GDynamicRHI->RHICreateTexture2DFromResource(
		    Case.EngineFormat, TexCreate_RenderTargetable | TexCreate_Shared, FClearValueBinding::Green, Resource);
		ASSERT_TRUE(Texture.IsValid());
		EXPECT_EQ(Texture->GetFormat(), Case.EngineFormat);
		// Exactly the two flags passed in, one bit each, with nothing added.
		EXPECT_EQ(uint64(Texture->GetFlags()), 0x1000001u);
		EXPECT_EQ(Texture->GetSizeXY(), FIntPoint(16, 8));
		// The texture wraps the resource and does not copy it, so what the engine draws is visible
		// through the native pointer.
		EXPECT_EQ(Texture->GetNativeResource(), static_cast<void*>(Resource.GetReference()));
	}
}

TEST(D3D12, UnsupportedCommittedResourcesAreRefusedWithAnError)
{
	FScopedRHI RHI(TEXT("-d3d12"));
	FLogCapture Log;
	// Each refused case departs in one respect from a description that is otherwise accepted, so
	// the refusal can be put down to that one property.
	D3D12_RESOURCE_DESC Buffer = TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM);
	Buffer.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
	D3D12_RESOURCE_DESC Mips = TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM);
	Mips.MipLevels = 2;
	D3D12_RESOURCE_DESC DepthFlag = TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM);
	DepthFlag.Flags = D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL;
	D3D12_RESOURCE_DESC Multisampled = TargetDesc(DXGI_FORMAT_R32G32B32A32_FLOAT);
	Multisampled.SampleDesc.Count = 4;
	struct FCase
	{
		const char* What;
		D3D12_RESOURCE_DESC Desc;
		D3D12_HEAP_TYPE Heap;
	};
	// The huge width, 2 to the power of 40, needs the full 64-bit field: cut down to 32 bits it
	// would become 0.
	const FCase Cases[] = {
	    {"unknown format", TargetDesc(DXGI_FORMAT_UNKNOWN), D3D12_HEAP_TYPE_DEFAULT},
	    {"format 3", TargetDesc(DXGI_FORMAT(3)), D3D12_HEAP_TYPE_DEFAULT},
	    {"zero width", TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM, 0), D3D12_HEAP_TYPE_DEFAULT},
	    {"huge width", TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM, UINT64(1) << 40), D3D12_HEAP_TYPE_DEFAULT},
	    {"buffer", Buffer, D3D12_HEAP_TYPE_DEFAULT},
	    {"two mips", Mips, D3D12_HEAP_TYPE_DEFAULT},
	    {"depth flag on a colour format", DepthFlag, D3D12_HEAP_TYPE_DEFAULT},
	    {"four samples", Multisampled, D3D12_HEAP_TYPE_DEFAULT},
	    {"upload heap", TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM), D3D12_HEAP_TYPE_UPLOAD},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		D3D12_HEAP_PROPERTIES Heap = DefaultHeap();
		Heap.Type = Case.Heap;
		TRefCountPtr<ID3D12Resource> Resource;
		EXPECT_EQ(CreateTarget(Case.Desc, Resource, Heap), E_INVALIDARG);
		EXPECT_FALSE(Resource.IsValid());
	}
	EXPECT_TRUE(Log.Contains("LogD3D12RHI: CreateCommittedResource: unsupported format 3")) << Log.Dump();
	// Null heap, description and output pointers have to be answered with an error code, not
	// dereferenced.
	EXPECT_EQ(NativeDevice()->CreateCommittedResource(nullptr, D3D12_HEAP_FLAG_NONE, nullptr,
	                                                  D3D12_RESOURCE_STATE_COMMON, nullptr, IID_ID3D12Resource,
	                                                  nullptr),
	          E_INVALIDARG);

	// A resource of one format does not wrap as an engine texture of another.
	TRefCountPtr<ID3D12Resource> Resource;
	// The native resource itself is valid, which leaves the mismatch of formats as the reason for
	// the empty texture.
	ASSERT_EQ(CreateTarget(TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM), Resource), S_OK);
	EXPECT_FALSE(GDynamicRHI
	                 ->RHICreateTexture2DFromResource(PF_A32B32G32R32F, TexCreate_RenderTargetable,
	                                                  FClearValueBinding::Green, Resource)
	                 .IsValid());
}

TEST(D3D12, FenceAndResourceCreationFailOnRequest)
{
	FScopedRHI RHI(TEXT("-d3d12"));
	TRefCountPtr<ID3D12Fence> Fence;
	TRefCountPtr<ID3D12Resource> Resource;
	{
		// The variable holds the name of the call that is to fail. It is set after the RHI has
		// started, so it has to be honoured at the time of the call, and creating a resource must
		// still work meanwhile.
		FScopedEnvironment Fault("PIVORA_D3D12_FAIL", "CreateFence");
		EXPECT_TRUE(
		    FAILED(NativeDevice()->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference()))));
		EXPECT_FALSE(Fence.IsValid());
		EXPECT_EQ(CreateTarget(TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM), Resource), S_OK);
	}
	{
		FTempDirectory Folder;
		FTempMachine Machine(Folder.Path());
		// The second way to ask for a failure is a file in the root of the simulated machine,
		// again naming the call. This time the resource fails and the fence succeeds.
		WriteTextFile(Machine.Root() / "D3D12Faults.txt", "CreateCommittedResource\n");
		const FString PreviousMachine = FWindowsMachine::GetRootDirectory();
		FWindowsMachine::SetRootDirectory(EnginePath(Machine.Root()));
		EXPECT_TRUE(FAILED(CreateTarget(TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM), Resource)));
		// Resource was filled by the successful call in the block above, so this also shows that a
		// failed creation leaves no old pointer behind.
		EXPECT_FALSE(Resource.IsValid());
		EXPECT_EQ(NativeDevice()->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference())),
		          S_OK);
		// The root is put back before the temporary folder goes out of scope; the creation after
		// this block then succeeds because neither fault is in force.
		FWindowsMachine::SetRootDirectory(PreviousMachine);
	}
	EXPECT_EQ(CreateTarget(TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM), Resource), S_OK);
}

TEST(D3D12, QueueWaitHoldsOnlyThatQueue)
{
	FScopedRHI RHI(TEXT("-d3d12"));
	TRefCountPtr<ID3D12Fence> Gate;
	TRefCountPtr<ID3D12Fence> HeldDone;
	TRefCountPtr<ID3D12Fence> OtherDone;
	// The loop goes over pointers so that it fills the three variables themselves and not copies
	// of them.
	for (TRefCountPtr<ID3D12Fence>* Fence : {&Gate, &HeldDone, &OtherDone})
	{
		ASSERT_EQ(NativeDevice()->CreateFence(0, D3D12_FENCE_FLAG_NONE, IID_PPV_ARGS(Fence->GetInitReference())), S_OK);
	}
	ID3D12CommandQueue* Held = static_cast<ID3D12CommandQueue*>(GDynamicRHI->RHIGetNativeGraphicsQueue());
	TRefCountPtr<ID3D12CommandQueue> Other;
	const D3D12_COMMAND_QUEUE_DESC Desc{D3D12_COMMAND_LIST_TYPE_DIRECT, 0, D3D12_COMMAND_QUEUE_FLAG_NONE, 0};
	ASSERT_EQ(NativeDevice()->CreateCommandQueue(&Desc, IID_PPV_ARGS(Other.GetInitReference())), S_OK);

	// A wait for a value nobody has signalled yet holds the later work of its queue...
	ASSERT_EQ(Held->Wait(Gate, 1), S_OK);
	// Queued behind the wait, so HeldDone reaches 1 only after Gate does.
	ASSERT_EQ(Held->Signal(HeldDone, 1), S_OK);
	// ...but not another queue's.
	ASSERT_EQ(Other->Signal(OtherDone, 1), S_OK);
	// With a null event this call blocks the thread until the fence reaches the value. Once it
	// returns, the other queue has done its work, and HeldDone still at 0 shows that the first
	// queue is held.
	ASSERT_EQ(OtherDone->SetEventOnCompletion(1, nullptr), S_OK);
	EXPECT_EQ(HeldDone->GetCompletedValue(), 0u);

	// Signalled from the CPU, which releases the held queue. The blocking call that follows waits
	// for the queue to get through its signal, so the value can be read without a race.
	ASSERT_EQ(Gate->Signal(1), S_OK);
	ASSERT_EQ(HeldDone->SetEventOnCompletion(1, nullptr), S_OK);
	EXPECT_EQ(HeldDone->GetCompletedValue(), 1u);
	// Values only grow: a lower signal leaves the fence where it is.
	ASSERT_EQ(Gate->Signal(0), S_OK);
	EXPECT_EQ(Gate->GetCompletedValue(), 1u);
}

// Frame n takes two fence values, with N = 1 + 2n: N + 1 says the frame is drawn, N + 2 that it
// has been read. Frame 0 uses 2 and 3, frame 1 uses 4 and 5, and the last, frame 99, uses 200 and
// 201. The target is reused for every frame, so a missed wait on either side would show as a wrong
// colour.
TEST(D3D12, FenceProtocolWithAConsumerThreadReadsEveryFrameExactly)
{
	FScopedRHI RHI(TEXT("-d3d12"));
	constexpr int32 Frames = 100;
	TRefCountPtr<ID3D12Fence> Fence;
	ASSERT_EQ(NativeDevice()->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference())), S_OK);
	TRefCountPtr<ID3D12Resource> Resource;
	ASSERT_EQ(CreateTarget(TargetDesc(DXGI_FORMAT_B8G8R8A8_UNORM), Resource), S_OK);
	FTexture2DRHIRef Target = GDynamicRHI->RHICreateTexture2DFromResource(
	    PF_B8G8R8A8_UNORM, TexCreate_RenderTargetable | TexCreate_Shared, FClearValueBinding::Green, Resource);
	ASSERT_TRUE(Target.IsValid());
	ID3D12CommandQueue* Queue = static_cast<ID3D12CommandQueue*>(GDynamicRHI->RHIGetNativeGraphicsQueue());
	FTestShaders Shaders;
	FVertexBufferRHIRef Quad = CreateQuad(0, 1, 0, 1);

	// Frame n is drawn in the colour (B, G, R, A) = (n, 255 - n, 2n mod 256, 255).
	auto FrameColor = [](int32 Frame) -> std::vector<uint8> {
		// Bytes in memory order, blue first. Frame 99 gives (99, 156, 198, 255); blue alone
		// differs from frame to frame, so a stale picture cannot match.
		return {uint8(Frame), uint8(255 - Frame), uint8((2 * Frame) % 256), 255};
	};

	// A plain integer is enough: only the consumer writes it, and it is read after the join.
	int32 WrongFrames = 0;
	std::thread Consumer(
	    [&]()
	    {
		    for (int32 Frame = 0; Frame < Frames; ++Frame)
		    {
			    const UINT64 N = 1 + 2 * UINT64(Frame);
			    Fence->SetEventOnCompletion(N + 1, nullptr);
			    const std::vector<uint8> Pixels = ReadNativePixels(Resource, 4);
			    const std::vector<uint8> Expected = FrameColor(Frame);
			    // 512 bytes are expected. Any other size counts as a wrong frame and skips the
			    // loop, so the comparison never runs past the end.
			    bool bExact = Pixels.size() == 16 * 8 * 4;
			    for (size_t Offset = 0; bExact && Offset < Pixels.size(); Offset += 4)
			    {
				    bExact = std::equal(Expected.begin(), Expected.end(), Pixels.begin() + Offset);
			    }
			    WrongFrames += bExact ? 0 : 1;
			    // Signalled for a wrong frame too, since otherwise the producer's queue would stay
			    // held.
			    Fence->Signal(N + 2);
		    }
	    });

	FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		const UINT64 N = 1 + 2 * UINT64(Frame);
		const std::vector<uint8> Color = FrameColor(Frame);
		// The shader takes red first while Color holds blue first, hence the indices 2, 1, 0.
		const FFrameParameters Parameters{{Color[2] / 255.0f, Color[1] / 255.0f, Color[0] / 255.0f, 1.0f}};
		FUniformBufferRHIRef Buffer = RHICreateUniformBuffer(&Parameters, FrameLayout(), UniformBuffer_SingleFrame);
		DrawQuad(RHICmdList, Shaders, Shaders.ColorShader, Target, Buffer, Quad);
		// The draw has to reach the queue before the signal, or the consumer could be told of a
		// frame that is not there yet.
		RHICmdList.SubmitCommandsAndFlushGPU();
		ASSERT_EQ(Queue->Signal(Fence, N + 1), S_OK);
		// This holds the queue's later work, not this thread: the next frame's draw cannot
		// overwrite the target until the consumer has read it.
		ASSERT_EQ(Queue->Wait(Fence, N + 2), S_OK);
	}
	Consumer.join();
	RHICmdList.SubmitCommandsAndFlushGPU();
	EXPECT_EQ(WrongFrames, 0) << "of " << Frames << " frames";
	// The consumer's last signal, 2 * 100 + 1 = 201.
	EXPECT_EQ(Fence->GetCompletedValue(), UINT64(2 * Frames + 1));
}
