// Loading the schema from the library: the size protocol and its retries, the fallback to the
// one-scene default schema, and schema buffers whose counts or pointers leave the buffer they came in.

#include "PivoraSceneSelector.h"

#include "LibraryDoubleSteering.h"
#include "SchemaImage.h"
#include "TestWorld.h"

#include "TestSupport/LogCapture.h"

#include "Misc/Paths.h"
#include "PivoraLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace PivoraTest;

namespace
{
	// What the steered library answers, and what it was asked.
	struct FLibraryScript
	{
		// Has to be set before a load that is meant to succeed, as the handler dereferences it. It
		// points into the fixture's record and does not own it.
		const PvSchema* Served = nullptr;
		PvError LoadResult = PvError::Success;
		// How many more calls that bring a buffer are told it is too small, whatever its real
		// size.
		int ForcedTooSmall = 0;
		bool bTinyBuffer = false;
		// Run on the finished buffer just before it is handed over, so a test can damage a schema
		// that was valid until then.
		std::function<void(uint8_t* Buffer, uint32_t Size)> Corrupt;
		PvError SetResult = PvError::Success;

		int LoadCalls = 0;
		int SetCalls = 0;
		std::string LoadPath;
		uint32_t SetScenes = 0;
		std::string SetSceneName;
		uint32_t SetSceneParameters = 0;
	};

	// Global because the handlers are plain function pointers and have no other way to reach a
	// test's state. SetUp resets it, and so do the tests that loop over cases.
	FLibraryScript Script;

	// Plays the library's size protocol. A call without a buffer, or with one that is too small,
	// gets the needed size and BufferTooSmall; a call with enough room gets the schema laid out in
	// its buffer. A scripted error comes first and leaves Size untouched.
	PvError LoadSchemaHandler(const char* ProjectPath, PvSchema* Buffer, uint32_t* Size)
	{
		++Script.LoadCalls;
		Script.LoadPath = ProjectPath;
		if (Script.LoadResult != PvError::Success)
		{
			return Script.LoadResult;
		}
		const uint32_t Needed = Script.bTinyBuffer ? 10 : MeasureSchema(*Script.Served);
		if (!Buffer || *Size < Needed || Script.ForcedTooSmall > 0)
		{
			// The size query brings no buffer and must not use up a forced refusal, so that the
			// count means loads alone.
			if (Buffer)
			{
				--Script.ForcedTooSmall;
			}
			*Size = Needed;
			return PvError::BufferTooSmall;
		}
		uint8_t* Bytes = reinterpret_cast<uint8_t*>(Buffer);
		if (Script.bTinyBuffer)
		{
			// Fills just the 10 bytes that were promised; the caller is told of success although
			// no schema was written.
			std::memset(Bytes, 0x41, Needed);
		}
		else
		{
			LaySchema(*Script.Served, Bytes);
			if (Script.Corrupt)
			{
				Script.Corrupt(Bytes, *Size);
			}
		}
		return PvError::Success;
	}

	// Copies what the tests need into the script, name included, so nothing depends on how long
	// the caller's schema lives. A schema without scenes is recorded as an empty name and no
	// parameters.
	PvError SetSchemaHandler(const PvSchema* Schema)
	{
		++Script.SetCalls;
		Script.SetScenes = Schema->scenes.nScenes;
		Script.SetSceneName =
		    Schema->scenes.nScenes && Schema->scenes.scenes[0].name ? Schema->scenes.scenes[0].name : "";
		Script.SetSceneParameters = Schema->scenes.nScenes ? Schema->scenes.scenes[0].nParameters : 0;
		return Script.SetResult;
	}

	// Answers what the test says and counts the schemas it was handed.
	class FProbeSelector : public FPivoraSceneSelector
	{
	public:
		virtual void ApplyScene(UWorld* World, uint32 SceneId) override {}
		virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) override
		{
			++Calls;
			Scenes = Schema.scenes.nScenes;
			return bCompatible;
		}

