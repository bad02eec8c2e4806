// Stands in for the engine's RHI start-up and GPU frame time: the RHI is chosen from the command line and its name
// registered as the hardware fact NAME_RHI. -d3d11 or -dx11 selects "D3D11", -d3d12 or -dx12 "D3D12", -vulkan "Vulkan",
// -opengl "OpenGL"; without a switch the Windows default, "D3D11", is used. Every RHI draws on the host's Vulkan
// device; the name decides which native objects (Direct3D 11, Direct3D 12 or Vulkan) the RHI hands out.
#pragma once

#include "CoreMinimal.h"
#include "HardwareInfo.h"
#include "RHIDefinitions.h"

/** Chooses the RHI from the command line, registers its name and makes GDynamicRHI (the GPU device itself is made on
 * first use). */
RHI_API void RHIInit(bool bHasEditorToken);

/** Submits the immediate command list, releases every global RHI resource (FGlobalRHIResource: the static states,
 * the renderer's own buffers), the immediate list's bindings and the pipeline cache, and deletes GDynamicRHI. Its
 * queue runs the submitted work and its thread ends before RHIExit returns. */
RHI_API void RHIExit();

/** What of the GPU backend is alive now. After RHIExit no queue thread runs, and no native device exists unless
 * something outside the RHI still holds a native object. */
struct FRHILiveBackendObjects
{
	/** Direct3D 11 and 12 devices. */
	int32 NativeDevices = 0;
	/** GPU queue threads (the RHI's graphics queue). */
	int32 QueueThreads = 0;
};
RHI_API FRHILiveBackendObjects RHIGetLiveBackendObjects();

/** The RHI name RHIInit would choose for a command line. */
RHI_API FString RHINameFromCommandLine(const TCHAR* CmdLine);

/** Name of the RHI in use; empty before RHIInit. */
extern RHI_API FString GRHIName;

/** The feature level and shader platform shaders are compiled for. */
extern RHI_API ERHIFeatureLevel::Type GMaxRHIFeatureLevel;
extern RHI_API EShaderPlatform GMaxRHIShaderPlatform;

/** The largest side of a 2D texture the RHI makes: 16384, Direct3D 11's and 12's limit. */
extern RHI_API int32 GMaxTextureDimensions;

/** The GPUs that render; the host renders on its one Vulkan device. */
extern RHI_API int32 GNumExplicitGPUsForRendering;

/** The GPU's busy cycles (FPlatformTime::Cycles units) in the last frame: the time from each submission of command
 * buffers to their completion on the GPU timeline, added up over the work completed between two ends of frame
 * (FRHICommandListImmediate::EndFrame). 0 for a GPU index that does not render. */
RHI_API uint32 RHIGetGPUFrameCycles(uint32 GPUIndex = 0);
