// Setting up a stream and sending its frames.

#include "FrameStream.h"

#include "PVUCHelpers.h"
#include "PivoraLog.h"
#include "PivoraStatus.h"

bool FFrameStream::Setup(const FString& InName, const FIntPoint& Resolution, const FString& InChannel,
                         const float InClipping[4], uint64 InHandle, int32 Format)
{
	// A non-zero handle marks a stream that was already set up; its target and fence must not be
	// overwritten, so nothing is changed.
	if (Handle != 0)
	{
		return false;
	}
	Handle = InHandle;
	Channel = InChannel;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Clipping[Index] = InClipping[Index];
	}
	Width = uint32(Resolution.X);
	Height = uint32(Resolution.Y);
	Name = InName;

	// Fills RenderTarget and, with Direct3D 12 only, Fence; with Direct3D 11 the fence stays null.
	if (!PVUCHelpers::CreateStreamTarget(RenderTarget, Fence, Resolution, Format))
	{
		return false;
	}
	if (Handle == 0)
	{
		UE_LOG(LogPivora, Error, TEXT("Unable to create stream"));
		FPivoraStatus::Get().SetOutputStatus(TEXT("Error: Unable to create stream"), FPivoraStatus::Red);
		return false;
	}
	UE_LOG(LogPivora, Log, TEXT("Created stream '%s'"), *Name);
	FPivoraStatus::Get().SetOutputStatus(TEXT("Connected to stream"), FPivoraStatus::Green);
	return true;
}

void FFrameStream::SendFrame_RenderingThread(FRHICommandListImmediate& RHICmdList, const PvCameraResponse& Response,
                                             FRHITexture2D* Source, const FIntPoint& SourceSize, float UMin, float UMax,
                                             float VMin, float VMax)
{
	// A reference of its own keeps the texture alive for the whole send.
	const FTexture2DRHIRef Target = RenderTarget;
	PVUCHelpers::SendFrameTexture(Handle, Target, Fence, FenceValue, RHICmdList, Response, Source, SourceSize, UMin,
	                              UMax, VMin, VMax);
	// Each send uses up two fence values. Starting at 1, the first signals 2 and waits for 3; the
	// next starts at 3, signals 4 and waits for 5, so the values only rise.
	FenceValue += 2;
}
