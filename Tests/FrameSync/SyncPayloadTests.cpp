// The cluster payload of the frame data: its text form, the round trip of record and flag, and the
// payloads a follower refuses without applying anything.

#include "SyncFrameData.h"

#include "FrameSyncSupport.h"

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/LogCapture.h"

#include "Stats/Stats.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace PivoraTest;

namespace
{
	// A record in which every byte differs and 0x00 and 0xff both occur, so that a byte lost,
	// shifted or clipped at either end of the range shows.
	PvFrameInfo PatternedFrame()
	{
		// The bytes fall by 6 from 255 at index 0 to 21 at index 39, so none wraps or repeats and
		// none is 0 by itself. Byte 5 would be 225 and is overwritten to bring in the 0x00.
		PvFrameInfo Frame;
		uint8_t* Bytes = reinterpret_cast<uint8_t*>(&Frame);
		for (size_t Index = 0; Index < sizeof(Frame); ++Index)
		{
			Bytes[Index] = static_cast<uint8_t>(0xff - Index * 6);
		}
		Bytes[5] = 0x00;
		return Frame;
	}

	// Compares raw memory rather than fields, so a difference in any single byte of the record
	// counts.
	bool SameBytes(const PvFrameInfo& A, const PvFrameInfo& B)
	{
		return std::memcmp(&A, &B, sizeof(PvFrameInfo)) == 0;
	}
} // namespace

TEST(SyncPayload, RoundTripKeepsTheRecordAndTheFlag)
{
	for (const bool bReceiving : {true, false})
	{
		SCOPED_TRACE(bReceiving ? "receiving" : "not receiving");
		FPivoraSyncFrameData Controller;
		Controller.bReceiving = bReceiving;
		Controller.FrameInfo = PatternedFrame();

		const FString Text = Controller.SerializeToString();
		// Three four-byte values (major version, minor version, flag) and the 40 bytes of the
		// record make 52 characters, one for each byte.
		ASSERT_EQ(Text.Len(), 52);
		// Each character is its byte plus one: 0x00 travels as 1 and 0xff as 256. No character is
		// 0, which would end the text early.
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			EXPECT_GE(static_cast<uint32>(Text[Index]), 1u) << Index;
			EXPECT_LE(static_cast<uint32>(Text[Index]), 256u) << Index;
		}
		// Version 1.23 and the flag lead, each as four little-endian bytes.
		EXPECT_EQ(Text[0], 2);
		// Minor version 23 plus one; its three upper bytes follow at 5 to 7.
		EXPECT_EQ(Text[4], 24);
		EXPECT_EQ(Text[8], bReceiving ? 2 : 1);

		FPivoraSyncFrameData Follower;
		// Starts from the opposite flag, so the check below cannot pass on a value that was simply
		// left alone.
		Follower.bReceiving = !bReceiving;
		ASSERT_TRUE(Follower.DeserializeFromString(Text));
		EXPECT_EQ(Follower.bReceiving, bReceiving);
		EXPECT_TRUE(SameBytes(Follower.FrameInfo, Controller.FrameInfo));
	}
}

TEST(SyncPayload, EveryCharacterFromOneTo256Decodes)
{
	// Characters 1..256 stand for the bytes 0..255; the record's 40 bytes take 40 of them in turn
	// and the rest in the next payload.
	for (uint32 First = 1; First <= 256; First += 40)
	{
		FPivoraSyncFrameData Source;
		// A serialised default object supplies a valid version and flag, the first 12 characters;
		// only the record behind them is replaced.
		FString Text = Source.SerializeToString();
		for (int32 Index = 0; Index < 40; ++Index)
		{
			Text[12 + Index] = static_cast<TCHAR>(1 + (First - 1 + Index) % 256);
		}
		FPivoraSyncFrameData Follower;
		ASSERT_TRUE(Follower.DeserializeFromString(Text));
		const uint8_t* Bytes = reinterpret_cast<const uint8_t*>(&Follower.FrameInfo);
		for (int32 Index = 0; Index < 40; ++Index)
		{
			EXPECT_EQ(Bytes[Index], (First - 1 + Index) % 256) << "first " << First << " byte " << Index;
		}
	}
}

