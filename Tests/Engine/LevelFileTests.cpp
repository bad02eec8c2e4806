// Map and asset files loaded into real worlds: level blueprints (variable flags, metadata, defaults, inheritance, enum
// bytes), actors with cameras, primitives and components, and malformed files whose errors name the file and the field.

#include "EngineTestEnvironment.h"
#include "TrackingTypes.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "CineCameraActor.h"
#include "CineCameraComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SlateWrapperTypes.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTest;

namespace
{
	// Accepts a null world and then returns null, so a caller needs just one check on the result.
	// Actors have the level as their outer object, which is where the name is looked up.
	AActor* FindActor(UWorld* World, const TCHAR* Name)
	{
		return World ? FindObjectFast<AActor>(World->PersistentLevel, FName(Name)) : nullptr;
	}

	// Returns a reference into the object's own memory, so it shows the current value and is good
	// only as long as the object is. T must be the exact storage type, as nothing is converted:
	// bytes and one-byte enums are read as uint8. Bools are read through their property instead,
	// because they may be packed as single bits.
	template <class T> const T& ValueOf(const UObject* Object, const TCHAR* Name)
	{
		const FProperty* Property = Object->GetClass()->FindPropertyByName(FName(Name));
		EXPECT_NE(Property, nullptr) << "no property " << ToUtf8(Name);
		return *Property->ContainerPtrToValuePtr<T>(Object);
	}
} // namespace

