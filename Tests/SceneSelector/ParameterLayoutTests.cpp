// The exposed-parameter layout on real level blueprints: which variables take parameters under which
// keys, validation of a scene's parameters against them, and the values written into them.

#include "PivoraSceneSelector.h"

#include "PivoraChannelDefinition.h"
#include "PivoraExposedParameters.h"

#include "SchemaImage.h"
#include "ServedSchema.h"
#include "TestWorld.h"

#include "PivoraLog.h"
#include "TestSupport/LogCapture.h"

#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "UObject/Package.h"
#include "UObject/RuntimeClassBuilder.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

using namespace PivoraTest;

namespace
{
	// The base selector's shared operations, with the scene and its objects given by the test.
	class FObjectsSelector : public FPivoraSceneSelector
	{
	public:
		// Both overrides are stubs because the tests call LoadSchema, ValidateParameters and
		// ApplyParameters themselves and pass the objects in. Returning true accepts whatever
		// schema was loaded.
		virtual void ApplyScene(UWorld* World, uint32 SceneId) override {}
		virtual bool OnSchemaLoaded(UWorld* World, const PvSchema& Schema) override { return true; }
	};

	// Returns a reference into the object's own memory, so tests can reset a variable through it
	// as well as read it. T is not checked against the property's type and must name the real
	// storage, such as uint8 for an enum held in one byte.
	template <typename T> T& Value(UObject* Object, const TCHAR* Name)
	{
		FProperty* Property = FindFProperty<FProperty>(Object->GetClass(), Name);
		EXPECT_NE(Property, nullptr) << ToUtf8(Name);
		return *Property->ContainerPtrToValuePtr<T>(Object);
	}

	// Goes through FBoolProperty instead of Value<bool> because a reflected bool may be a single
	// bit of a shared byte; the property applies the mask that picks out that bit.
	bool BoolValue(UObject* Object, const TCHAR* Name)
	{
		FBoolProperty* Property = FindFProperty<FBoolProperty>(Object->GetClass(), Name);
		EXPECT_NE(Property, nullptr) << ToUtf8(Name);
		return Property && Property->GetPropertyValue_InContainer(Object);
	}

	// Holds the script actor of a map whose variables cover exposed, unexposed, inherited and
	// unsupported cases. The tests of this fixture differ mainly in the schema keys they hold
	// against that one actor.
	class ParameterLayoutTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = LoadTestMap(TEXT("/Game/Maps/Layout"));
			ASSERT_NE(World, nullptr);
			Layout = PersistentScriptActor(World);
			ASSERT_NE(Layout, nullptr);
		}

		// The log category is global, so a test that raised its verbosity would change what later
		// tests capture. Restoring it here also covers a test that leaves early through a failed
		// ASSERT.
		void TearDown() override { LogPivora.SetVerbosity(ELogVerbosity::Log); }

		// Builds a schema with a single scene that takes the given keys and validates the layout
		// actor against it. Record is a named local so that the scene reference taken from it
		// stays valid during the call.
		bool Validate(const std::vector<std::string>& Keys)
		{
			FSchemaRecord Record({{"Layout", Keys}});
			UObject* const Objects[] = {Layout};
			return Selector.ValidateParameters(Record.Get().scenes.scenes[0], Objects);
		}

		UWorld* World = nullptr;
		ALevelScriptActor* Layout = nullptr;
		FObjectsSelector Selector;
	};
} // namespace

TEST_F(ParameterLayoutTest, ExposedVariablesOfTheOwnClassTakeKeysInDeclarationOrder)
{
	// Offset yields three keys, one for each component. Inherited, Internal, Turn and Caption
	// yield none, so a variable after them, such as Show, directly follows Offset_z.
	EXPECT_EQ(ExposedKeys({Layout}), (std::vector<std::string>{"Speed", "Offset_x", "Offset_y", "Offset_z", "Show"}));
}

