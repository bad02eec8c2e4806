// Level blueprint drive bindings: each property kind driven by each variable type it takes, set when the variable was
// written before the world's tick, rates over fixed time steps, values that are not finite, and bindings that cannot
// work failing at map load with the file and the field.

#include "EngineTestEnvironment.h"
#include "TrackingTypes.h"

#include "Components/ExponentialHeightFogComponent.h"
#include "Components/ShapeComponent.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <type_traits>

using namespace EngineTest;

namespace
{
	/** A map whose level blueprint has a variable of every type and drives the actor Target (a box root and a sphere
	 * Knob), the fog Mist, the rootless Empty and Probe, a component of no scene, with Drive (JSON array items). */
	std::string DriveMap(const std::string& Drive)
	{
		// Drive is pasted as it stands between the brackets of the drive array, so a caller can
		// pass one object, several with commas between them, or something that is no object at
		// all, such as 3. The expected numbers in the tests below start from the placement written
		// here: Target at 10, 20, 30 with yaw 45 and scale 1, 2, 1, and Knob at 0, 0, 5 relative
		// to it. The variables have no default, so a test writes the values it needs.
		return R"({
	"blueprint": {
		"variables": [
			{ "name": "Flag", "type": "bool" },
			{ "name": "Step", "type": "byte" },
			{ "name": "Mode", "type": "byte", "enum": "/Game/Enums/EShowMode" },
			{ "name": "Look", "type": "byte", "enum": "/Script/UMG.ESlateVisibility" },
			{ "name": "Count", "type": "int" },
			{ "name": "Amount", "type": "float" },
			{ "name": "Shift", "type": "FVector" },
			{ "name": "Turn", "type": "FRotator" },
			{ "name": "Tint", "type": "FColor" },
			{ "name": "Glow", "type": "FLinearColor" },
			{ "name": "Label", "type": "FString" }
		],
		"drive": [ )" +
		       Drive +
		       R"( ]
	},
	"actors": [
		{
			"class": "Actor", "name": "Target", "location": [10, 20, 30], "rotation": [0, 45, 0], "scale": [1, 2, 1],
			"box": { "color": [10, 20, 30] },
			"components": [
				{ "class": "SphereComponent", "name": "Knob", "location": [0, 0, 5] },
				{ "class": "TrackingComponent", "name": "Probe" }
			]
		},
		{ "class": "ExponentialHeightFog", "name": "Mist" },
		{ "class": "Actor", "name": "Empty" }
	]
})";
	}

	// Plain pointers into a loaded map. They own nothing and do not keep the objects alive, so a
	// value of this type is for use while its map is the loaded one; the tests fetch a new one for
	// each map they load.
	struct FDriveWorld
	{
		// Null means that the map did not load, and then the other pointers are null too. Tests
		// check this one before they touch the rest.
		UWorld* World = nullptr;
		ALevelScriptActor* Script = nullptr;
		AActor* Target = nullptr;
		UShapeComponent* Box = nullptr;
		UShapeComponent* Knob = nullptr;
		UExponentialHeightFogComponent* Mist = nullptr;

		/** The world's value of a vector parameter of /Game/Materials/MPC_Show. */
		FLinearColor Parameter(const TCHAR* Name) const
		{
			// No test expects a colour of -1 in each channel, so a lookup that fails cannot pass
			// for a correct value in the caller's comparison.
			FLinearColor Value(-1, -1, -1, -1);
			UMaterialParameterCollection* Collection =
			    LoadObject<UMaterialParameterCollection>(nullptr, TEXT("/Game/Materials/MPC_Show"));
			// The value is read from this world's instance of the collection, because a binding
			// changes the instance and not the defaults in the asset. The && keeps a collection
			// that did not load from being used. EXPECT is needed here, as gtest's ASSERT macros
			// return without a value and this method returns one.
			EXPECT_TRUE(Collection &&
			            World->GetParameterCollectionInstance(Collection)->GetVectorParameterValue(FName(Name), Value));
			return Value;
		}

		// Writes a level blueprint variable directly in the script actor's memory. T has to be the
		// variable's exact storage type, since nothing is converted: an int needs int32 and a
		// byte, with or without an enum, needs uint8. That is why the callers spell out int32(4)
		// or uint8(2).
		template <typename T> void Set(const TCHAR* Name, const T& Value)
		{
			const FProperty* Property = Script->GetClass()->FindPropertyByName(FName(Name));
			// A failed ASSERT leaves this method but not the test that called it, so the name is
			// printed to show which write was skipped.
			ASSERT_NE(Property, nullptr) << ToUtf8(Name);
			if constexpr (std::is_same_v<T, bool>)
			{
				// A bool property can be one bit of a shared byte. Writing through the property
				// applies its mask, where a plain bool pointer could overwrite the neighbouring
				// bits.
				CastField<FBoolProperty>(Property)->SetPropertyValue_InContainer(Script, Value);
			}
			else
			{
				*Property->ContainerPtrToValuePtr<T>(Script) = Value;
			}
		}
	};

	/** Loads the drive map under Name; a world whose parts are null (and a test failure) when it does not load. */
	FDriveWorld LoadDriveMap(const std::string& Name, const std::string& Drive)
	{
		// The file has to exist before LoadMap looks for it. Name gives both the file name and the
		// package path, so the two stay in step, and each caller passes a name of its own.
		WriteProjectFile("Content/Maps/" + Name + ".umap", DriveMap(Drive));
		FDriveWorld Out;
		Out.World = LoadMap(FString(TEXT("/Game/Maps/")) + UTF8_TO_TCHAR(Name.c_str()));
		if (!Out.World)
		{
			// LoadMap has already recorded the failure with its error text. Leaving here keeps the
			// lookups below from going through a null world.
			return Out;
		}
		ULevel* Level = Out.World->PersistentLevel;
		Out.Script = Level->GetLevelScriptActor();
		// FindObjectFast searches directly inside the given outer object: actors are found in the
		// level, and components in their actor.
		Out.Target = FindObjectFast<AActor>(Level, TEXT("Target"));
		// The map gives this component no name; the root made from the actor's "box" entry is
		// called Box. It and the sphere Knob are both held as UShapeComponent, the base class that
		// has the ShapeColor the tests compare.
		Out.Box = FindObjectFast<UShapeComponent>(Out.Target, TEXT("Box"));
		Out.Knob = FindObjectFast<UShapeComponent>(Out.Target, TEXT("Knob"));
		Out.Mist = FindObjectFast<AActor>(Level, TEXT("Mist"))->FindComponentByClass<UExponentialHeightFogComponent>();
		return Out;
	}

	// Compares each axis on its own with a small tolerance, so a failure names the axis and float
	// rounding in the transform maths does not matter.
	void ExpectVector(const FVector& Actual, const FVector& Expected)
	{
		EXPECT_NEAR(Actual.X, Expected.X, 1e-3f);
		EXPECT_NEAR(Actual.Y, Expected.Y, 1e-3f);
		EXPECT_NEAR(Actual.Z, Expected.Z, 1e-3f);
	}
} // namespace