// Compares the properties that the map's own class declares with a table, in order, so an extra,
// absent or misplaced variable fails as well as a wrong flag.
TEST(LevelBlueprint, VariablesAreOwnPropertiesWithTheEngineFlagsAndMetadata)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	ALevelScriptActor* Script = World->PersistentLevel->GetLevelScriptActor();
	ASSERT_NE(Script, nullptr);
	UClass* Class = Script->GetClass();
	// The class takes the map's name with _C added, and the instance takes the class name with _0.
	EXPECT_EQ(Class->GetName(), TEXT("Arena_C"));
	EXPECT_EQ(Script->GetName(), TEXT("Arena_C_0"));
	// The script actor has to come before the actors listed in the file.
	EXPECT_EQ(World->PersistentLevel->Actors[0], Script);

	// One expected property. A null Category means that the property must not have that metadata
	// at all, and the clamp values are then not looked at.
	struct FExpected
	{
		const TCHAR* Name;
		uint64 Flags;
		const TCHAR* Category;
		const TCHAR* ClampMin;
		const TCHAR* ClampMax;
	};
	// The flags of an ordinary variable here. Limit adds the flag that stops edits on instances,
	// and Secret can be edited but is not visible to blueprints.
	constexpr uint64 Exposed = CPF_Edit | CPF_BlueprintVisible;
	// The rows are in the order in which the iterator below returns the properties, because they
	// are matched by position and not by name.
	const FExpected Expected[] = {
	    {TEXT("Speed"), Exposed, TEXT("Motion"), TEXT("0"), TEXT("10")},
	    {TEXT("Offset"), Exposed, nullptr, nullptr, nullptr},
	    {TEXT("Limit"), Exposed | CPF_DisableEditOnInstance, nullptr, nullptr, nullptr},
	    {TEXT("Secret"), CPF_Edit, nullptr, nullptr, nullptr},
	    {TEXT("Mode"), Exposed, nullptr, nullptr, nullptr},
	    {TEXT("Level"), Exposed, nullptr, nullptr, nullptr},
	    {TEXT("Visibility"), Exposed, nullptr, nullptr, nullptr},
	    {TEXT("Tint"), Exposed, nullptr, nullptr, nullptr},
	    {TEXT("Glow"), Exposed, nullptr, nullptr, nullptr},
	    {TEXT("Turn"), Exposed, nullptr, nullptr, nullptr},
	    {TEXT("Caption"), Exposed, nullptr, nullptr, nullptr},
	};

	int32 Index = 0;
	// ExcludeSuper leaves out what the parent blueprint declares, so BaseGain is not expected in
	// the table.
	for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It, ++Index)
	{
		// Guards the array access below: an extra property ends the test here with its name
		// instead of reading past the table.
		ASSERT_LT(Index, int32(UE_ARRAY_COUNT(Expected))) << "unexpected property " << ToUtf8(It->GetName());
		const FExpected& Row = Expected[Index];
		SCOPED_TRACE(ToUtf8(Row.Name));
		EXPECT_EQ(It->GetName(), Row.Name);
		// The mask keeps the three flags under test. Properties carry other flags as well, and
		// those must not affect the result.
		EXPECT_EQ(uint64(It->GetPropertyFlags()) & (CPF_Edit | CPF_BlueprintVisible | CPF_DisableEditOnInstance),
		          Row.Flags);
		EXPECT_EQ(It->HasMetaData(TEXT("Category")), Row.Category != nullptr);
		// Speed is the one row with a category, and it has both clamp values too, so they are
		// compared as the strings the metadata holds.
		if (Row.Category)
		{
			EXPECT_EQ(It->GetMetaData(TEXT("Category")), Row.Category);
			EXPECT_EQ(It->GetMetaData(TEXT("ClampMin")), Row.ClampMin);
			EXPECT_EQ(It->GetMetaData(TEXT("ClampMax")), Row.ClampMax);
		}
	}
	// The check in the loop catches extra properties; this one catches properties that are absent
	// at the end of the list.
	EXPECT_EQ(Index, int32(UE_ARRAY_COUNT(Expected)));

	EXPECT_TRUE(CastField<FFloatProperty>(Class->FindPropertyByName(TEXT("Speed"))) != nullptr);
	EXPECT_TRUE(CastField<FIntProperty>(Class->FindPropertyByName(TEXT("Limit"))) != nullptr);
	EXPECT_TRUE(CastField<FBoolProperty>(Class->FindPropertyByName(TEXT("Secret"))) != nullptr);
	EXPECT_TRUE(CastField<FStrProperty>(Class->FindPropertyByName(TEXT("Caption"))) != nullptr);
	const FStructProperty* Turn = CastField<FStructProperty>(Class->FindPropertyByName(TEXT("Turn")));
	ASSERT_NE(Turn, nullptr);
	// Compares the struct itself and not its name, so Turn must use the engine's own FRotator
	// type.
	EXPECT_EQ(Turn->Struct, TBaseStructure<FRotator>::Get());
}

// Reads the values from the script actor in the loaded level and not from the class, so it covers
// the whole way from the file to a live instance.
TEST(LevelBlueprint, InstanceStartsWithTheDefaultValues)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	const ALevelScriptActor* Script = World->PersistentLevel->GetLevelScriptActor();
	ASSERT_NE(Script, nullptr);

	EXPECT_FLOAT_EQ(ValueOf<float>(Script, TEXT("Speed")), 1.5f);
	EXPECT_EQ(ValueOf<FVector>(Script, TEXT("Offset")), FVector(1.0f, 2.0f, 3.0f));
	EXPECT_EQ(ValueOf<int32>(Script, TEXT("Limit")), 7);
	// Read through the property, which applies the bit mask a packed bool may need.
	EXPECT_TRUE(CastField<FBoolProperty>(Script->GetClass()->FindPropertyByName(TEXT("Secret")))
	                ->GetPropertyValue_InContainer(Script));
	EXPECT_EQ(ValueOf<uint8>(Script, TEXT("Mode")), 1);
	// Level is a byte without an enum, and 200 would not survive being handled as a signed byte.
	EXPECT_EQ(ValueOf<uint8>(Script, TEXT("Level")), 200);
	// This variable is an enum property, yet reading it as uint8 is right because its storage is
	// one byte; the test of the enum bindings checks that size.
	EXPECT_EQ(ValueOf<uint8>(Script, TEXT("Visibility")), uint8(ESlateVisibility::Hidden));
	EXPECT_EQ(ValueOf<FColor>(Script, TEXT("Tint")), FColor(255, 128, 0, 255));
	EXPECT_EQ(ValueOf<FLinearColor>(Script, TEXT("Glow")), FLinearColor(0.5f, 0.25f, 0.0f, 1.0f));
	EXPECT_EQ(ValueOf<FRotator>(Script, TEXT("Turn")), FRotator(10.0f, 20.0f, 30.0f));
	EXPECT_EQ(ValueOf<FString>(Script, TEXT("Caption")), TEXT("hello"));
}

