// One outgoing stream of the server: what the library said about it, the render target the library
// reads its images from and, with Direct3D 12, the fence shared with the library. The pool sets a
// stream up once on the game thread; the projection policy sends one image per frame from the
// rendering thread.

#pragma once

#include "CoreMinimal.h"
#include "PivoraRecords.h"
#include "RHIResources.h"

class FRHICommandListImmediate;
struct ID3D12Fence;

class FFrameStream
{
public:
	// Takes the library's description of the stream and makes its render target. False, after
	// logging why, when the stream was set up already, its format has no usable pixel format, the
	// RHI is not supported, a Direct3D 12 object cannot be made or the handle is 0.
	bool Setup(const FString& InName, const FIntPoint& Resolution, const FString& InChannel, const float InClipping[4],
	           uint64 InHandle, int32 Format);

	// Copies the UV rectangle of Source (whose meaningful part is SourceSize) onto the whole render
	// target and hands it to the library with the camera record it was rendered for. The fence
	// value advances by 2 whether or not the library took the frame.
	void SendFrame_RenderingThread(FRHICommandListImmediate& RHICmdList, const PvCameraResponse& Response,
	                               FRHITexture2D* Source, const FIntPoint& SourceSize, float UMin, float UMax,
	                               float VMin, float VMax);

	FString Name;
	FString Channel;
	// Left, right, top, bottom: the part of the full camera image this stream shows, fractions 0..1, top-down.
	float Clipping[4] = {0.0f, 1.0f, 0.0f, 1.0f};
	FTexture2DRHIRef RenderTarget;
	// Shared with the library; made only with Direct3D 12. The stream never releases it (the library may still
	// hold it): the module does, for the pool's streams, once the library has shut down.
	ID3D12Fence* Fence = nullptr;
	// N of the next send: the engine's queue signals N + 1 before the send and waits for N + 2 after it.
	uint32 FenceValue = 1;
	uint32 Width = 0;
	uint32 Height = 0;
	// The library's stream handle; 0 until set up.
	uint64 Handle = 0;
};