TEST_F(ParameterLayoutTest, ValidationLogsEveryVariableOnTheWay)
{
	// The line about the unexposed variable is logged at Verbose, which the usual Log level would
	// drop, so the level is raised before anything is captured.
	LogPivora.SetVerbosity(ELogVerbosity::Verbose);
	FLogCapture Log;
	ASSERT_TRUE(Validate({"Speed", "Offset_x", "Offset_y", "Offset_z", "Show"}));
	// Comparing the whole list fixes the order and also what is absent: Inherited gets no line at
	// all. Turn and Caption give warnings but take no key, and validation still succeeds with them
	// present.
	EXPECT_EQ(Log.Lines("LogPivora"),
	          (std::vector<FCapturedLine>{
	              {"LogPivora", ELogVerbosity::Log, "Exposed float property: Speed"},
	              {"LogPivora", ELogVerbosity::Log, "Exposed vector property: Offset"},
	              {"LogPivora", ELogVerbosity::Verbose, "Unexposed property: Internal"},
	              {"LogPivora", ELogVerbosity::Warning, "Unknown struct property: Turn"},
	              {"LogPivora", ELogVerbosity::Warning, "Unsupported exposed property: Caption"},
	              {"LogPivora", ELogVerbosity::Log, "Exposed bool property: Show"},
	          }));
}

TEST_F(ParameterLayoutTest, ValidationTable)
{
	const std::string Actor = ToUtf8(Layout->GetName());
	struct FCase
	{
		const char* Name;
		std::vector<std::string> Keys;
		bool bValid;
		std::vector<std::string> Errors;
	};
	// In a mismatch message "expected" is the schema's key and "got" is the object's. With
	// Inherited first in the schema, the first exposed variable, Speed, is held against it, giving
	// "expected Inherited, got Speed", and checking stops there. A vector needs three keys at
	// once, so two left over are reported for Offset as a whole, not for Offset_z. Surplus keys
	// show up after the actor has matched, so that case has no line naming the actor.
	const FCase Cases[] = {
	    {"exact", {"Speed", "Offset_x", "Offset_y", "Offset_z", "Show"}, true, {}},
	    {"letter case", {"speed", "OFFSET_X", "offset_Y", "Offset_Z", "SHOW"}, true, {}},
	    {"one more",
	     {"Speed", "Offset_x", "Offset_y", "Offset_z", "Show", "Extra"},
	     false,
	     {"Unexpected extra parameters in schema"}},
	    {"one fewer",
	     {"Speed", "Offset_x", "Offset_y", "Offset_z"},
	     false,
	     {"Property Show not exposed in schema", "Schema validation failed for actor '" + Actor + "'"}},
	    {"vector cut short",
	     {"Speed", "Offset_x", "Offset_y"},
	     false,
	     {"Properties for Offset not exposed in schema", "Schema validation failed for actor '" + Actor + "'"}},
	    {"inherited variable",
	     {"Inherited", "Speed", "Offset_x", "Offset_y", "Offset_z", "Show"},
	     false,
	     {"Parameter mismatch - expected Inherited, got Speed", "Schema validation failed for actor '" + Actor + "'"}},
	    {"unexposed variable",
	     {"Speed", "Internal", "Offset_x", "Offset_y", "Offset_z", "Show"},
	     false,
	     {"Parameter mismatch - expected Internal, got Offset_x",
	      "Schema validation failed for actor '" + Actor + "'"}},
	    {"rotator",
	     {"Speed", "Offset_x", "Offset_y", "Offset_z", "Turn", "Show"},
	     false,
	     {"Parameter mismatch - expected Turn, got Show", "Schema validation failed for actor '" + Actor + "'"}},
	    {"vector part out of order",
	     {"Speed", "Offset_y", "Offset_x", "Offset_z", "Show"},
	     false,
	     {"Parameter mismatch - expected Offset_y, got Offset_x",
	      "Schema validation failed for actor '" + Actor + "'"}},
	    {"no parameters",
	     {},
	     false,
	     {"Property Speed not exposed in schema", "Schema validation failed for actor '" + Actor + "'"}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A new capture for each case keeps the errors of earlier cases out of the comparison.
		FLogCapture Log;
		EXPECT_EQ(Validate(Case.Keys), Case.bValid);
		std::vector<std::string> Errors;
		for (const FCapturedLine& Line : Log.Lines("LogPivora"))
		{
			// The log and warning lines are covered by the test above; here they would only repeat
			// in every case.
			if (Line.Verbosity == ELogVerbosity::Error)
			{
				Errors.push_back(Line.Text);
			}
		}
		EXPECT_EQ(Errors, Case.Errors);
	}
}

TEST_F(ParameterLayoutTest, NullObjectsAreSkippedAndObjectsShareTheParameters)
{
	// Ten keys are two full runs of the actor's five, so listing the actor twice uses them up
	// exactly. The second object carries on at key 5 instead of starting again at key 0.
	FSchemaRecord Record(
	    {{"Layout",
	      {"Speed", "Offset_x", "Offset_y", "Offset_z", "Show", "Speed", "Offset_x", "Offset_y", "Offset_z", "Show"}}});
	UObject* const Twice[] = {nullptr, Layout, nullptr, Layout};
	EXPECT_TRUE(Selector.ValidateParameters(Record.Get().scenes.scenes[0], Twice));
	// With the actor listed once, five of the ten keys remain unused, and the trailing null takes
	// none of them, so validation fails on the surplus.
	UObject* const Once[] = {Layout, nullptr};
	FLogCapture Log;
	EXPECT_FALSE(Selector.ValidateParameters(Record.Get().scenes.scenes[0], Once));
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Error, "Unexpected extra parameters in schema"), 1u);
}

