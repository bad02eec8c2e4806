// The streams the server asked this node to render, in the order they were discovered. The module
// owns the pool from the end of engine initialisation until it shuts down; streams are never removed
// while it lives. Game thread only.

#pragma once

#include "CoreMinimal.h"

class FFrameStream;

class FPivoraStreamPool
{
public:
	// The first stream whose name equals Name ignoring case; empty when there is none.
	TSharedPtr<FFrameStream> GetStream(const FString& Name) const;

	// Makes a stream and sets it up; kept only when its setup succeeded.
	bool AddStream(const FString& Name, const FIntPoint& Resolution, const FString& Channel, const float Clipping[4],
	               uint64 Handle, int32 Format);

	// Asks the library for its streams and adds those the pool does not know yet. False when the
	// library gave no list, or one that does not fit in the buffer it filled.
	bool DiscoverStreams();

	const TArray<TSharedPtr<FFrameStream>>& GetStreams() const { return Streams; }

	// Whether the stream list the library wrote into Buffer (at least a list record) and every array and
	// text it names lie inside the buffer; logs what does not as an Error.
	static bool IsStreamListSound(const TArray<uint8>& Buffer);

private:
	TArray<TSharedPtr<FFrameStream>> Streams;
};