// Runs each row of the table in a map of its own, so no binding or written value carries over from
// one row to the next. The order is load, write, one tick, check.
TEST(DriveBindings, EachPropertyFollowsItsVariableInTheFrameItWasWritten)
{
	struct FCase
	{
		const char* Name;
		// One entry of the drive array. Where a number picks from "colors", the value times
		// "scale" is a position in the list, counted from zero: 2 gives the third colour, 0.5
		// between black and white gives 127.5, which becomes 128, and a byte of 200 with scale 0.1
		// gives 20, which is held at the last entry.
		const char* Binding;
		// Sets the variable after the map has loaded and before the single tick.
		std::function<void(FDriveWorld&)> Write;
		// Runs after exactly one tick, so a binding that reached its target a frame late would
		// fail here.
		std::function<void(FDriveWorld&)> Check;
	};
	// Transforms are offsets from the placement, not replacements for it. Shift 1, 2, 3 with scale
	// 2 moves Target from 10, 20, 30 to 12, 24, 36; Amount 1.5 along 0, 0, 10 lifts Knob from 5 to
	// 20; Count 4 with scale 0.5 adds 2 to each axis, turning scale 1, 2, 1 into 3, 4, 3. The
	// collection row that writes "framemarker" and reads FrameMarker relies on names being
	// compared without regard to case.
	const FCase Cases[] = {
	    {"vector moves the actor from where it was placed",
	     R"({ "variable": "Shift", "target": "Target", "property": "location", "scale": 2 })",
	     [](FDriveWorld& W) { W.Set(TEXT("Shift"), FVector(1, 2, 3)); },
	     [](FDriveWorld& W) { ExpectVector(W.Target->GetActorLocation(), FVector(12, 24, 36)); }},
	    {"number moves a component along the scale's axis",
	     R"({ "variable": "Amount", "target": "Target.Knob", "property": "location", "scale": [0, 0, 10] })",
	     [](FDriveWorld& W) { W.Set(TEXT("Amount"), 1.5f); },
	     [](FDriveWorld& W) { ExpectVector(W.Knob->GetRelativeLocation(), FVector(0, 0, 20)); }},
	    {"rotator turns the actor from its placed rotation",
	     R"({ "variable": "Turn", "target": "Target", "property": "rotation" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Turn"), FRotator(10, 20, 30)); },
	     [](FDriveWorld& W)
	     {
		     // The variable's angles are added to the placed ones axis by axis: pitch 0 + 10, yaw
		     // 45 + 20 and roll 0 + 30 give 10, 65, 30.
		     const FRotator Rotation = W.Target->GetRootComponent()->GetRelativeRotation();
		     EXPECT_TRUE(Rotation.Equals(FRotator(10, 65, 30), 1e-3f)) << ToUtf8(Rotation.ToString());
	     }},
	    {"int grows the placed scale",
	     R"({ "variable": "Count", "target": "Target", "property": "scale", "scale": 0.5 })",
	     [](FDriveWorld& W) { W.Set(TEXT("Count"), int32(4)); },
	     [](FDriveWorld& W) { ExpectVector(W.Target->GetActorScale3D(), FVector(3, 4, 3)); }},
	    {"FColor colours one shape exactly", R"({ "variable": "Tint", "target": "Target.Box", "property": "color" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Tint"), FColor(1, 2, 3, 4)); },
	     [](FDriveWorld& W)
	     {
		     // The odd alpha of 4 shows that the colour arrives byte for byte, without a trip
		     // through linear space or a forced opaque alpha.
		     EXPECT_EQ(W.Box->ShapeColor, FColor(1, 2, 3, 4));
		     // The binding names Target.Box, so the other shape of the same actor must keep its
		     // own colour.
		     EXPECT_NE(W.Knob->ShapeColor, FColor(1, 2, 3, 4));
	     }},
	    {"FLinearColor colours every shape of the actor, as sRGB",
	     R"({ "variable": "Glow", "target": "Target", "property": "color" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Glow"), FLinearColor(1, 0, 0, 1)); },
	     [](FDriveWorld& W)
	     {
		     // The target here is the actor and not one component, so both of its shapes must
		     // change. Linear red 1 becomes the byte 255.
		     EXPECT_EQ(W.Box->ShapeColor, FColor(255, 0, 0, 255));
		     EXPECT_EQ(W.Knob->ShapeColor, FColor(255, 0, 0, 255));
	     }},
	    {"FLinearColor colours fog exactly", R"({ "variable": "Glow", "target": "Mist", "property": "color" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Glow"), FLinearColor(0.1f, 0.2f, 0.3f, 1)); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Mist->FogInscatteringColor, FLinearColor(0.1f, 0.2f, 0.3f, 1)); }},
	    {"FColor colours fog in linear terms",
	     R"({ "variable": "Tint", "target": "Mist.HeightFogComponent", "property": "color" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Tint"), FColor(255, 128, 0)); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Mist->FogInscatteringColor, FLinearColor(FColor(255, 128, 0))); }},
	    {"enum byte picks a colour",
	     R"({ "variable": "Mode", "target": "Target.Box", "property": "color", "colors": ["#FF0000", "#00FF00", "#0000FF"] })",
	     [](FDriveWorld& W) { W.Set(TEXT("Mode"), uint8(2)); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Box->ShapeColor, FColor(0, 0, 255)); }},
	    {"native enum class (an enum property over a byte) picks a colour",
	     R"({ "variable": "Look", "target": "Target.Box", "property": "color", "colors": ["#FF0000", "#00FF00"] })",
	     [](FDriveWorld& W)
	     {
		     // Makes sure that the row really covers an enum property. If the variable were a
		     // plain byte property, the colour check would pass without testing this kind.
		     ASSERT_NE(CastField<FEnumProperty>(W.Script->GetClass()->FindPropertyByName(TEXT("Look"))), nullptr);
		     // An enum property over a byte is stored as one byte, so the value is written as
		     // uint8. Entry 1 picks the second colour, green.
		     W.Set(TEXT("Look"), uint8(1));
	     },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Box->ShapeColor, FColor(0, 255, 0)); }},
	    {"float blends between colours",
	     R"({ "variable": "Amount", "target": "Target.Box", "property": "color", "colors": [[0, 0, 0], [255, 255, 255]] })",
	     [](FDriveWorld& W) { W.Set(TEXT("Amount"), 0.5f); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Box->ShapeColor, FColor(128, 128, 128)); }},
	    {"scaled byte past the last colour stays on it",
	     R"({ "variable": "Step", "target": "Target.Box", "property": "color", "scale": 0.1, "colors": ["#FF0000", "#00FF00"] })",
	     [](FDriveWorld& W) { W.Set(TEXT("Step"), uint8(200)); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Box->ShapeColor, FColor(0, 255, 0)); }},
	    {"FColor sets the collection parameter of the world's instance",
	     R"({ "variable": "Tint", "target": "/Game/Materials/MPC_Show", "property": "parameter", "parameter": "framemarker" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Tint"), FColor(17, 34, 51, 255)); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Parameter(TEXT("FrameMarker")), FLinearColor(FColor(17, 34, 51, 255))); }},
	    {"FLinearColor sets the collection parameter exactly",
	     R"({ "variable": "Glow", "target": "/Game/Materials/MPC_Show", "property": "parameter", "parameter": "Accent" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Glow"), FLinearColor(0.1f, 0.2f, 0.3f, 1)); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Parameter(TEXT("Accent")), FLinearColor(0.1f, 0.2f, 0.3f, 1)); }},
	    {"number picks the collection parameter's colour",
	     R"({ "variable": "Count", "target": "/Game/Materials/MPC_Show", "property": "parameter", "parameter": "Accent", "colors": ["#000000", "#FF0000"] })",
	     [](FDriveWorld& W) { W.Set(TEXT("Count"), int32(1)); },
	     [](FDriveWorld& W) { EXPECT_EQ(W.Parameter(TEXT("Accent")), FLinearColor(1, 0, 0, 1)); }},
	    {"bool hides the actor", R"({ "variable": "Flag", "target": "Target", "property": "hidden" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Flag"), true); }, [](FDriveWorld& W) { EXPECT_TRUE(W.Target->IsHidden()); }},
	    {"inverted bool shows the actor while set",
	     R"({ "variable": "Flag", "target": "Target", "property": "hidden", "invert": true })",
	     [](FDriveWorld& W) { W.Set(TEXT("Flag"), false); }, [](FDriveWorld& W) { EXPECT_TRUE(W.Target->IsHidden()); }},
	    {"a number other than zero hides a component",
	     R"({ "variable": "Count", "target": "Target.Knob", "property": "hidden" })",
	     [](FDriveWorld& W) { W.Set(TEXT("Count"), int32(-3)); },
	     [](FDriveWorld& W)
	     {
		     // The value is -3, so the test for hiding must be "not zero" and not "greater than
		     // zero".
		     EXPECT_TRUE(W.Knob->IsHiddenInGame());
		     // Hiding one component must not hide the actor that owns it.
		     EXPECT_FALSE(W.Target->IsHidden());
	     }},
	};
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		const FCase& Case = Cases[Index];
		SCOPED_TRACE(Case.Name);
		// The index makes the map name unique, such as Driven0 and Driven1, so each row gets its
		// own file and package.
		FDriveWorld World = LoadDriveMap("Driven" + std::to_string(Index), Case.Binding);
		// Write and Check go through these pointers, so a map that did not load ends the whole
		// test and not just this row.
		ASSERT_NE(World.World, nullptr);
		// Shows that the one entry in the file became one binding, so a check that fails later is
		// about what the binding does and not about a lost entry.
		ASSERT_EQ(World.Script->DriveBindings.Num(), 1);
		Case.Write(World);
		Tick();
		Case.Check(World);
	}
}

