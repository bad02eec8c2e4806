// Helpers at the library boundary.
// Text: see PivoraLibraryText.h.
// Textures: the render target a stream hands to the library (a native Direct3D 11 texture, or a shared
// Direct3D 12 resource with a shared fence) and the copy of a rendered view into it.

#pragma once

#include "CoreMinimal.h"
#include "PivoraLibraryText.h"
#include "PivoraRecords.h"
#include "RHIResources.h"

class FRHICommandListImmediate;
struct ID3D12Fence;

namespace PVUCHelpers
{
	// Makes the render target of a stream (and with Direct3D 12 its shared fence) for a library format
	// code (1 to 3). Game thread. False, after logging why, for any other code, another RHI or a render
	// target or Direct3D 12 fence the device cannot make; those failures also set the status output line.
	bool CreateStreamTarget(FTexture2DRHIRef& OutRenderTarget, ID3D12Fence*& OutFence, const FIntPoint& Resolution,
	                        int32 Format);

	// Draws the UV rectangle of Source onto the whole render target, waits for the GPU and hands the
	// target to the library as a frame of the stream Handle. With Direct3D 12 the engine's queue signals
	// FenceValue + 1 before the send and, when the library took the frame, waits for FenceValue + 2.
	// Rendering thread, outside any render pass.
	void SendFrameTexture(uint64 Handle, FRHITexture2D* RenderTarget, ID3D12Fence* Fence, uint32 FenceValue,
	                      FRHICommandListImmediate& RHICmdList, const PvCameraResponse& Response, FRHITexture2D* Source,
	                      const FIntPoint& SourceSize, float UMin, float UMax, float VMin, float VMax);

	// A full-target quad for a triangle strip of the media vertex declaration: the top left corner
	// shows (UMin, VMin) of the source, the bottom right (UMax, VMax).
	void CreateCopyQuad(FVertexBufferRHIRef& OutQuad, float UMin, float UMax, float VMin, float VMax);
} // namespace PVUCHelpers