TEST_F(ParameterLayoutTest, OnlyExposedVariablesOfTheOwnClassAreWritten)
{
	// The scene sits at index 0 but has the key 77. ApplyParameters is given the index, while the
	// fetch is expected to carry the key, so mixing up the two would show.
	FSchemaRecord Record({{"Layout", {"Speed", "Offset_x", "Offset_y", "Offset_z", "Show"}, 77}});
	FServedSchema Server;
	Server.Serve(Record.Get());
	Server.SetValues(77, {4.5f, -1.0f, 0.5f, 8.0f, 1.0f});
	// The schema has to be loaded before parameters are applied, since the scene index refers to
	// the selector's loaded schema.
	Selector.LoadSchema(World);

	UObject* const Objects[] = {Layout};
	Selector.ApplyParameters(0, Objects);

	// One fetch brings the whole frame: five floats of 4 bytes make the 20 bytes expected below.
	ASSERT_EQ(Server.Fetches().size(), 1u);
	EXPECT_EQ(Server.Fetches()[0].SceneKey, 77u);
	EXPECT_EQ(Server.Fetches()[0].ByteSize, 20u);
	EXPECT_EQ(Value<float>(Layout, TEXT("Speed")), 4.5f);
	EXPECT_EQ(Value<FVector>(Layout, TEXT("Offset")), FVector(-1.0f, 0.5f, 8.0f));
	EXPECT_TRUE(BoolValue(Layout, TEXT("Show")));
	// These three keep the values they had in the map. None of those values occurs in the frame,
	// so a write that strayed into them would be noticed.
	EXPECT_EQ(Value<float>(Layout, TEXT("Inherited")), 3.0f);
	EXPECT_EQ(Value<float>(Layout, TEXT("Internal")), 7.0f);
	EXPECT_EQ(Value<FString>(Layout, TEXT("Caption")), FString(TEXT("untouched")));
}

namespace
{
	// Serves one scene whose 17 keys match the variables of the Values map and loads it into the
	// selector, so a test has only to set a frame and apply it. The map's variables cover the
	// supported conversions: colour, byte, enum, int, bool, float, vector and linear colour.
	class WrittenValuesTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = LoadTestMap(TEXT("/Game/Maps/Values"));
			ASSERT_NE(World, nullptr);
			Values = PersistentScriptActor(World);
			ASSERT_NE(Values, nullptr);
			Record = std::make_unique<FSchemaRecord>(std::vector<FSceneSpec>{{"Values", Keys, 5}});
			Server.Serve(Record->Get());
			Selector.LoadSchema(World);
			// Confirms that the served schema is the one in use before a test relies on it. The
			// count is 4 for Tint, 5 for Density to Gain, 3 for Spot, 4 for Glow and 1 for
			// Visibility.
			ASSERT_EQ(Selector.Schema().scenes.scenes[0].nParameters, 17u);
		}

		// Applies a frame in which every value is 0 except the one of Key.
		void ApplyOne(const std::string& Key, float Input)
		{
			// A value's place in the frame is the place of its key in Keys: Count is at index 6,
			// so its input goes into Frame[6]. Keys must therefore stay in the declaration order
			// of the level's variables.
			std::vector<float> Frame(Keys.size(), 0.0f);
			const auto Found = std::find(Keys.begin(), Keys.end(), Key);
			ASSERT_NE(Found, Keys.end()) << Key;
			Frame[Found - Keys.begin()] = Input;
			Server.SetValues(5, Frame);
			UObject* const Objects[] = {Values};
			Selector.ApplyParameters(0, Objects);
		}

		// The level's variables in declaration order, one key per value.
		const std::vector<std::string> Keys{"Tint_r", "Tint_g", "Tint_b", "Tint_a", "Density",   "Season",
		                                    "Count",  "Flag",   "Gain",   "Spot_x", "Spot_y",    "Spot_z",
		                                    "Glow_r", "Glow_g", "Glow_b", "Glow_a", "Visibility"};
		UWorld* World = nullptr;
		ALevelScriptActor* Values = nullptr;
		// Declared before Server and Selector, so it is destroyed after both and the schema data
		// handed to the server outlives them.
		std::unique_ptr<FSchemaRecord> Record;
		FServedSchema Server;
		FObjectsSelector Selector;
	};
} // namespace