		bool bCompatible = true;
		int Calls = 0;
		uint32 Scenes = 0;
	};

	// Steers the library for the length of one test. Members are destroyed in reverse order, so
	// Selector and the record it was served from go before Steer does.
	class LoadSchemaTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Script = FLibraryScript();
			Script.Served = &Served.Get();
			Log.Clear();
		}

		static FPivoraSteerHandlers Handlers()
		{
			FPivoraSteerHandlers Result;
			Result.LoadSchema = &LoadSchemaHandler;
			Result.SetSchema = &SetSchemaHandler;
			return Result;
		}

		// Checks both sides of the fallback: the schema the selector now holds, and the one it
		// handed to the library. It expects exactly one such hand-over, so it suits tests with a
		// single failed load.
		void ExpectDefaultSchema() const
		{
			const PvSchema& Schema = Selector.Schema();
			ASSERT_EQ(Schema.scenes.nScenes, 1u);
			EXPECT_STREQ(Schema.scenes.scenes[0].name, "Default");
			EXPECT_EQ(Schema.scenes.scenes[0].nParameters, 0u);
			EXPECT_EQ(static_cast<const PvParameter*>(Schema.scenes.scenes[0].parameters), nullptr);
			EXPECT_EQ(uint64_t(Schema.scenes.scenes[0].key), 0u);
			EXPECT_EQ(Schema.nChannels, 0u);
			EXPECT_EQ(Script.SetCalls, 1);
			EXPECT_EQ(Script.SetScenes, 1u);
			EXPECT_EQ(Script.SetSceneName, "Default");
			EXPECT_EQ(Script.SetSceneParameters, 0u);
		}

		size_t Errors(const std::string& Text) const { return Log.Count("LogPivora", ELogVerbosity::Error, Text); }

		FScopedSteer Steer{InstalledLibrary(), Handlers()};
		FSchemaRecord Served{{{"Lobby", {"Speed", "Offset_x"}, 11}, {"Stage", {"Show"}, 22}}, {"CamA", "CamB"}};
		FLogCapture Log;
		FProbeSelector Selector;
	};
} // namespace

TEST_F(LoadSchemaTest, LoadedSchemaIsHandedToTheVariantAndServedFromTheBuffer)
{
	// The null world is enough here, because the probe's OnSchemaLoaded does not touch it.
	Selector.LoadSchema(nullptr);

	EXPECT_EQ(Selector.Calls, 1);
	EXPECT_EQ(Selector.Scenes, 2u);
	const PvSchema& Schema = Selector.Schema();
	ASSERT_EQ(Schema.scenes.nScenes, 2u);
	EXPECT_STREQ(Schema.scenes.scenes[1].name, "Stage");
	EXPECT_STREQ(Schema.scenes.scenes[0].parameters[1].key, "Offset_x");
	EXPECT_EQ(uint64_t(Schema.scenes.scenes[1].key), 22u);
	EXPECT_EQ(Script.SetCalls, 0);
	// The first call asks for the size without a buffer and the second fills a buffer of that
	// size.
	EXPECT_EQ(Script.LoadCalls, 2) << "one size query, one load";
	EXPECT_EQ(PivoraTest::FromUtf8(Script.LoadPath), FPaths::GetProjectFilePath());
}

TEST_F(LoadSchemaTest, BufferTooSmallIsRetriedUpToThreeLoads)
{
	struct FCase
	{
		int ForcedTooSmall;
		bool bLoaded;
	};
	// With 2 refusals the calls are the query, two refused loads and a third that succeeds. With 3
	// the third load is refused too. With 5 the selector gives up at the same point, so two
	// refusals stay unused; all three cases make four calls.
	for (const FCase& Case : {FCase{2, true}, FCase{3, false}, FCase{5, false}})
	{
		SCOPED_TRACE(Case.ForcedTooSmall);
		Script = FLibraryScript();
		Script.Served = &Served.Get();
		Script.ForcedTooSmall = Case.ForcedTooSmall;
		Log.Clear();
		FProbeSelector Probe;

		Probe.LoadSchema(nullptr);

		EXPECT_EQ(Script.LoadCalls, 4) << "the size query and at most three loads";
		EXPECT_EQ(Probe.Calls, Case.bLoaded ? 1 : 0);
		EXPECT_EQ(Probe.Schema().scenes.nScenes, Case.bLoaded ? 2u : 1u);
		// The error that is reported is the answer to the last load, whose code is 9.
		EXPECT_EQ(Errors("Unable to load schema - error 9"), Case.bLoaded ? 0u : 1u) << Log.Dump();
		EXPECT_EQ(Script.SetCalls, Case.bLoaded ? 0 : 1);
	}
}

