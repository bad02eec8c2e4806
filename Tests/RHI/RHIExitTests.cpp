// What RHIExit ends: the native device and its queue thread, even after the static states, the renderer's depth
// target and far quad and the global shaders' RHI shaders were used; what a new RHIInit makes in their place; global
// RHI references shared between threads; and a native queue held past RHIExit.

#include "GlobalRHIResource.h"
#include "RHI.h"
#include "RHIStaticStates.h"
#include "RHITestSupport.h"
#include "RendererInterface.h"
#include "RenderingThread.h"
#include "SceneView.h"
#include "ShaderCompiler.h"
#include "ShaderTestFixture.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace PivoraTest;

namespace
{
	void ExpectNothingAlive()
	{
		const FRHILiveBackendObjects Live = RHIGetLiveBackendObjects();
		EXPECT_EQ(Live.NativeDevices, 0);
		EXPECT_EQ(Live.QueueThreads, 0);
	}

	/** Draws an empty view family of one view through the renderer into a white Size x Size target and reads it
	 * back: the renderer's depth target, far quad, static states and the global shaders are all used. */
	TArray<uint8> RenderEmptyFamily(int32 Size)
	{
		FRHIResourceCreateInfo CreateInfo(FClearValueBinding::White);
		const FTextureRenderTarget Target(RHICreateTexture2D(uint32(Size), uint32(Size), uint8(PF_B8G8R8A8), 1, 1,
		                                                     TexCreate_RenderTargetable, ERHIAccess::RTV, CreateInfo));
		FRHICommandListImmediate& RHICmdList = FRHICommandListExecutor::GetImmediateCommandList();
		RHICmdList.BeginRenderPass(
		    FRHIRenderPassInfo(Target.GetRenderTargetTexture(), ERenderTargetActions::Clear_Store), TEXT("White"));
		RHICmdList.EndRenderPass();
		{
			FSceneViewFamilyContext Family(
			    FSceneViewFamily::ConstructionValues(&Target, nullptr, FEngineShowFlags(ESFIM_Game)));
			FSceneViewInitOptions Options;
			Options.ViewFamily = &Family;
			Options.ViewRotationMatrix = FSceneViewInitOptions::MakeViewRotationMatrix(FRotator::ZeroRotator);
			Options.ProjectionMatrix = FMatrix::Identity;
			Options.SetViewRectangle(FIntRect(0, 0, Size, Size));
			Family.Views.Add(new FSceneView(Options));
			GetRendererModule().BeginRenderingViewFamily(nullptr, &Family);
		}
		FlushRenderingCommands();
		RHICmdList.SubmitCommandsAndFlushGPU();
		TArray<uint8> Pixels;
		EXPECT_TRUE(RHIReadTexture2DPixels(Target.GetRenderTargetTexture(), Pixels));
		return Pixels;
	}

	bool IsBlack(const TArray<uint8>& Pixels, int32 Size)
	{
		if (Pixels.Num() != Size * Size * 4)
		{
			return false;
		}
		for (int32 Offset = 0; Offset < Pixels.Num(); Offset += 4)
		{
			if (Pixels[Offset] != 0 || Pixels[Offset + 1] != 0 || Pixels[Offset + 2] != 0)
			{
				return false;
			}
		}
		return true;
	}

	using FRHIExitTest = FShaderTest;
} // namespace

TEST_F(FRHIExitTest, ExitEndsTheDeviceAfterTheRendererUsedItsStaticsAndInitMakesNewOnesThatDraw)
{
	CompileGlobalShaderMap();
	for (const TCHAR* Switch : {TEXT("-d3d11"), TEXT("-d3d12")})
	{
		SCOPED_TRACE(ToUtf8(Switch));
		// Twice: the second start must draw with objects of its own RHI, at a different size for the depth target.
		for (const int32 Size : {8, 12})
		{
			SCOPED_TRACE(Size);
			{
				FScopedRHI RHI(Switch);
				EXPECT_TRUE(IsBlack(RenderEmptyFamily(Size), Size)) << Log.Dump();
				EXPECT_EQ(RHIGetLiveBackendObjects().QueueThreads, 1);
				EXPECT_EQ(RHIGetLiveBackendObjects().NativeDevices, 1);
			}
			ExpectNothingAlive();
		}
	}
}

TEST(GlobalRHIResource, ThreadsShareOneObjectUntilRHIExitAndTheNextUseMakesANewOne)
{
	std::atomic<int32> Created{0};
	TGlobalRHIRef<FBlendStateRHIRef> State(
	    [&Created]()
	    {
		    ++Created;
		    return RHICreateBlendState(FBlendStateInitializerRHI());
	    });

	FScopedRHI RHI(TEXT("-d3d11"));
	constexpr int32 ThreadCount = 8;
	std::vector<FRHIBlendState*> Seen(ThreadCount, nullptr);
	std::atomic<bool> bGo{false};
	std::vector<std::thread> Threads;
	for (int32 Index = 0; Index < ThreadCount; ++Index)
	{
		Threads.emplace_back(
		    [&, Index]()
		    {
			    while (!bGo)
			    {
				    std::this_thread::yield();
			    }
			    Seen[Index] = State.GetRHI();
		    });
	}
	bGo = true;
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	EXPECT_EQ(Created.load(), 1);
	for (FRHIBlendState* Each : Seen)
	{
		EXPECT_EQ(Each, Seen[0]);
	}

	const FBlendStateRHIRef Held = State.GetRHI();
	EXPECT_EQ(Held->GetRefCount(), 2u);
	RHIExit();
	EXPECT_EQ(Held->GetRefCount(), 1u) << "RHIExit leaves the holder's reference";
	RHIInit(false);
	EXPECT_NE(State.GetRHI(), nullptr);
	EXPECT_EQ(Created.load(), 2);
}

TEST(RHIExit, ANativeQueueHeldPastExitHasNoThreadAndRefusesWork)
{
	TRefCountPtr<ID3D12CommandQueue> Queue;
	TRefCountPtr<ID3D12Fence> Fence;
	{
		FScopedRHI RHI(TEXT("-d3d12"));
		Queue = static_cast<ID3D12CommandQueue*>(GDynamicRHI->RHIGetNativeGraphicsQueue());
		ID3D12Device* Device = static_cast<ID3D12Device*>(GDynamicRHI->RHIGetNativeDevice());
		ASSERT_EQ(Device->CreateFence(0, D3D12_FENCE_FLAG_SHARED, IID_PPV_ARGS(Fence.GetInitReference())), S_OK);
		ASSERT_EQ(Queue->Signal(Fence, 1), S_OK);
	}
	EXPECT_EQ(Fence->GetCompletedValue(), 1u) << "work queued before RHIExit runs";
	EXPECT_EQ(RHIGetLiveBackendObjects().QueueThreads, 0);
	EXPECT_EQ(RHIGetLiveBackendObjects().NativeDevices, 1) << "the held queue holds its device";

	FLogCapture Log;
	EXPECT_EQ(Queue->Signal(Fence, 2), E_FAIL);
	EXPECT_EQ(Queue->Wait(Fence, 2), E_FAIL);
	EXPECT_EQ(Log.Count("LogVulkanRHI", ELogVerbosity::Error,
	                    "Work was given to a queue after the RHI shut down; it is dropped"),
	          2u)
	    << Log.Dump();
	EXPECT_EQ(Fence->GetCompletedValue(), 1u);

	Queue.SafeRelease();
	Fence.SafeRelease();
	ExpectNothingAlive();
}
