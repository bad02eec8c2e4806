// Stands in for the engine's RHI command lists: the immediate command list handed to render commands on the rendering
// thread. Commands recorded on it run when they are recorded; the commands themselves arrive with the renderer.
#pragma once

#include "CoreMinimal.h"

/** Base of every command list. */
class RHI_API FRHICommandListBase
{
public:
	FRHICommandListBase() = default;
	virtual ~FRHICommandListBase() = default;
	FRHICommandListBase(const FRHICommandListBase&) = delete;
	FRHICommandListBase& operator=(const FRHICommandListBase&) = delete;
};

/** A command list that records graphics and compute work. */
class RHI_API FRHICommandList : public FRHICommandListBase
{
};

/** The one command list that executes directly on the rendering thread. */
class RHI_API FRHICommandListImmediate : public FRHICommandList
{
};

/** Owner of the immediate command list. */
class RHI_API FRHICommandListExecutor
{
public:
	/** The immediate command list; only the rendering thread records on it. */
	static FRHICommandListImmediate& GetImmediateCommandList();
};