TEST_F(LoadSchemaTest, FailuresFallBackToTheDefaultSchema)
{
	// A bare number is cast here so that the log can be checked for the library's own code.
	Script.LoadResult = static_cast<PvError>(5);
	Selector.LoadSchema(nullptr);
	EXPECT_EQ(Errors("Unable to load schema - error 5"), 1u) << Log.Dump();
	EXPECT_EQ(Selector.Calls, 0);
	ExpectDefaultSchema();
}

TEST_F(LoadSchemaTest, IncompatibleSchemaFallsBackWithoutAskingTheVariantAgain)
{
	Selector.bCompatible = false;
	Selector.LoadSchema(nullptr);
	EXPECT_EQ(Errors("Incomptible schema"), 1u) << Log.Dump();
	// One call, for the loaded schema: the default that replaces it is not offered to the variant,
	// which would refuse it as well.
	EXPECT_EQ(Selector.Calls, 1);
	ExpectDefaultSchema();
}

TEST_F(LoadSchemaTest, RefusedDefaultSchemaIsLoggedAndStillUsed)
{
	Script.LoadResult = static_cast<PvError>(5);
	Script.SetResult = static_cast<PvError>(3);
	Selector.LoadSchema(nullptr);
	EXPECT_EQ(Errors("Unable to set default schema - error 3"), 1u) << Log.Dump();
	// The library's refusal changes only the log. The selector keeps the default schema, so its
	// callers still find one scene.
	ExpectDefaultSchema();
}

TEST_F(LoadSchemaTest, ReloadReplacesTheSchemaAndRebuildsTheDefault)
{
	Selector.LoadSchema(nullptr);
	ASSERT_EQ(Selector.Schema().scenes.nScenes, 2u);

	Script.LoadResult = static_cast<PvError>(5);
	Selector.LoadSchema(nullptr);
	Selector.LoadSchema(nullptr);
	EXPECT_EQ(Selector.Schema().scenes.nScenes, 1u);
	// Both failed reloads built the default and handed it over again; the second did not rely on
	// the first.
	EXPECT_EQ(Script.SetCalls, 2);

	Script.LoadResult = PvError::Success;
	Selector.LoadSchema(nullptr);
	EXPECT_EQ(Selector.Schema().scenes.nScenes, 2u);
	// The variant saw the first and the last load and neither of the two failures between them.
	EXPECT_EQ(Selector.Calls, 2);
}

