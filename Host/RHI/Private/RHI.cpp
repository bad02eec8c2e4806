#include "RHI.h"

#include "D3D/D3DObject.h"
#include "GlobalRHIResource.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "RHICommandContext.h"
#include "RHICommandList.h"
#include "VulkanDynamicRHI.h"

FString GRHIName;
ERHIFeatureLevel::Type GMaxRHIFeatureLevel = ERHIFeatureLevel::SM5;
EShaderPlatform GMaxRHIShaderPlatform = SP_PCD3D_SM5;
int32 GMaxTextureDimensions = 16384;

FString RHINameFromCommandLine(const TCHAR* CmdLine)
{
	if (FParse::Param(CmdLine, TEXT("d3d12")) || FParse::Param(CmdLine, TEXT("dx12")))
	{
		return TEXT("D3D12");
	}
	if (FParse::Param(CmdLine, TEXT("vulkan")))
	{
		return TEXT("Vulkan");
	}
	if (FParse::Param(CmdLine, TEXT("opengl")))
	{
		return TEXT("OpenGL");
	}
	return TEXT("D3D11");
}

void RHIInit(bool bHasEditorToken)
{
	RHIExit();
	GRHIName = RHINameFromCommandLine(FCommandLine::Get());
	FHardwareInfo::RegisterHardwareInfo(NAME_RHI, GRHIName);
	GMaxRHIShaderPlatform = GRHIName == TEXT("Vulkan") ? SP_VULKAN_SM5 : SP_PCD3D_SM5;
	GDynamicRHI = new FVulkanDynamicRHI(GRHIName);
}

void RHIExit()
{
	if (GDynamicRHI)
	{
		FRHICommandListImmediate& Immediate = FRHICommandListExecutor::GetImmediateCommandList();
		Immediate.SubmitCommandsHint();
		// Submitted work keeps what it uses until it has run, so the statics and the immediate list can let go now;
		// afterwards nothing they hold keeps the native device or its queue beyond this function.
		FGlobalRHIResource::ReleaseAll();
		Immediate.GetContext().ReleaseBindings();
		delete GDynamicRHI;
		GDynamicRHI = nullptr;
		FRHICommandContext::ReleasePipelines();
	}
	GRHIName.Empty();
}

FRHILiveBackendObjects RHIGetLiveBackendObjects()
{
	return {FD3DDeviceCounter::GetLiveCount(), FVulkanQueue::GetRunningCount()};
}
