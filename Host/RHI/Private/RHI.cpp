#include "RHI.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

FString GRHIName;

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
	GRHIName = RHINameFromCommandLine(FCommandLine::Get());
	FHardwareInfo::RegisterHardwareInfo(NAME_RHI, GRHIName);
}

void RHIExit()
{
	GRHIName.Empty();
}
