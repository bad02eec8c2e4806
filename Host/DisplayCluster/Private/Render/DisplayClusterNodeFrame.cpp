/*
 * Owns the frame texture and has drawn frames written out. GetOrCreateTexture makes the texture on
 * demand and lends it to the render manager; MarkDrawn sets a flag that HandleEndFrame, bound to
 * the end-of-frame delegate, reads and clears when it decides whether to enqueue a write.
 */
#include "Render/DisplayClusterNodeFrame.h"

#include "ClearedRenderTarget.h"
#include "Misc/CommandLine.h"
#include "Misc/CoreDelegates.h"
#include "RHICommandList.h"
#include "Render/DisplayClusterFrameWriter.h"
#include "Render/DisplayClusterRenderManager.h"
#include "RenderingThread.h"

FDisplayClusterNodeFrame::FDisplayClusterNodeFrame(FDisplayClusterRenderManager& InRenderMgr)
    : RenderMgr(InRenderMgr), FrameWriter(FDisplayClusterFrameWriter::FromCommandLine(
                                  FCommandLine::IsInitialized() ? FCommandLine::Get() : TEXT("")))
{
	EndFrameHandle = FCoreDelegates::OnEndFrame.AddRaw(this, &FDisplayClusterNodeFrame::HandleEndFrame);
}

FDisplayClusterNodeFrame::~FDisplayClusterNodeFrame()
{
	// AddRaw holds a plain pointer to this object, so the binding must go first.
	FCoreDelegates::OnEndFrame.Remove(EndFrameHandle);
	if (FrameTexture.IsValid())
	{
		// A texture that someone else has set since is left in place.
		if (RenderMgr.GetFrameTexture() == FrameTexture.GetReference())
		{
			RenderMgr.SetFrameTexture(nullptr);
		}
		// Render commands of earlier frames still name the texture and the writer.
		FlushRenderingCommands();
	}
}

FRHITexture2D* FDisplayClusterNodeFrame::GetOrCreateTexture()
{
	// A failed creation leaves the reference null, so the next call tries again.
	if (!FrameTexture.IsValid())
	{
		// Black where no viewport draws.
		FrameTexture = CreateClearedRenderTarget(RenderMgr.GetFrameSize());
		if (FrameTexture.IsValid())
		{
			RenderMgr.SetFrameTexture(FrameTexture);
		}
	}
	return FrameTexture;
}

void FDisplayClusterNodeFrame::HandleEndFrame()
{
	// Cleared even if nothing is written, so a frame without drawing does not write the old
	// picture again.
	const bool bDrew = bDrewThisFrame;
	bDrewThisFrame = false;
	if (bDrew && FrameWriter.IsValid() && FrameWriter->WantsFrame(GFrameCounter))
	{
		// After the frame's warp and blend, on the rendering thread.
		FTexture2DRHIRef Texture = FrameTexture;
		FDisplayClusterFrameWriter* Writer = FrameWriter.Get();
		// Copied because the counter may have moved on when the command runs.
		const uint64 FrameNumber = GFrameCounter;
		ENQUEUE_RENDER_COMMAND(WriteDisplayClusterFrame)
		([Texture, Writer, FrameNumber](FRHICommandListImmediate& RHICmdList)
		 { Writer->WriteFrame_RenderThread(RHICmdList, Texture, FrameNumber); });
	}
}