TEST(LevelBlueprint, ParentBlueprintVariablesAreInheritedNotRedeclared)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	const ALevelScriptActor* Script = World->PersistentLevel->GetLevelScriptActor();
	ASSERT_NE(Script, nullptr);

	// The parent blueprint's class sits between the map's class and ALevelScriptActor, and its
	// path shows that it belongs to the blueprint's own package and not to the map's.
	UClass* Parent = Script->GetClass()->GetSuperClass();
	ASSERT_NE(Parent, nullptr);
	EXPECT_EQ(Parent->GetPathName(), TEXT("/Game/Blueprints/ShowBase.ShowBase_C"));
	EXPECT_TRUE(Parent->IsChildOf(ALevelScriptActor::StaticClass()));

	const FProperty* BaseGain = Script->GetClass()->FindPropertyByName(TEXT("BaseGain"));
	ASSERT_NE(BaseGain, nullptr);
	// The property is found through the map's class but owned by the parent, which is what makes
	// it inherited and not a copy. Its default of 3 must still reach the instance.
	EXPECT_EQ(BaseGain->GetOwnerClass(), Parent);
	EXPECT_FLOAT_EQ(ValueOf<float>(Script, TEXT("BaseGain")), 3.0f);
	// Goes through the properties declared by the map's class alone, since a second BaseGain there
	// would hide the inherited one from a lookup by name.
	for (TFieldIterator<FProperty> It(Script->GetClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		EXPECT_NE(It->GetName(), TEXT("BaseGain"));
	}
}

// A byte variable holds its enum as the blueprint compiler stores it: a byte property with the enum
// for an enum asset, an enum property over a byte for a native enum class.
TEST(LevelBlueprint, ByteVariablesAreBoundToTheirEnums)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);
	const FByteProperty* Mode = CastField<FByteProperty>(
	    World->PersistentLevel->GetLevelScriptActor()->GetClass()->FindPropertyByName(TEXT("Mode")));
	ASSERT_NE(Mode, nullptr);
	const UEnum* Enum = Mode->Enum;
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetPathName(), TEXT("/Game/Enums/EShowMode.EShowMode"));
	// The asset's three entries have the values 0 to 2. The maximum is 3 because an engine enum
	// also holds a closing _MAX entry, one past the last real one.
	EXPECT_EQ(Enum->GetMaxEnumValue(), 3);
	// Entry names carry the enum's name in front. The display name is separate text: entry 1 is
	// called Storm but shown as Heavy Storm.
	EXPECT_EQ(Enum->GetNameByIndex(1), FName(TEXT("EShowMode::Storm")));
	EXPECT_EQ(Enum->GetDisplayNameTextByIndex(0).ToString(), TEXT("Calm"));
	EXPECT_EQ(Enum->GetDisplayNameTextByIndex(1).ToString(), TEXT("Heavy Storm"));
	EXPECT_EQ(Enum->GetDisplayNameTextByIndex(2).ToString(), TEXT("Night"));

	const FByteProperty* Level = CastField<FByteProperty>(
	    World->PersistentLevel->GetLevelScriptActor()->GetClass()->FindPropertyByName(TEXT("Level")));
	ASSERT_NE(Level, nullptr);
	// A byte variable that names no enum is still a byte property, just with no enum attached.
	EXPECT_EQ(Level->Enum, nullptr);

	const FProperty* Visibility =
	    World->PersistentLevel->GetLevelScriptActor()->GetClass()->FindPropertyByName(TEXT("Visibility"));
	ASSERT_NE(Visibility, nullptr);
	// An enum property is not a kind of byte property, so this cast gives null. Code that handles
	// byte variables therefore has to look for both kinds.
	EXPECT_EQ(CastField<FByteProperty>(Visibility), nullptr);
	const FEnumProperty* VisibilityEnum = CastField<FEnumProperty>(Visibility);
	ASSERT_NE(VisibilityEnum, nullptr);
	EXPECT_EQ(VisibilityEnum->GetEnum(), StaticEnum<ESlateVisibility>());
	ASSERT_NE(VisibilityEnum->GetUnderlyingProperty(), nullptr);
	EXPECT_TRUE(VisibilityEnum->GetUnderlyingProperty()->IsA<FByteProperty>());
	// One byte of storage is what lets other tests read and write such a variable as uint8.
	EXPECT_EQ(VisibilityEnum->ElementSize, 1);
}

