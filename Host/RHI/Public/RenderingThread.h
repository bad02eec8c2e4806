// Stands in for the engine's rendering thread: render commands (ENQUEUE_RENDER_COMMAND) run in order on a real thread
// (GRenderThreadId) that trails the game thread by at most one frame. While the rendering thread is not running (before
// the engine loop starts it, and in tests that never start it) commands run at once on the calling thread, as the
// engine does without threaded rendering.
#pragma once

#include "CoreMinimal.h"
#include "RHICommandList.h"

#include <memory>
#include <utility>

/** True while render commands run on the rendering thread. */
extern RENDERCORE_API bool GIsThreadedRendering;

/** Starts the rendering thread. */
RENDERCORE_API void StartRenderingThread();

/** Runs every queued command, then stops and joins the rendering thread. */
RENDERCORE_API void StopRenderingThread();

/** Waits until every command enqueued so far has run. */
RENDERCORE_API void FlushRenderingCommands();

/** True only on the rendering thread itself (IsInRenderingThread, in CoreGlobals.h, is also true on any thread while
 * rendering is not threaded). */
RENDERCORE_API bool IsInActualRenderingThread();

/** One queued render command. */
class FRenderCommand
{
public:
	virtual ~FRenderCommand() = default;
	virtual void Execute(FRHICommandListImmediate& RHICmdList) = 0;
};

/** A render command that calls a lambda taking the immediate command list. */
template <typename LambdaType> class TLambdaRenderCommand final : public FRenderCommand
{
public:
	explicit TLambdaRenderCommand(LambdaType&& InLambda) : Lambda(std::forward<LambdaType>(InLambda)) {}

	virtual void Execute(FRHICommandListImmediate& RHICmdList) override { Lambda(RHICmdList); }

private:
	std::decay_t<LambdaType> Lambda;
};

/** Queues a command for the rendering thread, or runs it at once when rendering is not threaded or this is the
 * rendering thread. */
RENDERCORE_API void EnqueueRenderCommand(std::unique_ptr<FRenderCommand> Command);

template <typename TSTR, typename LambdaType> void EnqueueUniqueRenderCommand(LambdaType&& Lambda)
{
	EnqueueRenderCommand(std::make_unique<TLambdaRenderCommand<LambdaType>>(std::forward<LambdaType>(Lambda)));
}

/** ENQUEUE_RENDER_COMMAND(Name)([...](FRHICommandListImmediate& RHICmdList) { ... }); */
#define ENQUEUE_RENDER_COMMAND(Type)                                                                                   \
	struct Type##Name                                                                                                  \
	{                                                                                                                  \
		static const char* CStr() { return #Type; }                                                                    \
	};                                                                                                                 \
	EnqueueUniqueRenderCommand<Type##Name>

/** A point in the command stream that the game thread can wait for. */
class RENDERCORE_API FRenderCommandFence
{
public:
	/** Places the fence after every command enqueued so far. */
	void BeginFence();
	/** True once every command before the fence has run (or no fence was begun). */
	bool IsFenceComplete() const;
	/** Blocks until IsFenceComplete. */
	void Wait() const;

private:
	/** Sequence number of the last command before the fence; 0 for none. */
	uint64 Sequence = 0;
};

/** Keeps the rendering thread at most one frame behind the game thread. */
class RENDERCORE_API FFrameEndSync
{
public:
	/** Fences this frame's commands and waits for the previous frame's (or for this frame's without the lag). */
	void Sync(bool bAllowOneFrameThreadLag);

private:
	FRenderCommandFence Fence[2];
	int32 EventIndex = 0;
};
