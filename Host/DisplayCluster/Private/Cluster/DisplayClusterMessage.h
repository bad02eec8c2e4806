// The messages cluster nodes exchange over TCP, and their byte layout. Every message is a 32-bit little-endian length
// (of what follows, at most MaxMessageSize) followed by a kind byte and the kind's body. Integers are little-endian;
// a text is a 32-bit count of UTF-16 code units followed by the code units. Bodies:
//
//   Hello   follower -> controller  u32 protocol version, text node id
//   Welcome controller -> follower  (empty)
//   Refuse  controller -> follower  text reason
//   Frame   controller -> follower  u64 frame number, the engine timecode (u32 hours, minutes, seconds, frames as
//                                   signed values, u32 drop-frame 0 or 1, u32 rate numerator, u32 rate denominator),
//                                   u32 object count, then per object text sync id, text data
//   Done    follower -> controller  u64 frame number
//   Quit    controller -> follower  u64 number of frames the run had
//   Abort   controller -> follower  text reason
#pragma once

#include "CoreMinimal.h"
#include "Misc/FrameRate.h"
#include "Misc/Timecode.h"

namespace DisplayClusterMessage
{
	/** The version of this message set; a Hello of another version is refused. */
	constexpr uint32 ProtocolVersion = 2;
	/** The largest length a message may declare; a longer one is a broken peer. */
	constexpr uint32 MaxMessageSize = 16u * 1024u * 1024u;

	enum class EKind : uint8
	{
		Hello = 1,
		Welcome,
		Refuse,
		Frame,
		Done,
		Quit,
		Abort
	};

	/** One sync object's state: its sync id and its text. */
	using FObjectData = TPair<FString, FString>;

	/** What a Frame carries: the controller's frame, its engine timecode and rate, and its sync objects. */
	struct FFrame
	{
		uint64 FrameNumber = 0;
		FTimecode Timecode;
		FFrameRate TimecodeRate;
		TArray<FObjectData> Objects;
	};

	/** Builds one message: the kind at construction, then the body's fields in order. */
	class FWriter
	{
	public:
		explicit FWriter(EKind Kind);

		FWriter& U32(uint32 Value);
		FWriter& U64(uint64 Value);
		FWriter& Text(const FString& Value);

		/** The message with its length prefix. */
		const TArray<uint8>& Finish();

	private:
		TArray<uint8> Bytes;
	};

	/** Reads the body of one message (without its length prefix); any read past the end fails and leaves the reader
	 * failed. */
	class FReader
	{
	public:
		explicit FReader(const TArray<uint8>& InMessage) : Message(InMessage) {}

		bool Kind(EKind& Out);
		bool U32(uint32& Out);
		bool U64(uint64& Out);
		bool Text(FString& Out);
		/** True when every byte was read and no read failed. */
		bool IsAtEnd() const { return bGood && Offset == Message.Num(); }

	private:
		bool Take(int32 Count, const uint8*& Out);

		const TArray<uint8>& Message;
		int32 Offset = 0;
		bool bGood = true;
	};

	/** A Frame message. */
	TArray<uint8> MakeFrame(const FFrame& Frame);
	/** Reads a Frame body after its kind; false when it is malformed. */
	bool ReadFrame(FReader& Reader, FFrame& OutFrame);
} // namespace DisplayClusterMessage