TEST(LevelActors, CamerasPrimitivesAndComponentsComeFromTheFile)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(World, nullptr);

	ACameraActor* Auto = Cast<ACameraActor>(FindActor(World, TEXT("Cam_Auto")));
	ASSERT_NE(Auto, nullptr);
	EXPECT_FLOAT_EQ(Auto->GetCameraComponent()->FieldOfView, 70.0f);
	EXPECT_TRUE(Auto->GetCameraComponent()->bConstrainAspectRatio);
	EXPECT_EQ(Auto->GetActorLocation(), FVector(0.0f, 0.0f, 100.0f));
	// Index 0 is the first player, so this camera takes over that player's view by itself.
	EXPECT_EQ(Auto->GetAutoActivatePlayerIndex(), 0);

	ACineCameraActor* Cine = Cast<ACineCameraActor>(FindActor(World, TEXT("Cam_Cine")));
	ASSERT_NE(Cine, nullptr);
	UCineCameraComponent* Lens = Cine->GetCineCameraComponent();
	ASSERT_NE(Lens, nullptr);
	EXPECT_FLOAT_EQ(Lens->Filmback.SensorWidth, 24.89f);
	EXPECT_FLOAT_EQ(Lens->Filmback.SensorHeight, 18.67f);
	EXPECT_FLOAT_EQ(Lens->CurrentFocalLength, 50.0f);
	// The field of view follows from the lens: 2 x atan(sensor width / (2 x focal length)). With a
	// width of 24.89 and a focal length of 50 that is 2 x atan(0.2489), or about 27.95 degrees.
	const float ExpectedFov = float(2.0 * std::atan(24.89 / 100.0) * 180.0 / 3.14159265358979323846);
	EXPECT_NEAR(Lens->FieldOfView, ExpectedFov, 1e-3f);
	// The aspect ratio comes from the sensor as well: 24.89 / 18.67 is about 1.333.
	EXPECT_NEAR(Lens->AspectRatio, 24.89f / 18.67f, 1e-5f);
	// A tolerance is used because the rotation goes through a quaternion and comes back slightly
	// rounded.
	EXPECT_NEAR(Cine->GetActorRotation().Yaw, 90.0f, 1e-3f);

	AActor* Crate = FindActor(World, TEXT("Crate"));
	ASSERT_NE(Crate, nullptr);
	UBoxComponent* Box = Cast<UBoxComponent>(Crate->GetRootComponent());
	ASSERT_NE(Box, nullptr);
	EXPECT_EQ(Box->GetName(), TEXT("Box"));
	EXPECT_EQ(Box->GetUnscaledBoxExtent(), FVector(50.0f, 50.0f, 50.0f));
	EXPECT_EQ(Box->ShapeColor, FColor(255, 0, 0, 255));
	UBoxComponent* Lid = FindObjectFast<UBoxComponent>(Crate, TEXT("Lid"));
	ASSERT_NE(Lid, nullptr);
	// Lid comes from the actor's component list and has to be attached to the root, so that it
	// moves with the crate.
	EXPECT_EQ(Lid->GetAttachParent(), Box);
	EXPECT_EQ(Lid->ShapeColor, FColor(0, 0, 255, 255));
	EXPECT_EQ(Lid->GetUnscaledBoxExtent(), FVector(50.0f, 50.0f, 5.0f));
	// This is the position in the world, so it includes the root's transform and would be wrong if
	// Lid were not attached or its transform were not up to date.
	EXPECT_EQ(Lid->GetComponentLocation(), FVector(0.0f, 0.0f, 110.0f));
	// Instance components are those added to this one actor and not by its class, which is how the
	// engine is told of a component that comes from the file.
	EXPECT_TRUE(Crate->GetInstanceComponents().Contains(Lid));

	AActor* Tracker = FindActor(World, TEXT("Tracker"));
	ASSERT_NE(Tracker, nullptr);
	UTrackingComponent* Probe = Tracker->FindComponentByClass<UTrackingComponent>();
	ASSERT_NE(Probe, nullptr);
	EXPECT_EQ(Probe->GetOwner(), Tracker);
	// By the time LoadMap returns, a component from the file has been registered and has begun
	// play like one that a class creates.
	EXPECT_TRUE(Probe->IsRegistered());
	EXPECT_TRUE(Probe->HasBegunPlay());
	EXPECT_EQ(Probe->GetWorld(), World);
}