// With "rate", each tick adds value x rate x time step to what the target already has, where
// "scale" sets an offset from the placement. The test covers a standstill, a steady second and a
// change of value on the way.
TEST(DriveBindings, RatesAdvanceByTheCurrentValueOverEachTimeStep)
{
	// Two of the bindings share Target but drive different properties, so they must not disturb
	// each other. Flag takes part as a number: true counts as 1 and false as 0.
	FDriveWorld World = LoadDriveMap("Rates", R"(
		{ "variable": "Amount", "target": "Target", "property": "rotation", "rate": [0, 90, 0] },
		{ "variable": "Shift", "target": "Target.Knob", "property": "location", "rate": 1 },
		{ "variable": "Flag", "target": "Target", "property": "scale", "rate": [0, 0, 0.5] })");
	ASSERT_NE(World.World, nullptr);
	ASSERT_EQ(World.Script->DriveBindings.Num(), 3);
	USceneComponent* Root = World.Target->GetRootComponent();

	// No variable has been written yet, so time passes with rates of zero and the placement has to
	// stay as it was.
	Tick(0.25f);
	EXPECT_TRUE(Root->GetRelativeRotation().Equals(FRotator(0, 45, 0), 1e-3f)) << "zero rates keep the placement";
	ExpectVector(World.Knob->GetRelativeLocation(), FVector(0, 0, 5));

	World.Set(TEXT("Amount"), 2.0f);
	World.Set(TEXT("Shift"), FVector(4, 0, -2));
	World.Set(TEXT("Flag"), true);
	// Four steps of 0.25 make one second. Yaw goes from 45 by 2 x 90 to 225, Knob from 0, 0, 5 by
	// 4, 0, -2 to 4, 0, 3, and the Z scale from 1 by 0.5 to 1.5.
	for (int32 Step = 0; Step < 4; ++Step)
	{
		Tick(0.25f);
	}
	// Equals compares normalised angles, so it does not matter whether the engine reports this yaw
	// as 225 or as -135.
	EXPECT_TRUE(Root->GetRelativeRotation().Equals(FRotator(0, 225, 0), 1e-3f))
	    << ToUtf8(Root->GetRelativeRotation().ToString());
	ExpectVector(World.Knob->GetRelativeLocation(), FVector(4, 0, 3));
	ExpectVector(Root->GetRelativeScale3D(), FVector(1, 2, 1.5f));

	// A rate of zero must stop the turn where it is. If the angle were worked out from the
	// placement again, it would jump back to 45.
	World.Set(TEXT("Amount"), 0.0f);
	World.Set(TEXT("Shift"), FVector(-8, 0, 0));
	// Two steps make half a second: Knob's X goes from 4 by -8 x 0.5 back to 0, while its Z stays
	// at the 3 it had reached. Flag is still true, so the scale goes on growing during these
	// ticks; it is not checked again.
	Tick(0.25f);
	Tick(0.25f);
	EXPECT_TRUE(Root->GetRelativeRotation().Equals(FRotator(0, 225, 0), 1e-3f));
	ExpectVector(World.Knob->GetRelativeLocation(), FVector(0, 0, 3));
}

