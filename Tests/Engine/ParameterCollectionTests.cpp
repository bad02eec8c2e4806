// Material parameter collections: the asset's parameters and defaults, each world's own instance of it and the
// blueprint calls that reach that instance, a level blueprint driving a colour into it, and the shapes that take their
// colour from it, including a copy spawned from a template, as the renderer's copy of the scene sees them.

#include "EngineTestEnvironment.h"

#include "Components/ShapeComponent.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "SceneInterface.h"
#include "TestSupport/LogCapture.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
	// MarkedMap spells the same path out as a literal, for its drive target and for both
	// ColorCollection properties, and the expected log text of the unknown-parameter test holds it
	// too. Moving the asset means changing every one of them.
	const TCHAR* const ShowCollection = TEXT("/Game/Materials/MPC_Show");

	// The result can be null when the asset does not load, so tests that go on to use it assert on
	// it first. Loading an object that is already in memory yields that same object, which is what
	// lets a test compare a component's ColorCollection with this result by pointer.
	UMaterialParameterCollection* LoadShowCollection()
	{
		return LoadObject<UMaterialParameterCollection>(nullptr, ShowCollection);
	}

	/** Camera Cam carries the plane Marker coloured by the collection's FrameMarker, which the level blueprint drives
	 * from its FColor variable FrameMarker; Plain names a parameter the collection does not have. */
	const char* const MarkedMap = R"({
	"blueprint": {
		"variables": [ { "name": "FrameMarker", "type": "FColor", "instanceEditable": true } ],
		"drive": [ { "variable": "FrameMarker", "target": "/Game/Materials/MPC_Show", "property": "parameter", "parameter": "FrameMarker" } ]
	},
	"actors": [
		{
			"class": "CameraActor", "name": "Cam", "location": [0, 0, 100],
			"components": [
				{ "class": "PlaneComponent", "name": "Marker", "attachTo": "CameraComponent", "location": [20, 0, 2.8], "rotation": [90, 0, 0],
				  "properties": { "PlaneExtent": [0.4, 200], "bUnlit": true, "ShapeColor": [1, 2, 3],
				                  "ColorCollection": "/Game/Materials/MPC_Show", "ColorParameter": "FrameMarker" } }
			]
		},
		{ "class": "Actor", "name": "Plain",
		  "components": [ { "class": "PlaneComponent", "name": "Plane",
		                    "properties": { "ShapeColor": [9, 8, 7], "ColorCollection": "/Game/Materials/MPC_Show", "ColorParameter": "Nope" } } ] }
	]
})";

	// The map is written anew before each load, so a test that calls this does not depend on
	// another having run first. The relative path Content/Maps/Marked.umap and the package path
	// /Game/Maps/Marked name the same file and have to change together.
	UWorld* LoadMarkedMap()
	{
		WriteProjectFile("Content/Maps/Marked.umap", MarkedMap);
		return LoadMap(TEXT("/Game/Maps/Marked"));
	}

	// The search goes by outer and name: two actors may each own a component called Marker, and
	// the actor passed in decides which one is found. A null Actor gives null, so callers can nest
	// the actor lookup and check just the final result.
	UShapeComponent* FindShape(AActor* Actor, const TCHAR* Name)
	{
		return Actor ? FindObjectFast<UShapeComponent>(Actor, FName(Name)) : nullptr;
	}

	// Matches the component to its copy in the snapshot by ComponentId. A missing shape or
	// primitive is recorded as a failure and a default FColor is returned, so the remaining checks
	// of the test still run. EXPECT_NE is needed here because ASSERT_NE returns without a value
	// and would not compile in a function that returns a colour.
	FColor SnapshotColor(const FSceneSnapshot& Snapshot, const UShapeComponent* Shape)
	{
		const FPrimitiveSnapshot* Primitive = Shape ? Snapshot.FindPrimitive(Shape->ComponentId) : nullptr;
		EXPECT_NE(Primitive, nullptr);
		return Primitive ? Primitive->Color : FColor();
	}
} // namespace

TEST(ParameterCollection, TheAssetHoldsNamedParametersWithTheirDefaults)
{
	const UMaterialParameterCollection* Collection = LoadShowCollection();
	ASSERT_NE(Collection, nullptr);
	const FCollectionVectorParameter* Accent = Collection->GetVectorParameterByName(TEXT("accent"));
	ASSERT_NE(Accent, nullptr) << "names compare without regard to case";
	EXPECT_EQ(Accent->ParameterName, FName(TEXT("Accent")));
	EXPECT_EQ(Accent->DefaultValue, FLinearColor(1.0f, 0.5f, 0.25f, 1.0f));
	const FCollectionScalarParameter* Glow = Collection->GetScalarParameterByName(TEXT("Glow"));
	ASSERT_NE(Glow, nullptr);
	EXPECT_FLOAT_EQ(Glow->DefaultValue, 0.25f);
	// Glow was just found as a scalar, so a null here shows that the lookup keeps the two kinds
	// apart, not that the name is missing.
	EXPECT_EQ(Collection->GetVectorParameterByName(TEXT("Glow")), nullptr) << "a scalar is not a vector";
	EXPECT_EQ(Collection->GetScalarParameterByName(TEXT("Nope")), nullptr);
}