// Each row is a broken map whose load must fail with the path of the field, leave the running
// world alone and leave no half-made package behind.
TEST(LevelFile, MalformedFilesFailWithTheFileAndTheField)
{
	// A good map is loaded first, so that there is a running world which the failed loads could
	// damage.
	UWorld* Before = LoadMap(TEXT("/Game/Maps/Stage"));
	ASSERT_NE(Before, nullptr);

	struct FCase
	{
		const char* Text;
		// The expected start of the message after the file name. Some rows stop early, such as the
		// plain "invalid JSON" for an actor list that is cut off.
		const char* FieldAndReason;
	};
	// Several rows put a good element before the bad one, as with actors[1] or viewportWidgets[1],
	// to show that the index counts properly and is not just zero. The default of 1e300 lies far
	// outside the enum, so it has to be refused before it is narrowed to a byte. The last row is
	// an empty file, which is an error and not an empty map.
	const FCase Cases[] = {
	    {R"({ "actors": [ { "class": "Actor" }, { "class": "Actor", "components": [ { "class": "/Script/Foo.Bar" } ] } ] })",
	     "actors[1].components[0].class: unknown class /Script/Foo.Bar"},
	    {R"({ "actors": [ { "class": "Actor", "locaton": [0, 0, 0] } ] })", "actors[0].locaton: unknown field"},
	    {R"({ "actors": [ { "class": "Actor", "location": [0, 0] } ] })", "actors[0].location: expected [x, y, z]"},
	    {R"({ "actors": [ { "class": "Actor", "name": "A" }, { "class": "Actor", "name": "A" } ] })",
	     "actors[1].name: the level already has an object named A"},
	    {R"({ "actors": [ { "class": "Actor", "properties": { "Nope": 1 } } ] })",
	     "actors[0].properties.Nope: Actor has no property Nope"},
	    {R"({ "actors": [ { "class": "CineCameraActor", "camera": { "fieldOfView": 60 } } ] })",
	     "actors[0].camera.fieldOfView: a cine camera's field of view"},
	    {R"({ "actors": [ { "class": "Actor", "components": [ { "class": "CameraActor" } ] } ] })",
	     "actors[0].components[0].class: class CameraActor does not derive from ActorComponent"},
	    {R"({ "blueprint": { "variables": [ { "name": "X", "type": "double" } ] } })",
	     "blueprint.variables[0].type: unknown type double"},
	    {R"({ "blueprint": { "variables": [ { "name": "X", "type": "int", "default": "ten" } ] } })",
	     "blueprint.variables[0].default: expected a whole number"},
	    {R"({ "blueprint": { "variables": [ { "name": "M", "type": "byte", "enum": "/Game/Enums/EShowMode", "default": "Typhoon" } ] } })",
	     "blueprint.variables[0].default: 'Typhoon' is not an entry of EShowMode"},
	    {R"({ "blueprint": { "variables": [ { "name": "M", "type": "byte", "enum": "/Game/Enums/EShowMode", "default": 1e300 } ] } })",
	     "blueprint.variables[0].default: 1e+300 is not a value of EShowMode"},
	    {R"({ "blueprint": { "parent": "/Game/Blueprints/ShowBase", "variables": [ { "name": "BaseGain", "type": "float" } ] } })",
	     "blueprint.variables[0].name: BaseGain is already declared by ShowBase_C"},
	    {R"({ "blueprint": { "parent": "CameraActor" } })",
	     "blueprint.parent: class CameraActor does not derive from LevelScriptActor"},
	    {R"({ "blueprint": { "viewportWidgets": "OverlayTestWidget" } })",
	     "blueprint.viewportWidgets: expected an array"},
	    {R"({ "blueprint": { "viewportWidgets": [42] } })",
	     "blueprint.viewportWidgets[0]: expected a widget class path, got a number"},
	    {R"({ "blueprint": { "viewportWidgets": ["OverlayTestWidget", "/Script/Foo.Bar"] } })",
	     "blueprint.viewportWidgets[1]: unknown class /Script/Foo.Bar"},
	    {R"({ "blueprint": { "viewportWidgets": ["/Script/Engine.CameraActor"] } })",
	     "blueprint.viewportWidgets[0]: class /Script/Engine.CameraActor does not derive from UserWidget"},
	    {R"({ "blueprint": { "viewportWidgets": ["/Script/UMG.UserWidget"] } })",
	     "blueprint.viewportWidgets[0]: class /Script/UMG.UserWidget is abstract"},
	    {R"({ "subLevels": [ "/Game/Maps/Nowhere" ] })", "subLevels[0]: no map /Game/Maps/Nowhere"},
	    {R"({ "actors": [ )", "invalid JSON"},
	    {"", "invalid JSON: Unexpected end of input"},
	};

	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		const std::string Name = "Broken" + std::to_string(Index);
		SCOPED_TRACE(Name);
		WriteProjectFile("Content/Maps/" + Name + ".umap", Cases[Index].Text);

		FString Error;
		// Calls the engine directly, since the LoadMap helper would record the wanted failure as a
		// test failure.
		EXPECT_FALSE(
		    Engine().LoadMap(GameContext(), FString(TEXT("/Game/Maps/")) + UTF8_TO_TCHAR(Name.c_str()), Error));
		const std::string Message = ToUtf8(Error);
		const std::string Expected = "Maps/" + Name + ".umap: " + Cases[Index].FieldAndReason;
		// True only when the message begins with the expected text; whatever follows is ignored.
		EXPECT_EQ(Message.rfind(Expected, 0), 0u) << Message;
		// The file has to be rejected before the old world is given up, so the game still has a
		// world after a failed load.
		EXPECT_EQ(GameContext().World(), Before);
		// A package left over from the failed load could be found later under the same path and be
		// taken for a loaded map.
		EXPECT_EQ(FindPackage(nullptr, *(FString(TEXT("/Game/Maps/")) + UTF8_TO_TCHAR(Name.c_str()))), nullptr);
	}
	// After the whole series of failures the first world must still be in play, and not merely
	// still be pointed to.
	EXPECT_TRUE(Before->HasBegunPlay());
}
