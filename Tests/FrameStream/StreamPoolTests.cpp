// Stream discovery through the steered pv_getStreams: the size query and its attempts, names
// compared without regard to case, and lists the library filled wrongly.

#include "FrameStream.h"
#include "Pivora.h"
#include "PivoraStreamPool.h"
#include "StreamTestFixture.h"

#include <cstring>

namespace PivoraTest
{
	namespace
	{
		// One stream the fake library offers. Rows in the tests are brace lists in this order:
		// name, channel, handle, width, height, format.
		struct FServedStream
		{
			std::string Name;
			std::string Channel;
			uint64_t Handle;
			uint32_t Width;
			uint32_t Height;
			int32_t Format;
		};

		enum class EListFault
		{
			None,
			// Every call answers 9 with a larger size.
			AlwaysTooSmall,
			// The header counts more descriptions than the buffer holds.
			CountBeyondBuffer,
			// A name points outside the buffer.
			NameOutsideBuffer
		};

		// ServeStreams is a free function with no test object to reach, so what it serves and
		// counts lives at file scope. SetUp must reset all three, or one test's list or fault
		// would leak into the next.
		std::vector<FServedStream> Served;
		EListFault Fault = EListFault::None;
		int32 Queries = 0;
		// Has static storage, so a name pointing here is readable memory at all times and yet lies
		// in no buffer a caller passes in.
		const char OutsideName[] = "Outside";

		// Lays the list out as the library does: header, descriptions, then their texts.
		PvError ServeStreams(PvStreamList* Buffer, uint32_t* Size)
		{
			// Counted before any return, so size queries and failed attempts are included.
			++Queries;
			// The bytes a full answer takes. One stream "Main" on channel "Cam" needs the header,
			// one description and 4 + 3 + 2 = 9 bytes of text, the 2 being the terminators. An
			// empty list needs 0, so even a query with size 0 succeeds at once.
			uint32_t Needed =
			    Served.empty() ? 0 : uint32_t(sizeof(PvStreamList) + Served.size() * sizeof(PvStreamInfo));
			for (const FServedStream& Stream : Served)
			{
				Needed += uint32_t(Stream.Name.size() + Stream.Channel.size() + 2);
			}
			// The growth is added to the size the caller just passed, so a caller that enlarges
			// its buffer as told is refused again on the next call.
			if (Fault == EListFault::AlwaysTooSmall)
			{
				*Size += 64;
				return PvError::BufferTooSmall;
			}
			// Also answers the size query: a caller starting from 0 learns the size here, and
			// Buffer is not touched.
			if (*Size < Needed)
			{
				*Size = Needed;
				return PvError::BufferTooSmall;
			}
			*Size = Needed;
			// Must come before the writes below: an empty list needs no bytes, so the caller may
			// have no buffer to write a header into.
			if (Served.empty())
			{
				return PvError::Success;
			}
			uint8* const Bytes = reinterpret_cast<uint8*>(Buffer);
			PvStreamInfo* const Infos = reinterpret_cast<PvStreamInfo*>(Bytes + sizeof(PvStreamList));
			char* Text = reinterpret_cast<char*>(Infos + Served.size());
			// With two streams the faulty header claims 102, while the buffer was sized for two
			// and only two descriptions are written.
			Buffer->nStreams = uint32_t(Served.size()) + (Fault == EListFault::CountBeyondBuffer ? 100 : 0);
			Buffer->streams = Infos;
			for (size_t Index = 0; Index < Served.size(); ++Index)
			{
				const FServedStream& Stream = Served[Index];
				PvStreamInfo& Info = Infos[Index];
				Info = {};
				Info.handle = Stream.Handle;
				Info.width = Stream.Width;
				Info.height = Stream.Height;
				Info.format = Stream.Format;
				Info.clipRight = 1.0f;
				Info.clipBottom = 1.0f;
				// The extra byte copies the terminator. Text then moves past it, so the strings
				// sit back to back and end exactly at Needed.
				std::memcpy(Text, Stream.Name.c_str(), Stream.Name.size() + 1);
				Info.name = Text;
				Text += Stream.Name.size() + 1;
				std::memcpy(Text, Stream.Channel.c_str(), Stream.Channel.size() + 1);
				Info.channel = Text;
				Text += Stream.Channel.size() + 1;
			}
			if (Fault == EListFault::NameOutsideBuffer)
			{
				// Only the last description is spoiled, so those before it are still valid when
				// the list is read. The index cannot wrap, as an empty list has already returned.
				Infos[Served.size() - 1].name = OutsideName;
			}
			return PvError::Success;
		}

		class FStreamPoolTest : public FStreamTest
		{
		protected:
			// The base class goes first because Steer needs the Installation it creates. The
			// shared state is reset before the handlers are installed.
			void SetUp() override
			{
				FStreamTest::SetUp();
				Served.clear();
				Fault = EListFault::None;
				Queries = 0;
				FPivoraSteerHandlers Handlers;
				Handlers.GetStreams = &ServeStreams;
				Steer(Handlers);
			}