TEST(ParameterCollection, EachWorldHasOneInstanceStartingFromTheDefaults)
{
	UMaterialParameterCollection* Collection = LoadShowCollection();
	ASSERT_NE(Collection, nullptr);
	UWorld* World = LoadMarkedMap();
	ASSERT_NE(World, nullptr);
	// Plain serves merely as the context object from which the library calls find the world; its
	// own shape plays no part in this test.
	AActor* Context = FindObjectFast<AActor>(World->PersistentLevel, TEXT("Plain"));
	ASSERT_NE(Context, nullptr);

	UMaterialParameterCollectionInstance* Instance = World->GetParameterCollectionInstance(Collection);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(World->GetParameterCollectionInstance(Collection), Instance);
	EXPECT_EQ(Instance->GetCollection(), Collection);
	EXPECT_EQ(Instance->GetWorld(), World);
	// These reads come before any write, so the values expected are the defaults that the previous
	// test finds on the asset.
	EXPECT_EQ(UKismetMaterialLibrary::GetVectorParameterValue(Context, Collection, TEXT("Accent")),
	          FLinearColor(1.0f, 0.5f, 0.25f, 1.0f));
	EXPECT_FLOAT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(Context, Collection, TEXT("Glow")), 0.25f);

	// Written through the library as "accent" and read back from the instance as "Accent" below:
	// this shows that the library and Instance share one set of values, and that names ignore case
	// here too. The three-argument colour has alpha 1.
	UKismetMaterialLibrary::SetVectorParameterValue(Context, Collection, TEXT("accent"),
	                                                FLinearColor(0.1f, 0.2f, 0.3f));
	UKismetMaterialLibrary::SetScalarParameterValue(Context, Collection, TEXT("Glow"), 2.0f);
	FLinearColor Accent;
	ASSERT_TRUE(Instance->GetVectorParameterValue(TEXT("Accent"), Accent));
	EXPECT_EQ(Accent, FLinearColor(0.1f, 0.2f, 0.3f));
	EXPECT_FLOAT_EQ(UKismetMaterialLibrary::GetScalarParameterValue(Context, Collection, TEXT("Glow")), 2.0f);
	EXPECT_EQ(Collection->GetVectorParameterByName(TEXT("Accent"))->DefaultValue, FLinearColor(1.0f, 0.5f, 0.25f, 1.0f))
	    << "the asset keeps its defaults";

	// The second world is created after the first one's values were changed. Were the values
	// shared between worlds, the read below would give (0.1, 0.2, 0.3) and not the default (1,
	// 0.5, 0.25).
	UWorld* Other = UWorld::CreateWorld(EWorldType::Game, TEXT("OtherWorld"));
	ASSERT_NE(Other, nullptr);
	UMaterialParameterCollectionInstance* OtherInstance = Other->GetParameterCollectionInstance(Collection);
	ASSERT_NE(OtherInstance, nullptr);
	EXPECT_NE(OtherInstance, Instance);
	ASSERT_TRUE(OtherInstance->GetVectorParameterValue(TEXT("Accent"), Accent));
	EXPECT_EQ(Accent, FLinearColor(1.0f, 0.5f, 0.25f, 1.0f)) << "another world starts from the defaults";
	// No map load owns this world, so the test that created it also ends it.
	Other->DestroyWorld(false);
}

TEST(ParameterCollection, AnUnknownParameterChangesNothingAndIsLogged)
{
	UMaterialParameterCollection* Collection = LoadShowCollection();
	ASSERT_NE(Collection, nullptr);
	UWorld* World = LoadMarkedMap();
	ASSERT_NE(World, nullptr);
	AActor* Context = FindObjectFast<AActor>(World->PersistentLevel, TEXT("Plain"));
	UMaterialParameterCollectionInstance* Instance = World->GetParameterCollectionInstance(Collection);
	ASSERT_NE(Instance, nullptr);

	// Three ways to miss: a name the collection lacks, a scalar given to the vector setter, and a
	// vector given to the scalar setter. They run before the log capture begins, so they cannot
	// add to the count checked below.
	EXPECT_FALSE(Instance->SetVectorParameterValue(TEXT("Nope"), FLinearColor::White));
	EXPECT_FALSE(Instance->SetVectorParameterValue(TEXT("Glow"), FLinearColor::White));
	EXPECT_FALSE(Instance->SetScalarParameterValue(TEXT("Accent"), 1.0f));
	// Starts from a colour that is neither zero nor a default of the collection, so that a failed
	// read which wrote to its output would show.
	FLinearColor Value(0.5f, 0.5f, 0.5f, 0.5f);
	EXPECT_FALSE(Instance->GetVectorParameterValue(TEXT("Nope"), Value));
	EXPECT_EQ(Value, FLinearColor(0.5f, 0.5f, 0.5f, 0.5f));

	// Capturing starts here so that it covers one failing write and one failing read through the
	// library, which together make the two warnings expected below.
	PivoraTest::FLogCapture Log;
	UKismetMaterialLibrary::SetVectorParameterValue(Context, Collection, TEXT("Nope"), FLinearColor::White);
	// This getter returns the colour itself and has no success flag. A miss gives all zeros, alpha
	// included, which differs from opaque black (0, 0, 0, 1).
	EXPECT_EQ(UKismetMaterialLibrary::GetVectorParameterValue(Context, Collection, TEXT("Nope")),
	          FLinearColor(0, 0, 0, 0));
	EXPECT_EQ(Log.Count("LogMaterialParameterCollection", ELogVerbosity::Warning,
	                    "Invalid parameter 'Nope' for collection '/Game/Materials/MPC_Show.MPC_Show'"),
	          2u)
	    << Log.Dump();
}