TEST(SyncPayload, RefusedPayloadsLeaveTheFollowerAsItWas)
{
	FPivoraSyncFrameData Controller;
	Controller.bReceiving = true;
	Controller.FrameInfo = PatternedFrame();
	const FString Good = Controller.SerializeToString();

	struct FCase
	{
		const char* Name;
		FString Text;
		std::string Line;
	};
	FString OlderMinor = Good;
	// Characters are one above their byte, so 23 here means minor version 22, and the 3 below
	// means major version 2.
	OlderMinor[4] = 23;
	FString OtherMajor = Good;
	OtherMajor[0] = 3;
	FString Cut = Good;
	// A zero character ends the text where it stands, so the error is expected to count 30
	// characters although more follow.
	Cut[30] = 0;
	// Each case spoils one thing in an otherwise good payload. The character added for 53 is
	// itself valid, standing for byte 0, so only the length is wrong there.
	const FCase Cases[] = {
	    {"version 1.22", OlderMinor,
	     "nDisplay master is running unsupported Pivora library, expected version 1.23, got version 1.22"},
	    {"version 2.23", OtherMajor,
	     "nDisplay master is running unsupported Pivora library, expected version 1.23, got version 2.23"},
	    {"51 characters", Good.Left(51), "nDisplay master sent a Pivora frame payload of 51 bytes, expected 52 bytes"},
	    {"53 characters", Good + TEXT("\x01"),
	     "nDisplay master sent a Pivora frame payload of 53 bytes, expected 52 bytes"},
	    {"character 0 at 30", Cut, "nDisplay master sent a Pivora frame payload of 30 bytes, expected 52 bytes"},
	    {"empty", FString(), "nDisplay master sent a Pivora frame payload of 0 bytes, expected 52 bytes"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FPivoraSyncFrameData Follower;
		// The good payload carries a set flag and the patterned record. Starting from a cleared
		// flag and a different record makes a partly applied payload show.
		Follower.bReceiving = false;
		Follower.FrameInfo = MakeFrame(7.0);
		const PvFrameInfo Before = Follower.FrameInfo;

		FLogCapture Log;
		FRecordMark Mark;
		EXPECT_FALSE(Follower.DeserializeFromString(Case.Text));
		EXPECT_EQ(Log.Texts("LogPivora", ELogVerbosity::Error), std::vector<std::string>{Case.Line}) << Log.Dump();
		EXPECT_FALSE(Follower.bReceiving);
		EXPECT_TRUE(SameBytes(Follower.FrameInfo, Before));
		const std::vector<std::string> Calls = Mark.Since();
		// A refused payload must not reach the library either, neither to make it a follower nor
		// to begin a frame.
		EXPECT_EQ(CountCalls(Calls, "pv_setFollower"), 0u);
		EXPECT_EQ(CountCalls(Calls, "pv_beginFollowerFrame"), 0u);
	}
}

TEST(SyncPayload, NotReceivingOnlyTellsTheLibraryItFollows)
{
	FPivoraSyncFrameData Controller;
	Controller.bReceiving = false;
	Controller.FrameInfo = MakeFrame(3.5);

	FPivoraSyncFrameData Follower;
	FCycleStatRecord Before;
	// This lookup may find nothing if no payload has been read in this process yet, so its result
	// is not checked; the one after the call must succeed.
	FCycleStatRegistry::Find(TEXT("STAT_ReceiveFrame"), Before);
	FRecordMark Mark;
	ASSERT_TRUE(Follower.DeserializeFromString(Controller.SerializeToString()));
	FCycleStatRecord After;
	ASSERT_TRUE(FCycleStatRegistry::Find(TEXT("STAT_ReceiveFrame"), After));
	EXPECT_EQ(After.CallCount, Before.CallCount + 1);
	EXPECT_EQ(ToUtf8(After.Description), "Receive Frame (Follower)");
	const std::vector<std::string> Calls = Mark.Since();
	// Exactly one call, with 1, is expected: the follower role is announced even though there is
	// no frame to begin.
	EXPECT_EQ(RecordedCalls(Calls, "pv_setFollower"), std::vector<std::string>{"pv_setFollower 1"});
	EXPECT_EQ(CountCalls(Calls, "pv_beginFollowerFrame"), 0u);
	EXPECT_EQ(CountCalls(Calls, "pv_getFrameParameters"), 0u);
}

TEST(SyncPayload, SyncObjectIdentity)
{
	FPivoraSyncFrameData Sync;
	EXPECT_EQ(ToUtf8(Sync.GetSyncId()), "FPivoraSyncFrameData");
	EXPECT_TRUE(Sync.IsActive());
	// Clearing has no lasting effect: the object still reports itself dirty straight afterwards.
	Sync.ClearDirty();
	EXPECT_TRUE(Sync.IsDirty());
}
