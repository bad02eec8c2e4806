// The schema's exposed-parameter entries of a real level blueprint: which variables give entries, in class order,
// with which keys, display names, ranges, steps, defaults and options, and the line logged for each variable.

#include "PivoraEditorModule.h"

#include "TestSupport/LogCapture.h"
#include "TestWorld.h"

#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace PivoraTest;

namespace
{
	// One row of the expected table. The rows are brace-initialised by position, so a change to
	// the field order must be made in them as well.
	struct FExpectedEntry
	{
		std::string Group;
		std::string DisplayName;
		std::string Key;
		float Min;
		float Max;
		float Step;
		float DefaultValue;
		std::vector<std::string> Options;
	};

	class ExposedParameterEntryTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Without this the Verbose line about an unexposed variable could be filtered out
			// before the capture sees it. The setting is global to the category, so TearDown
			// resets it, which gtest runs even when SetUp fails.
			LogPivoraEditor.SetVerbosity(ELogVerbosity::Verbose);
			UWorld* World = LoadTestMap(TEXT("/Game/Maps/Exposed"));
			// A fatal failure in SetUp skips the test body, so the tests can use ScriptActor
			// without checking it.
			ASSERT_NE(World, nullptr);
			ScriptActor = PersistentScriptActor(World);
			ASSERT_NE(ScriptActor, nullptr);
		}
		void TearDown() override { LogPivoraEditor.ResetToDefault(); }

		ALevelScriptActor* ScriptActor = nullptr;
		FLogCapture Log;
	};

	TEST_F(ExposedParameterEntryTest, EveryExposedVariableGivesItsEntriesInClassOrder)
	{
		TArray<FPivoraExposedParameterEntry> Entries;
		FPivoraEditorModule::CollectExposedParameters(Entries, ScriptActor);

		const std::vector<std::string> Seasons = {"Spring", "Summer", "Autumn", "Winter"};
		// Colour channels scale by the single-precision 1/255.
		const float Scale = 0.003921569f;
		// One variable can give several entries: the vector Offset gives three and each colour
		// four. The part is joined with a space in the display name and an underscore in the key,
		// as in "Offset x" and "Offset_x". An enum such as Season ranges over its option indexes,
		// so four names give 0 to 3 and the default 2 is Autumn.
		const std::vector<FExpectedEntry> Expected = {
		    {"Motion", "Speed", "Speed", -1, 1, 0.001f, 1.5f, {}},
		    {"Motion", "Offset x", "Offset_x", -1, 1, 0.001f, 1, {}},
		    {"Motion", "Offset y", "Offset_y", -1, 1, 0.001f, 2, {}},
		    {"Motion", "Offset z", "Offset_z", -1, 1, 0.001f, 3, {}},
		    {"", "Show", "Show", 0, 1, 1, 1, {"Off", "On"}},
		    // Only ClampMin: the int row's own range.
		    {"", "Count", "Count", -1000, 1000, 1, 7, {}},
		    {"", "Range", "Range", 5, 50, 1, 10, {}},
		    // The leading number of each text, 0 for a text without one.
		    {"", "Gain", "Gain", 2.5f, 0, 0.001f, 0.25f, {}},
		    {"", "Season", "Season", 0, 3, 1, 2, Seasons},
		    {"", "Level", "Level", 0, 255, 1, 9, {}},
		    {"Look", "Tint r", "Tint_r", 0, 1, 0.0001f, 255 * Scale, {}},
		    {"Look", "Tint g", "Tint_g", 0, 1, 0.0001f, 128 * Scale, {}},
		    {"Look", "Tint b", "Tint_b", 0, 1, 0.0001f, 0, {}},
		    {"Look", "Tint a", "Tint_a", 0, 1, 0.0001f, 255 * Scale, {}},
		    {"", "Glow r", "Glow_r", 0, 1, 0.0001f, 0.5f, {}},
		    {"", "Glow g", "Glow_g", 0, 1, 0.0001f, 0.25f, {}},
		    {"", "Glow b", "Glow_b", 0, 1, 0.0001f, 1, {}},
		    {"", "Glow a", "Glow_a", 0, 1, 0.0001f, 0.75f, {}},
		};
		// Fatal, because the loop uses the entry index on the expected table too.
		ASSERT_EQ(Entries.Num(), int32(Expected.size()));
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			const FPivoraExposedParameterEntry& Entry = Entries[Index];
			const FExpectedEntry& Want = Expected[size_t(Index)];
			SCOPED_TRACE(Want.Key);
			EXPECT_EQ(ToUtf8(Entry.Group), Want.Group);
			EXPECT_EQ(ToUtf8(Entry.DisplayName), Want.DisplayName);
			EXPECT_EQ(ToUtf8(Entry.Key), Want.Key);
			// The floats are compared exactly, so the table has to hold the same single-precision
			// values as the entries; a default written as a rounded decimal could fail.
			EXPECT_EQ(Entry.Min, Want.Min);
			EXPECT_EQ(Entry.Max, Want.Max);
			EXPECT_EQ(Entry.Step, Want.Step);
			EXPECT_EQ(Entry.DefaultValue, Want.DefaultValue);
			std::vector<std::string> Options;
			for (const FString& Option : Entry.Options)
			{
				Options.push_back(ToUtf8(Option));
			}
			EXPECT_EQ(Options, Want.Options);
			// The DMX fields are the same for every entry, whatever the variable's type, and so
			// are not in the table.
			EXPECT_EQ(Entry.DmxOffset, -1);
			EXPECT_EQ(Entry.DmxType, 2u);
		}
		// Entry 11, counted from 0, is Tint g: 128 / 255 is about 0.5019608. The literal checks
		// the scaling independently of the Scale constant used in the table.
		EXPECT_NEAR(Entries[11].DefaultValue, 0.5019608f, 1e-7f);
	}

	TEST_F(ExposedParameterEntryTest, EachVariableIsLoggedAsItIsTakenOrPassedOver)
	{
		TArray<FPivoraExposedParameterEntry> Entries;
		FPivoraEditorModule::CollectExposedParameters(Entries, ScriptActor);

		// The whole list is compared, so order matters and an extra line fails. There is one line
		// per variable, not per entry: Offset has one line but three entries, while Turn and
		// Caption have a line and no entry. Tint is logged as bytes although its entries hold
		// fractions.
		EXPECT_EQ(Log.Texts("LogPivoraEditor", ELogVerbosity::Log),
		          (std::vector<std::string>{
		              "Exposed float property: Speed is 1.500000",
		              "Exposed vector property: Offset is <1.000000, 2.000000, 3.000000>",
		              "Exposed bool property: Show is 1",
		              "Exposed int property: Count is 7 []",
		              "Exposed int property: Range is 10 []",
		              "Exposed float property: Gain is 0.250000",
		              "Exposed int property: Season is 2 [Spring,Summer,Autumn,Winter]",
		              "Exposed int property: Level is 9 []",
		              "Exposed colour property: Tint is <255, 128, 0, 255>",
		              "Exposed linear colour property: Glow is <0.500000, 0.250000, 1.000000, 0.750000>",
		              "Exposed struct property: Turn",
		              "Unsupported exposed property: Caption",
		          }));
		// Editable in the defaults only; the parent class's Inherited is not visited at all.
		EXPECT_EQ(Log.Texts("LogPivoraEditor", ELogVerbosity::Verbose),
		          std::vector<std::string>{"Unexposed property: Internal"});
	}

	// A plain TEST without the fixture, since no map or script actor is needed.
	TEST(ExposedParameterEntry, NoObjectGivesNoEntries)
	{
		TArray<FPivoraExposedParameterEntry> Entries;
		// With an empty third text the key is the same as the display name, here "Kept".
		Entries.Add(FPivoraEditorModule::MakeExposedParameterEntry(TEXT("G"), TEXT("Kept"), TEXT(""), 0, 1, 1, 0, {}));
		// A null object must leave the array as it was: the entry already there is neither cleared
		// nor joined by another.
		FPivoraEditorModule::CollectExposedParameters(Entries, nullptr);
		ASSERT_EQ(Entries.Num(), 1);
		EXPECT_EQ(ToUtf8(Entries[0].Key), "Kept");
	}
} // namespace
