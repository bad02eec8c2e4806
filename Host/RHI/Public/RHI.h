// Stands in for the engine's RHI start-up: the RHI is chosen from the command line and its name registered as the
// hardware fact NAME_RHI. -d3d11 or -dx11 selects "D3D11", -d3d12 or -dx12 "D3D12", -vulkan "Vulkan", -opengl "OpenGL";
// without a switch the Windows default, "D3D11", is used. Textures live in CPU memory.
#pragma once

#include "CoreMinimal.h"
#include "HardwareInfo.h"

/** Chooses the RHI from the command line and registers its name. */
RHI_API void RHIInit(bool bHasEditorToken);

/** Releases the RHI. */
RHI_API void RHIExit();

/** The RHI name RHIInit would choose for a command line. */
RHI_API FString RHINameFromCommandLine(const TCHAR* CmdLine);

/** Name of the RHI in use; empty before RHIInit. */
extern RHI_API FString GRHIName;
