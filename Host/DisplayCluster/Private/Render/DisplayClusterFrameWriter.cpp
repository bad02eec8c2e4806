/*
 * Turns the node's frame texture into numbered PNG files. FromCommandLine decides whether there is
 * a writer at all; WantsFrame then picks frames on the game thread, and WriteFrame_RenderThread
 * reads them back and encodes them on the rendering thread. The only state that changes after
 * construction is bFailed, which is set at a failure and not cleared, so one failure ends the
 * writing.
 */
#include "Render/DisplayClusterFrameWriter.h"

#include "DisplayClusterLog.h"
#include "DynamicRHI.h"
#include "HAL/FileManager.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "RHICommandList.h"

#include <png.h>

#include <limits>

namespace
{
	/** A whole number from 1 to the largest int32, decimal digits only. */
	bool ParseEvery(const FString& Text, uint32& OutValue)
	{
		// The largest int32, 2147483647, has ten digits, and ten digits cannot overflow the uint64
		// below. Leading zeros count towards the length.
		if (Text.IsEmpty() || Text.Len() > 10)
		{
			return false;
		}
		uint64 Value = 0;
		for (const TCHAR Char : Text)
		{
			if (!FChar::IsDigit(Char))
			{
				return false;
			}
			Value = Value * 10 + uint64(Char - TEXT('0'));
		}
		if (Value < 1 || Value > uint64(std::numeric_limits<int32>::max()))
		{
			return false;
		}
		OutValue = uint32(Value);
		return true;
	}
} // namespace

TUniquePtr<FDisplayClusterFrameWriter> FDisplayClusterFrameWriter::FromCommandLine(const TCHAR* CmdLine)
{
	FString Directory;
	if (!FParse::Value(CmdLine, TEXT("WriteFrames="), Directory) || Directory.IsEmpty())
	{
		return nullptr;
	}
	uint32 Every = 1;
	FString EveryText;
	if (FParse::Value(CmdLine, TEXT("WriteFramesEvery="), EveryText) && !ParseEvery(EveryText, Every))
	{
		UE_LOG(
		    LogDisplayClusterRender, Error,
		    TEXT("Bad value '%s' for -WriteFramesEvery: expected a whole number from 1 to %d; no frames are written"),
		    *EveryText, std::numeric_limits<int32>::max());
		return nullptr;
	}
	if (!IFileManager::Get().MakeDirectory(*Directory, true))
	{
		UE_LOG(LogDisplayClusterRender, Error,
		       TEXT("Cannot make the folder %s for -WriteFrames; no frames are written"), *Directory);
		return nullptr;
	}
	UE_LOG(LogDisplayClusterRender, Log, TEXT("Writing one frame in %u to %s"), Every, *Directory);
	return MakeUnique<FDisplayClusterFrameWriter>(Directory, Every);
}

FDisplayClusterFrameWriter::FDisplayClusterFrameWriter(const FString& InDirectory, uint32 InEvery)
    : Directory(InDirectory), Every(InEvery)
{
}

bool FDisplayClusterFrameWriter::WantsFrame(uint64 FrameNumber) const
{
	// Every must not be 0; ParseEvery and the default of 1 see to that. With 3, frames 0, 3 and 6
	// are written.
	return !bFailed.load() && FrameNumber % Every == 0;
}

FString FDisplayClusterFrameWriter::GetFramePath(uint64 FrameNumber) const
{
	return FPaths::Combine(Directory, FString::Printf(TEXT("frame-%06llu.png"), FrameNumber));
}

void FDisplayClusterFrameWriter::WriteFrame_RenderThread(FRHICommandListImmediate& RHICmdList, FRHITexture2D* Texture,
                                                         uint64 FrameNumber)
{
	// Tested again because commands enqueued before the failure may still be waiting.
	if (bFailed.load() || !Texture)
	{
		return;
	}
	// The frame's drawing must have finished on the GPU before its pixels are read.
	RHICmdList.SubmitCommandsAndFlushGPU();
	TArray<uint8> Pixels;
	const FString Path = GetFramePath(FrameNumber);
	const FIntPoint Size = Texture->GetSizeXY();
	// The tests run left to right, so WritePng only gets a buffer of exactly four bytes per pixel:
	// 8294400 for 1920 x 1080.
	if (Texture->GetFormat() != PF_B8G8R8A8 || !RHIReadTexture2DPixels(Texture, Pixels) ||
	    Pixels.Num() != Size.X * Size.Y * 4 || !WritePng(Path, Pixels.GetData(), Size.X, Size.Y))
	{
		UE_LOG(LogDisplayClusterRender, Error, TEXT("Cannot write frame %llu to %s; no more frames are written"),
		       FrameNumber, *Path);
		bFailed.store(true);
	}
}

bool FDisplayClusterFrameWriter::WritePng(const FString& Path, const uint8* Pixels, int32 Width, int32 Height)
{
	png_image Image = {};
	Image.version = PNG_IMAGE_VERSION;
	Image.width = png_uint_32(Width);
	Image.height = png_uint_32(Height);
	Image.format = PNG_FORMAT_BGRA;
	// A positive row stride means that the first row in memory is the top one.
	const int Written = png_image_write_to_file(&Image, TCHAR_TO_UTF8(*Path), 0, Pixels, Width * 4, nullptr);
	png_image_free(&Image);
	return Written != 0;
}