TEST(DriveBindings, ValuesThatAreNotFiniteLeaveTheTargetsAsTheyWere)
{
	// One float drives an offset, a rate, a colour pick and a hidden flag, so a single bad value
	// reaches each of these paths in the same tick. Glow adds the path where the variable is
	// itself a colour.
	FDriveWorld World = LoadDriveMap("NotFinite", R"(
		{ "variable": "Amount", "target": "Target", "property": "location", "scale": [0, 0, 1] },
		{ "variable": "Amount", "target": "Target.Knob", "property": "rotation", "rate": [0, 10, 0] },
		{ "variable": "Amount", "target": "Target.Box", "property": "color", "colors": ["#000000", "#FFFFFF"] },
		{ "variable": "Amount", "target": "Target.Knob", "property": "hidden" },
		{ "variable": "Glow", "target": "Mist", "property": "color" })");
	ASSERT_NE(World.World, nullptr);
	// Good values come first, to move the targets away from their placement: Target's Z goes to 31
	// and Knob's yaw to 10 x 0.5 = 5. That makes "left as it was" different from "reset to where
	// it was placed".
	World.Set(TEXT("Amount"), 1.0f);
	World.Set(TEXT("Glow"), FLinearColor(0.2f, 0.3f, 0.4f, 1.0f));
	Tick(0.5f);
	// Taken after the good tick, as the state that each bad tick below must leave untouched.
	const FVector Location = World.Target->GetActorLocation();
	const FRotator Rotation = World.Knob->GetRelativeRotation();
	// These checks show that the bindings work with a good value. Without them, bindings that did
	// nothing at all would pass the rest of the test.
	ASSERT_EQ(World.Box->ShapeColor, FColor(255, 255, 255));
	ASSERT_TRUE(World.Knob->IsHiddenInGame());

	// Both values are needed, since a check for NaN alone would let infinity through. The targets
	// are not reset between the passes, so the second one also starts from the state the first one
	// left.
	for (const float Value : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
	{
		SCOPED_TRACE(Value);
		World.Set(TEXT("Amount"), Value);
		// Only the red channel is bad. The whole colour has to be dropped, because taking over the
		// good channels would change green from 0.3 to 0.
		World.Set(TEXT("Glow"), FLinearColor(Value, 0.0f, 0.0f, 1.0f));
		Tick(0.5f);
		// Exact comparison is right here, as the value should not have been written again. A NaN
		// that got through would fail too, since it equals nothing.
		EXPECT_EQ(World.Target->GetActorLocation(), Location);
		EXPECT_EQ(World.Knob->GetRelativeRotation(), Rotation);
		EXPECT_EQ(World.Box->ShapeColor, FColor(255, 255, 255));
		EXPECT_TRUE(World.Knob->IsHiddenInGame());
		EXPECT_EQ(World.Mist->FogInscatteringColor, FLinearColor(0.2f, 0.3f, 0.4f, 1.0f));
	}
}

// Each bad binding has to stop the load of its map with a message that starts with the file and
// the JSON path of the field, rather than load and do nothing.
TEST(DriveBindings, BindingsThatCannotWorkFailWithTheFileAndTheField)
{
	struct FCase
	{
		// The contents of the drive array. Each row has one entry, so the paths in the expected
		// messages start at drive[0].
		const char* Drive;
		// The start of the message after the file name. A row may stop early, as the one for
		// colors[1] does, which pins down the field and leaves the wording of the reason open.
		const char* FieldAndReason;
	};
	// The field named is the one that does not fit, which need not be the one with the odd text. A
	// colour variable driving location is reported at variable, a number driving color without a
	// list at the absent colors, and scale together with rate at rate.
	const FCase Cases[] = {
	    {"3", "blueprint.drive[0]: expected an object, got a number"},
	    {R"({ "target": "Target", "property": "location" })", "blueprint.drive[0].variable: missing"},
	    {R"({ "variable": "Shift", "target": "Target", "property": "location", "speed": 1 })",
	     "blueprint.drive[0].speed: unknown field"},
	    {R"({ "variable": "Nope", "target": "Target", "property": "location" })",
	     "blueprint.drive[0].variable: the level blueprint has no variable Nope"},
	    {R"({ "variable": "Label", "target": "Target", "property": "hidden" })",
	     "blueprint.drive[0].variable: Label is a FString, which drives nothing"},
	    {R"({ "variable": "Shift", "target": "Nobody", "property": "location" })",
	     "blueprint.drive[0].target: no actor Nobody in this level"},
	    {R"({ "variable": "Shift", "target": "Target.Nope", "property": "location" })",
	     "blueprint.drive[0].target: actor Target has no component Nope"},
	    {R"({ "variable": "Shift", "target": "Target", "property": "size" })",
	     "blueprint.drive[0].property: unknown property 'size'"},
	    {R"({ "variable": "Tint", "target": "Target", "property": "location" })",
	     "blueprint.drive[0].variable: Tint is a colour, which drives color only"},
	    {R"({ "variable": "Shift", "target": "Target", "property": "color" })",
	     "blueprint.drive[0].variable: Shift is a FVector, which gives no colour"},
	    {R"({ "variable": "Amount", "target": "Target", "property": "color" })",
	     "blueprint.drive[0].colors: Amount is a number: give the colours it picks from"},
	    {R"({ "variable": "Amount", "target": "Target", "property": "color", "colors": ["#FF0000", "red"] })",
	     "blueprint.drive[0].colors[1]:"},
	    {R"({ "variable": "Tint", "target": "Target", "property": "color", "colors": ["#FF0000"] })",
	     "blueprint.drive[0].colors: only a number variable driving color picks from colors"},
	    {R"({ "variable": "Tint", "target": "Target.Probe", "property": "color" })",
	     "blueprint.drive[0].target: Target.Probe has no colour"},
	    {R"({ "variable": "Tint", "target": "Empty", "property": "color" })",
	     "blueprint.drive[0].target: Empty has no shape or fog component to colour"},
	    {R"({ "variable": "Shift", "target": "Empty", "property": "location" })",
	     "blueprint.drive[0].target: Empty has no root component to move"},
	    {R"({ "variable": "Flag", "target": "Target.Probe", "property": "hidden" })",
	     "blueprint.drive[0].target: Target.Probe is not a scene component"},
	    {R"({ "variable": "Shift", "target": "Target", "property": "hidden" })",
	     "blueprint.drive[0].variable: hidden needs a bool or number variable, not FVector"},
	    {R"({ "variable": "Tint", "target": "Target", "property": "color", "rate": 1 })",
	     "blueprint.drive[0].rate: only location, rotation and scale change at a rate"},
	    {R"({ "variable": "Shift", "target": "Target", "property": "location", "scale": 1, "rate": 1 })",
	     "blueprint.drive[0].rate: give scale or rate, not both"},
	    {R"({ "variable": "Shift", "target": "Target", "property": "location", "scale": "big" })",
	     "blueprint.drive[0].scale: expected a number or [x, y, z]"},
	    {R"({ "variable": "Amount", "target": "Target", "property": "color", "scale": [1, 1, 1], "colors": ["#FF0000"] })",
	     "blueprint.drive[0].scale: expected a number"},
	    {R"({ "variable": "Flag", "target": "Target", "property": "hidden", "scale": 2 })",
	     "blueprint.drive[0].scale: only a transform, or a colour picked by a number, is scaled"},
	    {R"({ "variable": "Shift", "target": "Target", "property": "location", "invert": true })",
	     "blueprint.drive[0].invert: only hidden is inverted"},
	    {R"({ "variable": "Tint", "target": "/Game/Materials/MPC_Nope", "property": "parameter", "parameter": "FrameMarker" })",
	     "blueprint.drive[0].target: no material parameter collection /Game/Materials/MPC_Nope"},
	    {R"({ "variable": "Tint", "target": "/Game/Materials/MPC_Show", "property": "color" })",
	     "blueprint.drive[0].property: a material parameter collection takes property parameter"},
	    {R"({ "variable": "Tint", "target": "Target", "property": "parameter", "parameter": "FrameMarker" })",
	     "blueprint.drive[0].target: parameter needs a material parameter collection"},
	    {R"({ "variable": "Tint", "target": "/Game/Materials/MPC_Show", "property": "parameter" })",
	     "blueprint.drive[0].parameter: missing"},
	    {R"({ "variable": "Tint", "target": "/Game/Materials/MPC_Show", "property": "parameter", "parameter": "Glow" })",
	     "blueprint.drive[0].parameter: MPC_Show has no vector parameter Glow"},
	    {R"({ "variable": "Shift", "target": "/Game/Materials/MPC_Show", "property": "parameter", "parameter": "Accent" })",
	     "blueprint.drive[0].variable: Shift is a FVector, which gives no colour"},
	    {R"({ "variable": "Tint", "target": "Target", "property": "color", "parameter": "Accent" })",
	     "blueprint.drive[0].parameter: only property parameter names a parameter"},
	};
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		const std::string Name = "BrokenDrive" + std::to_string(Index);
		SCOPED_TRACE(Name);
		// The file is written here and not through LoadDriveMap, because that helper records a
		// test failure when a map does not load, which is the result wanted here.
		WriteProjectFile("Content/Maps/" + Name + ".umap", DriveMap(Cases[Index].Drive));
		FString Error;
		// Calls the engine itself for the same reason: the LoadMap of the test environment expects
		// success and does not hand back the error text.
		EXPECT_FALSE(
		    Engine().LoadMap(GameContext(), FString(TEXT("/Game/Maps/")) + UTF8_TO_TCHAR(Name.c_str()), Error));
		const std::string Message = ToUtf8(Error);
		const std::string Expected = "Maps/" + Name + ".umap: " + Cases[Index].FieldAndReason;
		// Searching backwards from position 0 can only match at the very start, so this tests for
		// a prefix. Text after the expected part is allowed, and text in front of it is not.
		EXPECT_EQ(Message.rfind(Expected, 0), 0u) << Message;
	}
}