// Every pointer and count of a loaded schema is checked against the buffer before anything reads it.
TEST_F(LoadSchemaTest, SchemaNotFittingItsBufferIsAFailedLoad)
{
	// Works on integers so that an address outside the buffer can be formed without pointer
	// arithmetic beyond its bounds. A negative offset wraps round and lands before the start.
	auto At = [](uint8_t* Buffer, int64_t Offset) { return reinterpret_cast<uintptr_t>(Buffer) + uintptr_t(Offset); };
	auto SchemaOf = [](uint8_t* Buffer) { return reinterpret_cast<PvSchema*>(Buffer); };
	struct FCase
	{
		const char* Name;
		std::function<void(uint8_t*, uint32_t)> Corrupt;
	};
	// Each case damages a single count or pointer of a valid schema, so a failure names the check
	// that is missing. In the first case the array starts inside the buffer, but fewer than 32
	// bytes remain, too few for the two scenes that the count promises.
	const FCase Cases[] = {
	    {"scene array past the end", [&](uint8_t* B, uint32_t S)
	     { SchemaOf(B)->scenes.scenes = reinterpret_cast<PvScene*>(At(B, (S - 28) & ~3u)); }},
	    {"scene array outside",
	     [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.scenes = reinterpret_cast<PvScene*>(At(B, S + 4096)); }},
	    {"scene array before",
	     [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.scenes = reinterpret_cast<PvScene*>(At(B, -4096)); }},
	    {"misaligned scene array",
	     [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.scenes = reinterpret_cast<PvScene*>(At(B, 25)); }},
	    {"scene count", [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.nScenes = 0xFFFFFFFFu; }},
	    {"scenes without array", [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.scenes = nullptr; }},
	    {"scene name outside",
	     [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.scenes[1].name = reinterpret_cast<const char*>(At(B, S)); }},
	    {"unterminated scene name",
	     [&](uint8_t* B, uint32_t S)
	     {
		     // Overwrites the last byte and points the name at it. The start is inside the buffer
		     // but no terminator follows before the end, so checking the start address alone would
		     // accept it.
		     B[S - 1] = 'x';
		     SchemaOf(B)->scenes.scenes[0].name = reinterpret_cast<const char*>(At(B, S - 1));
	     }},
	    {"parameter count", [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.scenes[0].nParameters = 100000; }},
	    {"parameter array outside", [&](uint8_t* B, uint32_t S)
	     { SchemaOf(B)->scenes.scenes[1].parameters = reinterpret_cast<PvParameter*>(At(B, S + 60)); }},
	    {"parameter key outside", [&](uint8_t* B, uint32_t S)
	     { SchemaOf(B)->scenes.scenes[0].parameters[1].key = reinterpret_cast<const char*>(At(B, -1)); }},
	    {"parameter group outside", [&](uint8_t* B, uint32_t S)
	     { SchemaOf(B)->scenes.scenes[1].parameters[0].group = reinterpret_cast<const char*>(At(B, S + 1)); }},
	    {"option count", [&](uint8_t* B, uint32_t S) { SchemaOf(B)->scenes.scenes[0].parameters[0].nOptions = 3; }},
	    {"channel count", [&](uint8_t* B, uint32_t S) { SchemaOf(B)->nChannels = 1u << 30; }},
	    {"channel name outside",
	     [&](uint8_t* B, uint32_t S)
	     {
		     const char* Outside = reinterpret_cast<const char*>(At(B, S + 8));
		     // The name pointer lies one pointer's width into the first channel record. It is
		     // written as bytes because the place is found by offset, not through a typed member.
		     std::memcpy(reinterpret_cast<uint8_t*>(SchemaOf(B)->channels) + sizeof(const char*), &Outside,
		                 sizeof(Outside));
	     }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Script = FLibraryScript();
		Script.Served = &Served.Get();
		Script.Corrupt = Case.Corrupt;
		Log.Clear();
		// A new probe for each case, so its call count starts at zero and no schema is left from
		// the case before.
		FProbeSelector Probe;

		Probe.LoadSchema(nullptr);

		EXPECT_EQ(Probe.Calls, 0);
		ASSERT_EQ(Probe.Schema().scenes.nScenes, 1u);
		EXPECT_STREQ(Probe.Schema().scenes.scenes[0].name, "Default");
		EXPECT_EQ(Script.SetCalls, 1);
		// Exactly one line: the load is reported once, and falling back to the default adds no
		// error of its own.
		EXPECT_EQ(Log.Lines("LogPivora").size(), 1u) << Log.Dump();
		EXPECT_EQ(Log.Lines("LogPivora").front().Verbosity, ELogVerbosity::Error);
		// Searching backwards from position 0 can match only at the start, so this tests how the
		// text begins.
		EXPECT_EQ(Log.Lines("LogPivora").front().Text.rfind("Unable to load schema - malformed schema", 0), 0u)
		    << Log.Dump();
	}

	Script = FLibraryScript();
	Script.Served = &Served.Get();
	// The size is wrong here rather than the content, so the length has to be checked before a
	// field of the record is read.
	Script.bTinyBuffer = true;
	Log.Clear();
	FProbeSelector Tiny;
	Tiny.LoadSchema(nullptr);
	EXPECT_EQ(Tiny.Calls, 0) << "a successful answer of 10 bytes holds no schema record";
	EXPECT_EQ(Tiny.Schema().scenes.nScenes, 1u);
}
