// Stands in for the engine's thread frame times: the cycles (FPlatformTime::Cycles units) that the game, rendering and
// RHI threads were busy in the last frame, idle waits left out. The engine loop sets GGameThreadTime just before the
// frame's end-frame event; the rendering thread's end-of-frame command (FRHICommandListImmediate::EndFrame) sets the
// other two for the frame it finished. The host's RHI work (ending and submitting command buffers) runs on the
// submission thread of each GPU queue, which stands in for the engine's RHI thread.
#pragma once

#include "CoreTypes.h"

#include <atomic>

extern RENDERCORE_API std::atomic<uint32> GGameThreadTime;
extern RENDERCORE_API std::atomic<uint32> GRenderThreadTime;
extern RENDERCORE_API std::atomic<uint32> GRHIThreadTime;