TEST_F(WrittenValuesTest, ConversionTable)
{
	constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
	struct FCase
	{
		const char* Key;
		float Input;
		// Widening every result to int64 lets bytes, ints and bools share one table, and keeps a
		// byte of 255 distinct from an int of -1.
		std::function<int64(UObject*)> Read;
		int64 Expected;
	};
	auto Colour = [](int Channel)
	{
		return [Channel](UObject* Object)
		{
			const FColor& C = Value<FColor>(Object, TEXT("Tint"));
			const uint8 Channels[] = {C.R, C.G, C.B, C.A};
			return int64(Channels[Channel]);
		};
	};
	auto Byte = [](const TCHAR* Name) { return [Name](UObject* Object) { return int64(Value<uint8>(Object, Name)); }; };
	auto Int = [](UObject* Object) { return int64(Value<int32>(Object, TEXT("Count"))); };
	auto Flag = [](UObject* Object) { return int64(BoolValue(Object, TEXT("Flag"))); };
	// Colour channels are scaled by 255, cut towards zero and reduced to their low byte without
	// clamping: 0.5 gives 127.5 and so 127, 2.0 gives 510 and so 254, -0.5 gives -127 and so 129.
	// Bytes wrap alike, 300 becoming 44. Ints are cut towards zero but saturate at their limits.
	// NaN becomes 0, and also false for a bool, although a plain comparison of NaN with zero would
	// call it non-zero; any other non-zero input, even -0.25, is true.
	const FCase Cases[] = {
	    {"Tint_r", 1.0f, Colour(0), 255},
	    {"Tint_g", 0.5f, Colour(1), 127},
	    {"Tint_b", 2.0f, Colour(2), 254},
	    {"Tint_a", -0.5f, Colour(3), 129},
	    {"Density", 300.0f, Byte(TEXT("Density")), 44},
	    {"Density", -1.0f, Byte(TEXT("Density")), 255},
	    {"Season", 2.9f, Byte(TEXT("Season")), 2},
	    {"Count", -2.7f, Int, -2},
	    {"Count", 2.7f, Int, 2},
	    {"Count", 1.0e10f, Int, MAX_int32},
	    {"Count", -1.0e10f, Int, MIN_int32},
	    {"Count", NaN, Int, 0},
	    {"Flag", NaN, Flag, 0},
	    {"Flag", -0.25f, Flag, 1},
	    {"Flag", 0.0f, Flag, 0},
	    {"Density", NaN, Byte(TEXT("Density")), 0},
	    {"Visibility", 2.9f, Byte(TEXT("Visibility")), 2},
	    {"Visibility", 300.0f, Byte(TEXT("Visibility")), 44},
	    {"Visibility", -1.0f, Byte(TEXT("Visibility")), 255},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Key) + " " + std::to_string(Case.Input));
		// Each call writes a complete frame, so a result left by the previous case is overwritten
		// and the cases do not depend on their order.
		ApplyOne(Case.Key, Case.Input);
		EXPECT_EQ(Case.Read(Values), Case.Expected);
	}
}

