// Finding, adding and discovering streams.

#include "PivoraStreamPool.h"

#include "FrameStream.h"
#include "PVUCHelpers.h"
#include "PivoraBufferBounds.h"
#include "PivoraLink.h"
#include "PivoraLog.h"

namespace
{
	constexpr int32 MaxStreamListAttempts = 3;
} // namespace

TSharedPtr<FFrameStream> FPivoraStreamPool::GetStream(const FString& Name) const
{
	for (const TSharedPtr<FFrameStream>& Stream : Streams)
	{
		// AddStream stores only streams it has just made, so a null entry would mean a broken
		// pool.
		check(Stream.IsValid());
		if (Stream->Name.Equals(Name, ESearchCase::IgnoreCase))
		{
			return Stream;
		}
	}
	return nullptr;
}

bool FPivoraStreamPool::AddStream(const FString& Name, const FIntPoint& Resolution, const FString& Channel,
                                  const float Clipping[4], uint64 Handle, int32 Format)
{
	const TSharedPtr<FFrameStream> Stream = MakeShared<FFrameStream>();
	if (!Stream->Setup(Name, Resolution, Channel, Clipping, Handle, Format))
	{
		return false;
	}
	Streams.Add(Stream);
	return true;
}

bool FPivoraStreamPool::DiscoverStreams()
{
	PivoraLink& Link = PivoraLink::instance();
	uint32 Size = 0;
	// A null list asks only for the size in bytes, which sizes the first buffer.
	Link.getStreams(nullptr, &Size);

	TArray<uint8> Buffer;
	// The list can grow between two calls, so BufferTooSmall leads to another try with the Size
	// the last call left. A third failure, or another error, gives up.
	for (int32 Attempt = 1;; ++Attempt)
	{
		Buffer.SetNumZeroed(int32(Size));
		const PvError Result = Link.getStreams(reinterpret_cast<PvStreamList*>(Buffer.GetData()), &Size);
		if (Result == PvError::Success)
		{
			break;
		}
		if (Result != PvError::BufferTooSmall || Attempt == MaxStreamListAttempts)
		{
			return false;
		}
	}

	// The library may answer a size larger than the buffer it was given; only the buffer is read.
	const uint32 Filled = FMath::Min(Size, uint32(Buffer.Num()));
	// Too few bytes for even a list record count as an empty list, not as a failure.
	if (Filled < sizeof(PvStreamList))
	{
		return true;
	}
	// Trimmed before the check, as IsStreamListSound takes the buffer's length as its limit: with
	// a buffer of 400 bytes and an answer of 300, the last 100 are out of bounds.
	Buffer.SetNum(int32(Filled));
	if (!IsStreamListSound(Buffer))
	{
		return false;
	}

	const PvStreamList& List = *reinterpret_cast<const PvStreamList*>(Buffer.GetData());
	for (uint32 Index = 0; Index < List.nStreams; ++Index)
	{
		const PvStreamInfo& Info = List.streams[Index];
		const FString Name = PVUCHelpers::FromLibraryText(Info.name);
		const FString Channel = PVUCHelpers::FromLibraryText(Info.channel);
		// Streams added earlier in this loop are found too, so once Main is in the pool, a later
		// main in the same list is skipped.
		if (GetStream(Name).IsValid())
		{
			continue;
		}
		UE_LOG(LogPivora, Log, TEXT("Discovered new stream %s at %dx%d"), *Name, int32(Info.width), int32(Info.height));
		const float Clipping[4] = {Info.clipLeft, Info.clipRight, Info.clipTop, Info.clipBottom};
		// A failed setup leaves the stream out of the pool without ending the loop, so the next
		// discovery tries it again.
		AddStream(Name, FIntPoint(int32(Info.width), int32(Info.height)), Channel, Clipping, Info.handle, Info.format);
	}
	return true;
}

bool FPivoraStreamPool::IsStreamListSound(const TArray<uint8>& Buffer)
{
	check(uint32(Buffer.Num()) >= sizeof(PvStreamList));
	const uint32 Filled = uint32(Buffer.Num());
	const FPivoraBufferBounds Bounds(Buffer);
	const PvStreamList& List = *reinterpret_cast<const PvStreamList*>(Buffer.GetData());
	// The array must be checked before an element is read; the loop below relies on it.
	if (!Bounds.HoldsArray(List.streams, List.nStreams, sizeof(PvStreamInfo), alignof(PvStreamInfo)))
	{
		UE_LOG(LogPivora, Error, TEXT("The stream list of %u streams does not fit in its %u bytes"), List.nStreams,
		       Filled);
		return false;
	}
	for (uint32 Index = 0; Index < List.nStreams; ++Index)
	{
		const PvStreamInfo& Info = List.streams[Index];
		if (!Bounds.HoldsText(Info.name) || !Bounds.HoldsText(Info.channel))
		{
			UE_LOG(LogPivora, Error, TEXT("Stream %u of the stream list has a text outside its %u bytes"), Index,
			       Filled);
			return false;
		}
	}
	return true;
}
