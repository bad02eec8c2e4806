// Memory archives: what a writer saves a reader gives back, integers and bools in the engine's
// little-endian four-byte form, and a read past the end that fails instead of reading outside.

#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

TEST(MemoryArchive, WriterAndReaderAgreeOnTheEnginesByteForm)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes, true);
	EXPECT_TRUE(Writer.IsSaving());
	EXPECT_TRUE(Writer.IsPersistent());
	uint32 Word = 0x01020304u;
	bool bTrue = true;
	bool bFalse = false;
	uint8 Raw[3] = {0xff, 0x00, 0x7f};
	Writer << Word << bTrue << bFalse;
	Writer.Serialize(Raw, sizeof(Raw));

	const uint8 Expected[] = {4, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0xff, 0x00, 0x7f};
	ASSERT_EQ(Bytes.Num(), int32(sizeof(Expected)));
	for (int32 Index = 0; Index < Bytes.Num(); ++Index)
	{
		EXPECT_EQ(Bytes[Index], Expected[Index]) << Index;
	}

	FMemoryReader Reader(Bytes);
	EXPECT_TRUE(Reader.IsLoading());
	EXPECT_FALSE(Reader.IsPersistent());
	uint32 ReadWord = 0;
	bool bReadTrue = false;
	bool bReadFalse = true;
	uint8 ReadRaw[3] = {};
	Reader << ReadWord << bReadTrue << bReadFalse;
	Reader.Serialize(ReadRaw, sizeof(ReadRaw));
	EXPECT_EQ(ReadWord, Word);
	EXPECT_TRUE(bReadTrue);
	EXPECT_FALSE(bReadFalse);
	EXPECT_EQ(ReadRaw[0], 0xff);
	EXPECT_EQ(ReadRaw[2], 0x7f);
	EXPECT_FALSE(Reader.IsError());
}

TEST(MemoryArchive, ReadingPastTheEndFailsWithZeros)
{
	TArray<uint8> Bytes;
	Bytes.Add(9);
	Bytes.Add(8);
	FMemoryReader Reader(Bytes);
	uint32 Word = 0xffffffffu;
	Reader << Word;
	EXPECT_TRUE(Reader.IsError());
	EXPECT_EQ(Word, 0u);
	// Once failed, the archive yields nothing more, even what would have fitted.
	uint8 Byte = 1;
	Reader.Serialize(&Byte, 1);
	EXPECT_EQ(Byte, 0);
}