			// Keeps the pool's own order, so the comparisons below also check that streams stay in
			// order of discovery.
			static std::vector<std::string> PoolNames(const FPivoraStreamPool& Pool)
			{
				std::vector<std::string> Names;
				for (const TSharedPtr<FFrameStream>& Stream : Pool.GetStreams())
				{
					Names.push_back(ToUtf8(Stream->Name));
				}
				return Names;
			}

			FPivoraStreamPool Pool;
		};
	} // namespace

	TEST_F(FStreamPoolTest, NoStreamsIsASuccessfulDiscoveryOfNothing)
	{
		EXPECT_TRUE(Pool.DiscoverStreams());
		EXPECT_TRUE(Pool.GetStreams().IsEmpty());
		EXPECT_TRUE(Log.Lines("LogPivora").empty()) << Log.Dump();
	}

	TEST_F(FStreamPoolTest, NamesDifferingInCaseMakeOneStreamFoundByEitherName)
	{
		// "Main" and "MAIN" collide, and the first one wins: the lookup below must give handle 1
		// on channel "Cam", not handle 2 on "Other", and only the 8x4 size is logged.
		Served = {{"Main", "Cam", 1, 8, 4, 1}, {"MAIN", "Other", 2, 16, 8, 1}, {"Side", "Cam", 3, 8, 8, 3}};
		ASSERT_TRUE(Pool.DiscoverStreams());
		EXPECT_EQ(PoolNames(Pool), (std::vector<std::string>{"Main", "Side"}));
		EXPECT_EQ(PivoraLines(ELogVerbosity::Log),
		          (std::vector<std::string>{"Discovered new stream Main at 8x4", "Created stream 'Main'",
		                                    "Discovered new stream Side at 8x8", "Created stream 'Side'"}));
		const TSharedPtr<FFrameStream> Found = Pool.GetStream(TEXT("mAiN"));
		ASSERT_TRUE(Found.IsValid());
		EXPECT_EQ(Found->Handle, 1u);
		EXPECT_EQ(Found->Channel, TEXT("Cam"));
		EXPECT_FALSE(Pool.GetStream(TEXT("Missing")).IsValid());

		// A later discovery adds only what is new; known streams stay as they are.
		Served.push_back({"Late", "Cam", 4, 8, 4, 2});
		Log.Clear();
		ASSERT_TRUE(Pool.DiscoverStreams());
		EXPECT_EQ(PoolNames(Pool), (std::vector<std::string>{"Main", "Side", "Late"}));
		EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Log, "Discovered new stream Late at 8x4"), 1u);
	}

	TEST_F(FStreamPoolTest, AStreamWhoseSetupFailsIsLeftOutAndTheRestAdded)
	{
		// Apart from its name, "Broken" differs from "Good" only in its handle of 0. The failure
		// costs one error line, and the discovery as a whole still succeeds.
		Served = {{"Broken", "Cam", 0, 8, 4, 1}, {"Good", "Cam", 2, 8, 4, 1}};
		ASSERT_TRUE(Pool.DiscoverStreams());
		EXPECT_EQ(PoolNames(Pool), (std::vector<std::string>{"Good"}));
		EXPECT_EQ(PivoraLines(ELogVerbosity::Error), (std::vector<std::string>{"Unable to create stream"}));
	}

	TEST_F(FStreamPoolTest, ABufferTooSmallThreeTimesFailsSilently)
	{
		Served = {{"Main", "Cam", 1, 8, 4, 1}};
		Fault = EListFault::AlwaysTooSmall;
		EXPECT_FALSE(Pool.DiscoverStreams());
		EXPECT_EQ(Queries, 4); // the size query and three attempts
		EXPECT_TRUE(Pool.GetStreams().IsEmpty());
		EXPECT_TRUE(Log.Lines("LogPivora").empty()) << Log.Dump();
	}

	TEST_F(FStreamPoolTest, AListThatDoesNotFitItsBufferIsAFailedDiscovery)
	{
		// Both faults run against the same pool, so anything the first bad list left behind would
		// show in the second pass.
		for (const EListFault ListFault : {EListFault::CountBeyondBuffer, EListFault::NameOutsideBuffer})
		{
			SCOPED_TRACE(int32(ListFault));
			Served = {{"Main", "Cam", 1, 8, 4, 1}, {"Side", "Cam", 2, 8, 4, 1}};
			Fault = ListFault;
			Log.Clear();
			EXPECT_FALSE(Pool.DiscoverStreams());
			EXPECT_TRUE(Pool.GetStreams().IsEmpty());
			EXPECT_EQ(PivoraLines(ELogVerbosity::Error).size(), 1u) << Log.Dump();
		}
	}

	TEST_F(FStreamPoolTest, TheModuleDiscoversNothingBeforeItHasAPool)
	{
		Served = {{"Main", "Cam", 1, 8, 4, 1}};
		// A module built here rather than the engine's own, so it has no pool yet. The query count
		// of 0 shows that it gives up before asking the library.
		FPivoraModule Module;
		EXPECT_FALSE(Module.DiscoverStreams());
		EXPECT_EQ(Queries, 0);
	}
} // namespace PivoraTest
