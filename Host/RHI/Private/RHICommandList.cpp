#include "RHICommandList.h"

FRHICommandListImmediate& FRHICommandListExecutor::GetImmediateCommandList()
{
	static FRHICommandListImmediate Immediate;
	return Immediate;
}
