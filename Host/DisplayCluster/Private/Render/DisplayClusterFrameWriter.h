// Host addition: writes the node's frame texture as PNG files a person can look at. The command line asks for it:
// -WriteFrames=DIR writes DIR/frame-NNNNNN.png (the engine's frame counter, six digits or more) for every frame whose
// number is a multiple of -WriteFramesEvery=N (default 1). The pixels are read back on the rendering thread after the
// frame rendered.
#pragma once

#include "CoreMinimal.h"
#include "RHIResources.h"

#include <atomic>

class FRHICommandListImmediate;

class FDisplayClusterFrameWriter
{
public:
	/** The writer the command line asks for; null without -WriteFrames, or (after an error line) when a switch's value
	 * is not usable. */
	static TUniquePtr<FDisplayClusterFrameWriter> FromCommandLine(const TCHAR* CmdLine);

	FDisplayClusterFrameWriter(const FString& InDirectory, uint32 InEvery);

	/** Game thread: whether frame FrameNumber is written. */
	bool WantsFrame(uint64 FrameNumber) const;

	/** Rendering thread: waits for the GPU, reads the texture and writes it as frame FrameNumber. A failure is logged
	 * as an error once, and later frames are not written. */
	void WriteFrame_RenderThread(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Texture, uint64 FrameNumber);

	/** The file frame FrameNumber is written to. */
	FString GetFramePath(uint64 FrameNumber) const;

	/** Writes pixels (B8G8R8A8, rows top to bottom, no padding) as a PNG file; false when the file cannot be
	 * written. */
	static bool WritePng(const FString& Path, const uint8* Pixels, int32 Width, int32 Height);

private:
	const FString Directory;
	const uint32 Every;
	/** Set by the rendering thread after a failure; read by the game thread. */
	std::atomic<bool> bFailed{false};
};