TEST(ParameterCollection, TheDrivenColourReachesTheMarkerAndTheMarkerOfACopySpawnedFromItsCamera)
{
	UWorld* World = LoadMarkedMap();
	ASSERT_NE(World, nullptr);
	// The level script actor holds the blueprint variable FrameMarker, the source of the drive
	// declared in MarkedMap.
	ALevelScriptActor* Script = World->PersistentLevel->GetLevelScriptActor();
	AActor* Cam = FindObjectFast<AActor>(World->PersistentLevel, TEXT("Cam"));
	ASSERT_NE(Cam, nullptr);
	UShapeComponent* Marker = FindShape(Cam, TEXT("Marker"));
	ASSERT_NE(Marker, nullptr);
	EXPECT_EQ(Marker->ColorCollection, LoadShowCollection());
	EXPECT_EQ(Marker->GetAttachParent(), FindObjectFast<USceneComponent>(Cam, TEXT("CameraComponent")));
	UShapeComponent* Plain = FindShape(FindObjectFast<AActor>(World->PersistentLevel, TEXT("Plain")), TEXT("Plane"));

	// Has to come before the first tick and before anything asks for the world's instance. Opaque
	// black is the collection's value, not the (1, 2, 3) of the marker's own ShapeColor, so the
	// collection already decides the colour.
	EXPECT_EQ(SnapshotColor(*FSceneInterface::CaptureSnapshot(*World, 1), Marker), FColor(0, 0, 0, 255))
	    << "before the world has an instance, the collection's default";

	// The copy takes its state from Cam, so it is spawned with Cam's class. It needs a name of its
	// own because Cam is taken in the level.
	FActorSpawnParameters Spawn;
	Spawn.Template = Cam;
	Spawn.Name = TEXT("CamCopy");
	AActor* Copy = World->SpawnActor(Cam->GetClass(), nullptr, Spawn);
	ASSERT_NE(Copy, nullptr);
	UShapeComponent* CopyMarker = FindShape(Copy, TEXT("Marker"));
	ASSERT_NE(CopyMarker, nullptr);
	EXPECT_NE(CopyMarker, Marker);
	EXPECT_EQ(CopyMarker->ColorCollection, Marker->ColorCollection) << "an asset reference is shared";
	EXPECT_EQ(CopyMarker->ColorParameter, FName(TEXT("FrameMarker")));

	// FrameMarker is declared in the map's blueprint and has no C++ member, so it is found by name
	// through reflection and written through its property address.
	const FProperty* Variable = Script->GetClass()->FindPropertyByName(TEXT("FrameMarker"));
	ASSERT_NE(Variable, nullptr);
	// The first two colours differ in every channel, so swapped channels would show. The
	// comparison is exact: a byte colour has to survive the trip through the collection's
	// FLinearColor and back without being off by one.
	for (const FColor Code : {FColor(17, 34, 255), FColor(0, 136, 238), FColor(255, 255, 255)})
	{
		SCOPED_TRACE(ToUtf8(Code.ToString()));
		*Variable->ContainerPtrToValuePtr<FColor>(Script) = Code;
		// Writing the variable does not touch the collection; the drive carries the value over
		// during the tick. A snapshot taken before it would still show the previous colour.
		Tick();
		// One capture serves all three checks, so both markers and Plain are compared in the same
		// state of the scene.
		const FSceneSnapshotRef Snapshot = FSceneInterface::CaptureSnapshot(*World, 2);
		EXPECT_EQ(SnapshotColor(*Snapshot, Marker), Code);
		EXPECT_EQ(SnapshotColor(*Snapshot, CopyMarker), Code);
		// Its parameter "Nope" is not in the collection, so the shape falls back to its own
		// ShapeColor from the map and stays the same through all three passes.
		EXPECT_EQ(SnapshotColor(*Snapshot, Plain), FColor(9, 8, 7)) << "a parameter the collection lacks";
	}
}