TEST_F(WrittenValuesTest, FloatsAndStructsAreWrittenAsTheyCome)
{
	// The values follow the order of Keys. The first four are the Tint channels, so 0.2 is
	// expected as 0.2 * 255 = 51, while the four for Glow stay floats and arrive unscaled.
	Server.SetValues(
	    5, {0.2f, 0.4f, 0.6f, 0.8f, 9.0f, 7.0f, 1.0f, 1.0f, 0.25f, 1.5f, -2.5f, 3.5f, 0.1f, 0.2f, 0.3f, 0.4f, 3.0f});
	UObject* const Objects[] = {Values};
	Selector.ApplyParameters(0, Objects);

	EXPECT_EQ(Value<FColor>(Values, TEXT("Tint")), FColor(51, 102, 153, 204));
	EXPECT_EQ(Value<uint8>(Values, TEXT("Density")), 9);
	EXPECT_EQ(Value<uint8>(Values, TEXT("Season")), 7);
	EXPECT_EQ(Value<int32>(Values, TEXT("Count")), 1);
	EXPECT_TRUE(BoolValue(Values, TEXT("Flag")));
	EXPECT_EQ(Value<float>(Values, TEXT("Gain")), 0.25f);
	EXPECT_EQ(Value<FVector>(Values, TEXT("Spot")), FVector(1.5f, -2.5f, 3.5f));
	EXPECT_EQ(Value<FLinearColor>(Values, TEXT("Glow")), FLinearColor(0.1f, 0.2f, 0.3f, 0.4f));
	EXPECT_EQ(Value<uint8>(Values, TEXT("Visibility")), 3);
}

// An enum is a byte parameter when its value is one byte: a byte holding an enum asset's value
// (Season) and an enum property over a byte (Visibility, of a native enum class), but not an enum
// property over a 32-bit int (the channel component's DefaultVisibility, editable and blueprint-visible).
TEST_F(WrittenValuesTest, EnumsStoredInOneByteAreByteParameters)
{
	LogPivora.SetVerbosity(ELogVerbosity::Verbose);
	FLogCapture Log;
	FSchemaRecord Record({{"Values", Keys}});
	UObject* const Objects[] = {Values};
	EXPECT_TRUE(Selector.ValidateParameters(Record.Get().scenes.scenes[0], Objects));
	// Both enums are reported as int properties, which shows that they take the same path as plain
	// numbers and need no kind of their own.
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Log, "Exposed int property: Season"), 1u);
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Log, "Exposed int property: Visibility"), 1u);
	// This fixture has no TearDown that restores the level, so it is done here, ahead of the
	// ASSERTs that could end the test early.
	LogPivora.SetVerbosity(ELogVerbosity::Log);

	// This property belongs to a class that is not among the scene's objects, so its kind is asked
	// for directly instead of through validation.
	const FProperty* DefaultVisibility =
	    FindFProperty<FProperty>(UPivoraChannelDefinition::StaticClass(), TEXT("DefaultVisibility"));
	ASSERT_NE(DefaultVisibility, nullptr);
	ASSERT_TRUE(DefaultVisibility->IsA<FEnumProperty>());
	EXPECT_EQ(PivoraExposedParameters::GetKind(*DefaultVisibility), EPivoraParameterKind::Unsupported);
}

TEST_F(WrittenValuesTest, FailedFetchWritesNothing)
{
	// A full frame of ones is provided, so if the failed result were ignored, Count would become 1
	// and Tint 255 in every channel. The values checked below are those the map was saved with.
	Server.SetValues(5, std::vector<float>(Keys.size(), 1.0f));
	Server.SetFrameParametersResult(static_cast<PvError>(7));
	FLogCapture Log;
	UObject* const Objects[] = {Values};
	Selector.ApplyParameters(0, Objects);
	EXPECT_EQ(Log.Count("LogPivora", ELogVerbosity::Error, "Unable to get float frame parameters - 7"), 1u)
	    << Log.Dump();
	EXPECT_EQ(Value<int32>(Values, TEXT("Count")), 5);
	EXPECT_EQ(Value<FColor>(Values, TEXT("Tint")), FColor(9, 9, 9, 9));
}

