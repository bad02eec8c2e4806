/*
 * Turns messages into bytes and back without relying on the machine's byte order. A writer
 * collects a kind and fields and gets its length in Finish; a reader walks over a received body
 * through Take, which checks the bounds and remembers a failure. MakeFrame and ReadFrame have to
 * keep the same field order, since the bytes carry no field names.
 */
#include "Cluster/DisplayClusterMessage.h"

namespace DisplayClusterMessage
{
	FWriter::FWriter(EKind Kind)
	{
		// Room for the length, which Finish fills in once the size is known.
		U32(0);
		Bytes.Add(uint8(Kind));
	}

	FWriter& FWriter::U32(uint32 Value)
	{
		// Lowest byte first: 0x01020304 becomes 04 03 02 01.
		for (int32 Shift = 0; Shift < 32; Shift += 8)
		{
			Bytes.Add(uint8(Value >> Shift));
		}
		return *this;
	}

	FWriter& FWriter::U64(uint64 Value)
	{
		U32(uint32(Value));
		return U32(uint32(Value >> 32));
	}

	FWriter& FWriter::Text(const FString& Value)
	{
		U32(uint32(Value.Len()));
		for (const TCHAR Char : Value)
		{
			Bytes.Add(uint8(Char));
			Bytes.Add(uint8(uint16(Char) >> 8));
		}
		return *this;
	}

	const TArray<uint8>& FWriter::Finish()
	{
		// The prefix does not count itself: a bare Welcome has 5 bytes and the length 1.
		const uint32 Length = uint32(Bytes.Num() - 4);
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Bytes[Index] = uint8(Length >> (8 * Index));
		}
		return Bytes;
	}

	bool FReader::Take(int32 Count, const uint8*& Out)
	{
		// Compares with the bytes left instead of adding to Offset, as a large Count could
		// overflow the sum.
		if (!bGood || Count < 0 || Message.Num() - Offset < Count)
		{
			bGood = false;
			return false;
		}
		Out = Message.GetData() + Offset;
		Offset += Count;
		return true;
	}

	bool FReader::Kind(EKind& Out)
	{
		const uint8* Byte = nullptr;
		if (!Take(1, Byte))
		{
			return false;
		}
		Out = EKind(*Byte);
		return true;
	}

	bool FReader::U32(uint32& Out)
	{
		const uint8* Bytes = nullptr;
		if (!Take(4, Bytes))
		{
			return false;
		}
		Out = uint32(Bytes[0]) | uint32(Bytes[1]) << 8 | uint32(Bytes[2]) << 16 | uint32(Bytes[3]) << 24;
		return true;
	}

	bool FReader::U64(uint64& Out)
	{
		uint32 Low = 0;
		uint32 High = 0;
		if (!U32(Low) || !U32(High))
		{
			return false;
		}
		Out = uint64(Low) | uint64(High) << 32;
		return true;
	}

	bool FReader::Text(FString& Out)
	{
		uint32 Count = 0;
		const uint8* Bytes = nullptr;
		// The count is limited before it is doubled: 0x80000001 * 2 would wrap to 2 and could pass
		// Take.
		if (!U32(Count) || Count > MaxMessageSize / 2 || !Take(int32(Count * 2), Bytes))
		{
			bGood = false;
			return false;
		}
		TArray<TCHAR> Chars;
		Chars.Reserve(int32(Count) + 1);
		for (uint32 Index = 0; Index < Count; ++Index)
		{
			Chars.Add(TCHAR(uint16(Bytes[2 * Index]) | uint16(Bytes[2 * Index + 1]) << 8));
		}
		// The terminator is not part of the message, but FString needs it in the array.
		Chars.Add(TCHAR(0));
		Out = FString(Chars);
		return true;
	}

	TArray<uint8> MakeFrame(const FFrame& Frame)
	{
		FWriter Writer(EKind::Frame);
		const FTimecode& Timecode = Frame.Timecode;
		Writer.U64(Frame.FrameNumber)
		    .U32(uint32(Timecode.Hours))
		    .U32(uint32(Timecode.Minutes))
		    .U32(uint32(Timecode.Seconds))
		    .U32(uint32(Timecode.Frames))
		    .U32(Timecode.bDropFrameFormat ? 1u : 0u)
		    .U32(uint32(Frame.TimecodeRate.Numerator))
		    .U32(uint32(Frame.TimecodeRate.Denominator))
		    .U32(uint32(Frame.Objects.Num()));
		for (const FObjectData& Object : Frame.Objects)
		{
			Writer.Text(Object.Key).Text(Object.Value);
		}
		return Writer.Finish();
	}

	bool ReadFrame(FReader& Reader, FFrame& OutFrame)
	{
		uint32 Fields[7] = {};
		uint32 Count = 0;
		if (!Reader.U64(OutFrame.FrameNumber))
		{
			return false;
		}
		for (uint32& Field : Fields)
		{
			if (!Reader.U32(Field))
			{
				return false;
			}
		}
		if (Fields[4] > 1 || !Reader.U32(Count))
		{
			return false;
		}
		OutFrame.Timecode =
		    FTimecode(int32(Fields[0]), int32(Fields[1]), int32(Fields[2]), int32(Fields[3]), Fields[4] == 1);
		OutFrame.TimecodeRate = FFrameRate(Fields[5], Fields[6]);
		OutFrame.Objects.Reset();
		// Count is not used to reserve memory: one that is too large just fails at the first
		// missing text.
		for (uint32 Index = 0; Index < Count; ++Index)
		{
			FString Id;
			FString Data;
			if (!Reader.Text(Id) || !Reader.Text(Data))
			{
				return false;
			}
			OutFrame.Objects.Add(FObjectData(MoveTemp(Id), MoveTemp(Data)));
		}
		// Bytes left over make the frame malformed too.
		return Reader.IsAtEnd();
	}
} // namespace DisplayClusterMessage
