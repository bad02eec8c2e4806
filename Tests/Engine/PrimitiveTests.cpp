// Shape primitives from level files: the box, plane, sphere and cylinder fields of an actor, the same shapes as
// component entries, and the errors of malformed shape fields.

#include "EngineTestEnvironment.h"

#include "Components/BoxComponent.h"
#include "Components/CylinderComponent.h"
#include "Components/PlaneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using namespace EngineTest;

// Walks a table of actor and component names through the Shapes map and compares what each
// component reports with the row. The Kit has three rows, of which only Head expects to be the
// root; Body and Mat must be present but not the root.
TEST(LevelPrimitives, EachShapeKindComesFromItsFieldOrAComponentEntry)
{
	UWorld* World = LoadMap(TEXT("/Game/Maps/Shapes"));
	ASSERT_NE(World, nullptr);

	struct FCase
	{
		const TCHAR* Actor;
		const TCHAR* Component;
		UClass* Class;
		EPrimitiveShape Shape;
		// In the form GetSceneShape returns: a sphere repeats its radius on the three axes, as in
		// (25, 25, 25), a cylinder gives its radius twice and then its half height, as in (15, 15,
		// 100), and a plane has a Z of 0.
		FVector Extent;
		FColor Color;
		bool bUnlit;
		bool bRoot;
	};
	const FColor DefaultColor(223, 149, 157, 255);
	const FCase Cases[] = {
	    {TEXT("Crate"), TEXT("Box"), UBoxComponent::StaticClass(), EPrimitiveShape::Box, FVector(10, 20, 30),
	     FColor(255, 0, 0), true, true},
	    {TEXT("Floor"), TEXT("Plane"), UPlaneComponent::StaticClass(), EPrimitiveShape::Plane, FVector(500, 400, 0),
	     FColor(128, 128, 128), false, true},
	    {TEXT("Ball"), TEXT("Sphere"), USphereComponent::StaticClass(), EPrimitiveShape::Sphere, FVector(25, 25, 25),
	     FColor(0, 255, 0, 128), false, true},
	    {TEXT("Pillar"), TEXT("Cylinder"), UCylinderComponent::StaticClass(), EPrimitiveShape::Cylinder,
	     FVector(15, 15, 100), FColor(0, 0, 255), false, true},
	    {TEXT("Kit"), TEXT("Head"), USphereComponent::StaticClass(), EPrimitiveShape::Sphere, FVector(20, 20, 20),
	     FColor(255, 255, 0), true, true},
	    {TEXT("Kit"), TEXT("Body"), UCylinderComponent::StaticClass(), EPrimitiveShape::Cylinder, FVector(10, 10, 40),
	     DefaultColor, false, false},
	    {TEXT("Kit"), TEXT("Mat"), UPlaneComponent::StaticClass(), EPrimitiveShape::Plane, FVector(30, 20, 0),
	     DefaultColor, false, false},
	    {TEXT("Ghost"), TEXT("Box"), UBoxComponent::StaticClass(), EPrimitiveShape::Box, FVector(32, 32, 32),
	     DefaultColor, false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(ToUtf8(Case.Actor) + "." + ToUtf8(Case.Component));
		AActor* Actor = FindObjectFast<AActor>(World->PersistentLevel, FName(Case.Actor));
		// A failed ASSERT leaves the whole test, so the rows after a missing actor or component
		// are not checked.
		ASSERT_NE(Actor, nullptr);
		UShapeComponent* Shape = FindObjectFast<UShapeComponent>(Actor, FName(Case.Component));
		ASSERT_NE(Shape, nullptr);
		EXPECT_EQ(Shape->GetClass(), Case.Class);
		EXPECT_TRUE(Shape->IsRegistered());
		// Compared with the flag rather than just asserted, so a component that wrongly became the
		// root fails too.
		EXPECT_EQ(Actor->GetRootComponent() == Shape, Case.bRoot);
		EPrimitiveShape Kind;
		FVector Extent;
		// Kind and Extent hold nothing meaningful until this call fills them, so its failure must
		// end the test before they are read.
		ASSERT_TRUE(Shape->GetSceneShape(Kind, Extent));
		EXPECT_EQ(Kind, Case.Shape);
		EXPECT_EQ(Extent, Case.Extent);
		EXPECT_EQ(Shape->ShapeColor, Case.Color);
		EXPECT_EQ(bool(Shape->bUnlit), Case.bUnlit);
	}

	const UShapeComponent* Body =
	    FindObjectFast<UShapeComponent>(FindObjectFast<AActor>(World->PersistentLevel, TEXT("Kit")), TEXT("Body"));
	ASSERT_NE(Body, nullptr);
	// The location is in world space, so for a component other than the root it covers the
	// attachment as well as the entry's own offset.
	EXPECT_EQ(Body->GetComponentLocation(), FVector(0, 300, -40));
}

TEST(LevelPrimitives, MalformedShapeFieldsFailWithTheFileAndTheField)
{
	struct FCase
	{
		// The JSON members placed after "class" in the only actor of the file, without the
		// enclosing braces.
		const char* Actor;
		// The start of the message after the file name. Entries that end in a colon pin down the
		// field and leave the wording of the reason free.
		const char* FieldAndReason;
	};
	const FCase Cases[] = {
	    {R"("sphere": { "extent": [1, 2, 3] })", "actors[0].sphere.extent: unknown field"},
	    {R"("sphere": { "radius": 0 })", "actors[0].sphere.radius: expected a number above 0"},
	    {R"("sphere": { "radius": "big" })", "actors[0].sphere.radius: expected a number"},
	    {R"("cylinder": { "radius": 5, "halfHeight": -1 })",
	     "actors[0].cylinder.halfHeight: expected a number above 0"},
	    {R"("plane": { "extent": [1, 2, 3] })", "actors[0].plane.extent:"},
	    {R"("box": { "extent": [1, 2] })", "actors[0].box.extent: expected [x, y, z]"},
	    {R"("box": { "unlit": "yes" })", "actors[0].box.unlit:"},
	    {R"("plane": { "color": [1, 2] })", "actors[0].plane.color:"},
	    {R"("cylinder": 3)", "actors[0].cylinder:"},
	    {R"("components": [{ "class": "BoxComponent", "name": "Sphere" }], "sphere": {})",
	     "actors[0].components[0].name: the actor already has a SphereComponent named Sphere"},
	};
	// The index gives each case its own map, BrokenShape0 to BrokenShape9, so no case can load the
	// file of another.
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		const std::string Name = "BrokenShape" + std::to_string(Index);
		SCOPED_TRACE(Name);
		WriteProjectFile("Content/Maps/" + Name + ".umap",
		                 std::string(R"({ "actors": [ { "class": "Actor", )") + Cases[Index].Actor + " } ] }");
		FString Error;
		EXPECT_FALSE(
		    Engine().LoadMap(GameContext(), FString(TEXT("/Game/Maps/")) + UTF8_TO_TCHAR(Name.c_str()), Error));
		const std::string Message = ToUtf8(Error);
		const std::string Expected = "Maps/" + Name + ".umap: " + Cases[Index].FieldAndReason;
		// rfind with position 0 can match only at the start, so this is a prefix test: 0 if the
		// message begins with Expected, npos otherwise.
		EXPECT_EQ(Message.rfind(Expected, 0), 0u) << Message;
	}
}