// The level changed since the schema was saved: the objects expose more values than the scene has.
TEST_F(WrittenValuesTest, ApplicationStopsAtTheEndOfTheFetchedValues)
{
	struct FCase
	{
		size_t Kept;
		bool bTintWritten;
		bool bDensityWritten;
	};
	// Tint needs four values. With three it is left whole rather than partly filled, and the three
	// are not passed on to Density either: application ends there. Four values reach Tint and five
	// reach Density as well; with none, nothing is written. Count is the seventh value and is out
	// of reach in every case.
	for (const FCase& Case :
	     {FCase{3, false, false}, FCase{4, true, false}, FCase{5, true, true}, FCase{0, false, false}})
	{
		SCOPED_TRACE(Case.Kept);
		// All cases share one actor, so what the previous case wrote has to be undone first.
		Value<FColor>(Values, TEXT("Tint")) = FColor(9, 9, 9, 9);
		Value<uint8>(Values, TEXT("Density")) = 0;
		Value<int32>(Values, TEXT("Count")) = 5;
		const std::vector<std::string> Fewer(Keys.begin(), Keys.begin() + Case.Kept);
		FSchemaRecord Short({{"Values", Fewer, 6}});
		Server.Serve(Short.Get());
		Server.SetValues(6, std::vector<float>(Case.Kept, 1.0f));
		FObjectsSelector ShortSelector;
		ShortSelector.LoadSchema(World);
		// Leaves the fetch of ApplyParameters as the only one counted below.
		Server.ClearFetches();

		// Listing the actor twice asks for 34 values where at most five exist, so the end of the
		// frame must also hold for the objects that follow.
		UObject* const Objects[] = {Values, Values};
		ShortSelector.ApplyParameters(0, Objects);

		ASSERT_EQ(Server.Fetches().size(), 1u);
		// The size comes from the schema and not from what the objects expose. Even a scene
		// without parameters makes one fetch, of 0 bytes.
		EXPECT_EQ(Server.Fetches()[0].ByteSize, Case.Kept * 4);
		EXPECT_EQ(Value<FColor>(Values, TEXT("Tint")),
		          Case.bTintWritten ? FColor(255, 255, 255, 255) : FColor(9, 9, 9, 9));
		EXPECT_EQ(Value<uint8>(Values, TEXT("Density")), Case.bDensityWritten ? 1 : 0);
		EXPECT_EQ(Value<int32>(Values, TEXT("Count")), 5);
	}
}

namespace
{
	constexpr EPropertyFlags ExposedFlags = CPF_Edit | CPF_BlueprintVisible;

	// Two classes taking the same three values at different offsets and with different conversions,
	// so a layout derived for one writes wrong values into the other.
	struct FReuseClasses
	{
		// The order of the Add calls is the declaration order and so decides which value goes
		// where: value 0 is the float Speed in one class and the int Count in the other.
		FReuseClasses()
		{
			UPackage* Package = CreatePackage(TEXT("/Game/Runtime/LayoutReuse"));
			FRuntimeClassBuilder SpeedFirstBuilder(Package, TEXT("SpeedFirst_C"), UObject::StaticClass());
			SpeedFirstBuilder.AddFloatProperty(TEXT("Speed"), ExposedFlags);
			SpeedFirstBuilder.AddIntProperty(TEXT("Count"), ExposedFlags);
			SpeedFirstBuilder.AddBoolProperty(TEXT("Flag"), ExposedFlags);
			SpeedFirst = SpeedFirstBuilder.Finish();
			FRuntimeClassBuilder CountFirstBuilder(Package, TEXT("CountFirst_C"), UObject::StaticClass());
			CountFirstBuilder.AddIntProperty(TEXT("Count"), ExposedFlags);
			CountFirstBuilder.AddFloatProperty(TEXT("Speed"), ExposedFlags);
			CountFirstBuilder.AddFloatProperty(TEXT("Gain"), ExposedFlags);
			CountFirst = CountFirstBuilder.Finish();
			// The struct holds plain pointers, which the garbage collector does not see. Rooting
			// the package, the classes and the objects keeps them from being collected while the
			// test uses them.
			for (UObject* Object :
			     {static_cast<UObject*>(Package), static_cast<UObject*>(SpeedFirst), static_cast<UObject*>(CountFirst)})
			{
				Object->AddToRoot();
			}
			First = NewObject<UObject>(Package, SpeedFirst, TEXT("First"));
			Second = NewObject<UObject>(Package, SpeedFirst, TEXT("Second"));
			Other = NewObject<UObject>(Package, CountFirst, TEXT("Other"));
			for (UObject* Object : {First, Second, Other})
			{
				Object->AddToRoot();
			}
		}

		UClass* SpeedFirst = nullptr;
		UClass* CountFirst = nullptr;
		UObject* First = nullptr;
		UObject* Second = nullptr;
		UObject* Other = nullptr;
	};

