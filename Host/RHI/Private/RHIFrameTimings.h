// The busy cycles (FPlatformTime::Cycles units) that the rendering thread, the RHI's command submission and the GPU
// spent since the last end of frame; FRHICommandListImmediate::EndFrame takes them for the frame. Thread-safe.
#pragma once

#include "CoreTypes.h"

namespace RHIFrameTimings
{
	void AddRenderingThreadCycles(uint32 Cycles);
	void AddRHICycles(uint32 Cycles);
	void AddGPUCycles(uint32 Cycles);

	/** Publishes what was added since the last call as the last frame's GRenderThreadTime, GRHIThreadTime and GPU
	 * frame cycles, and starts counting the next frame. */
	void EndFrame();

	uint32 GetGPUFrameCycles();
} // namespace RHIFrameTimings
