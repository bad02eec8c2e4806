/*
 * Sums busy cycles in atomic counters that different threads add to, and moves the totals into the
 * last frame's figures when the frame ends.
 */
#include "RHIFrameTimings.h"

#include "RHI.h"
#include "RenderCore.h"

#include <atomic>

namespace
{
	std::atomic<uint32> RenderingThreadCycles{0};
	std::atomic<uint32> RHICycles{0};
	std::atomic<uint32> GPUCycles{0};
	std::atomic<uint32> GPUFrameCycles{0};
} // namespace

int32 GNumExplicitGPUsForRendering = 1;

uint32 RHIGetGPUFrameCycles(uint32 GPUIndex)
{
	// An index at or past the GPU count yields 0.
	return GPUIndex < static_cast<uint32>(GNumExplicitGPUsForRendering) ? RHIFrameTimings::GetGPUFrameCycles() : 0;
}

namespace RHIFrameTimings
{
	void AddRenderingThreadCycles(uint32 Cycles)
	{
		RenderingThreadCycles += Cycles;
	}

	void AddRHICycles(uint32 Cycles)
	{
		RHICycles += Cycles;
	}

	void AddGPUCycles(uint32 Cycles)
	{
		GPUCycles += Cycles;
	}

	void EndFrame()
	{
		// Reading and zeroing in one step means cycles added meanwhile count for the next frame
		// instead of being lost.
		GRenderThreadTime = RenderingThreadCycles.exchange(0);
		GRHIThreadTime = RHICycles.exchange(0);
		GPUFrameCycles = GPUCycles.exchange(0);
	}

	uint32 GetGPUFrameCycles()
	{
		return GPUFrameCycles.load();
	}
} // namespace RHIFrameTimings