	// Every variable of the objects to values no frame writes.
	void ResetVariables(std::initializer_list<UObject*> Objects)
	{
		for (UObject* Object : Objects)
		{
			Value<float>(Object, TEXT("Speed")) = -9.0f;
			Value<int32>(Object, TEXT("Count")) = -9;
			// Flag exists only in the first class and Gain only in the second, so looking up the
			// wrong one would find no property.
			if (Object->GetClass()->GetName() == TEXT("SpeedFirst_C"))
			{
				FindFProperty<FBoolProperty>(Object->GetClass(), TEXT("Flag"))
				    ->SetPropertyValue_InContainer(Object, false);
			}
			else
			{
				Value<float>(Object, TEXT("Gain")) = -9.0f;
			}
		}
	}
} // namespace

// The objects of a scene change between frames (another level blueprint instance, of the same or of a
// recompiled class) and the schema is reloaded: every frame writes by the layout of the objects it is given.
TEST(ParameterLayoutReuseTest, EveryFrameWritesByTheLayoutOfItsOwnObjects)
{
	const FReuseClasses Classes;
	UObject* const First = Classes.First;
	UObject* const Second = Classes.Second;
	UObject* const Other = Classes.Other;
	FSchemaRecord Record({{"Reuse", {"Speed", "Count", "Flag"}, 31}});
	FServedSchema Server;
	Server.Serve(Record.Get());
	// The fractions make a wrong layout visible: 7.75 is 7 in an int but stays 7.75 in a float,
	// and 2.5 becomes 2 where Count comes first.
	Server.SetValues(31, {2.5f, 7.75f, 1.0f});
	FObjectsSelector Selector;
	Selector.LoadSchema(GameWorld());
	ResetVariables({First, Second, Other});

	auto Apply = [&](std::initializer_list<UObject*> Objects)
	{
		// The object list is a view of a pointer and a length, so the vector has to stay alive
		// until the call returns.
		const std::vector<UObject*> List(Objects);
		Selector.ApplyParameters(0, FPivoraSceneSelector::FObjectList(List.data(), int32(List.size())));
	};
	auto ExpectSpeedFirst = [](UObject* Object, float Speed, int32 Count, bool bFlag)
	{
		EXPECT_EQ(Value<float>(Object, TEXT("Speed")), Speed);
		EXPECT_EQ(Value<int32>(Object, TEXT("Count")), Count);
		EXPECT_EQ(BoolValue(Object, TEXT("Flag")), bFlag);
	};

	Apply({First});
	// Repeating the same object covers a frame for which nothing has changed since the one before.
	Apply({First});
	ExpectSpeedFirst(First, 2.5f, 7, true);

	{
		SCOPED_TRACE("another object of the class");
		ResetVariables({First});
		Apply({Second});
		ExpectSpeedFirst(Second, 2.5f, 7, true);
		// First was reset before Second was applied, so its -9 values show that nothing was
		// written to the object of the earlier frame.
		ExpectSpeedFirst(First, -9.0f, -9, false);
	}
	{
		SCOPED_TRACE("an object of another class");
		// Values are written by position and the schema's names are not compared at this point:
		// the scene lists Speed, Count, Flag, yet Count takes 2.5 as 2, Speed takes 7.75 and Gain
		// takes 1.
		Apply({Other});
		EXPECT_EQ(Value<int32>(Other, TEXT("Count")), 2);
		EXPECT_EQ(Value<float>(Other, TEXT("Speed")), 7.75f);
		EXPECT_EQ(Value<float>(Other, TEXT("Gain")), 1.0f);
	}
	{
		SCOPED_TRACE("the object moved behind a null entry");
		ResetVariables({First, Other});
		// First now stands at index 1, and the previous frame was for Other at index 0, so neither
		// the old position nor the old class may be carried over.
		Apply({nullptr, First});
		ExpectSpeedFirst(First, 2.5f, 7, true);
		EXPECT_EQ(Value<int32>(Other, TEXT("Count")), -9);
	}
	{
		SCOPED_TRACE("a reloaded schema whose scene has fewer values");
		FSchemaRecord Shorter({{"Reuse", {"Speed", "Count"}, 32}});
		Server.Serve(Shorter.Get());
		Server.SetValues(32, {4.0f, 3.0f});
		Selector.LoadSchema(GameWorld());
		ResetVariables({First});
		// The object list equals that of the previous frame, so the schema is all that changed.
		// Two values are fetched now, and Flag stays false because there is no third.
		Apply({nullptr, First});
		ExpectSpeedFirst(First, 4.0f, 3, false);
	}
}
