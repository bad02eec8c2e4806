// Garbage collection: what is a root, what a reached object keeps alive, what is swept (cycles included), references
// to destroyed objects cleared, weak pointers stale, classes built at run time (and the types of their properties)
// living as long as their instances.
#include "CollectorFixture.h"
#include "ReflectionFixture.h"
#include "TestSupport/EngineText.h"

#include "UObject/GCObject.h"
#include "UObject/Package.h"
#include "UObject/RuntimeClassBuilder.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	using PivoraTest::ToUtf8;

	// Keeps one object alive from outside the object system.
	struct FHeldObject : public FGCObject
	{
		UObject* Object = nullptr;
		// Makes Object reachable without a property or the root set; while Object is null it holds
		// nothing.
		void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
	};

	// A null Outer puts the node in the transient package. The package is not a holder: a node
	// lives on only if something reaches it or protects it.
	UFixtureNode* NewNode(const TCHAR* Name, UObject* Outer = nullptr, EObjectFlags Flags = RF_NoFlags)
	{
		return NewObject<UFixtureNode>(Outer ? Outer : (UObject*)GetTransientPackage(), FName(Name), Flags);
	}
} // namespace

// Each case makes a fresh Target, links it in one way, collects, and compares survival with the
// table. It then undoes every link and collects again, so the next case starts with the name
// "Target" free and an otherwise empty Root.
TEST(Collector, RootsKeepWhatTheyReachAndNothingElse)
{
	UFixtureNode* Root = NewNode(TEXT("Root"));
	Root->AddToRoot();
	FHeldObject Held;

	struct FCase
	{
		const char* Name;
		// Creation flags protect the target only when the collection names the same flag, as the
		// two RF_Standalone cases show: kept with RF_Standalone, swept with RF_NoFlags.
		EObjectFlags TargetFlags;
		// Makes the target reachable (or not); answers the keep flags of the collection.
		std::function<EObjectFlags(UFixtureNode* Target)> Arrange;
		bool bSurvives;
	};
	const FCase Cases[] = {
	    {"nothing refers to it", RF_NoFlags, [](UFixtureNode*) { return RF_NoFlags; }, false},
	    {"in the root set", RF_NoFlags,
	     [](UFixtureNode* Target)
	     {
		     Target->AddToRoot();
		     return RF_NoFlags;
	     },
	     true},
	    {"has a keep flag the collection names", RF_Standalone, [](UFixtureNode*) { return RF_Standalone; }, true},
	    {"has a keep flag the collection does not name", RF_Standalone, [](UFixtureNode*) { return RF_NoFlags; },
	     false},
	    {"object property of a root", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     Root->Next = Target;
		     return RF_NoFlags;
	     },
	     true},
	    {"array element of a root", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     Root->List.Add(Target);
		     return RF_NoFlags;
	     },
	     true},
	    {"set element of a root", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     Root->Set.Add(Target);
		     return RF_NoFlags;
	     },
	     true},
	    {"struct member of a root", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     Root->Link.Target = Target;
		     return RF_NoFlags;
	     },
	     true},
	    {"reported by a root's AddReferencedObjects", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     Root->Hidden = Target;
		     return RF_NoFlags;
	     },
	     true},
	    {"weak property of a root only", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     Root->Weak = Target;
		     return RF_NoFlags;
	     },
	     false},
	    {"reported by an FGCObject", RF_NoFlags,
	     [&Held](UFixtureNode* Target)
	     {
		     Held.Object = Target;
		     return RF_NoFlags;
	     },
	     true},
	    {"outer of an object a root reaches", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     // Root reaches only Inner. Target has no reference to it except as Inner's outer, so
		     // it survives because a live object keeps its outer alive.
		     Root->Next = NewNode(TEXT("Inner"), Target);
		     return RF_NoFlags;
	     },
	     true},
	    {"reached only through an unreachable object", RF_NoFlags,
	     [](UFixtureNode* Target)
	     {
		     // Stray points to Target but nothing points to Stray, so both are swept in the same
		     // collection.
		     NewNode(TEXT("Stray"))->Next = Target;
		     return RF_NoFlags;
	     },
	     false},
	    {"reached through a chain of references from a root", RF_NoFlags,
	     [Root](UFixtureNode* Target)
	     {
		     // The path is Root.List, then Middle.Link.Target, then Target, which mixes an array
		     // element and a struct member on the way.
		     UFixtureNode* Middle = NewNode(TEXT("Middle"));
		     Root->List.Add(Middle);
		     Middle->Link.Target = Target;
		     return RF_NoFlags;
	     },
	     true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UFixtureNode* Target = NewNode(TEXT("Target"), nullptr, Case.TargetFlags);
		// Watches the target without keeping it alive. The raw Target pointer may dangle after the
		// collection, so later steps go through Weak.
		const TWeakObjectPtr<UFixtureNode> Weak(Target);
		// Arrange runs while the argument is evaluated, so the links are in place before the
		// collection starts, and its result becomes the keep flags.
		CollectGarbage(Case.Arrange(Target));
		EXPECT_EQ(Weak.IsValid(), Case.bSurvives);
		EXPECT_EQ(FindObject<UFixtureNode>(GetTransientPackage(), TEXT("Target")) != nullptr, Case.bSurvives);
		EXPECT_TRUE(Root->IsValidLowLevel());

		// Null when the target was swept. Only the root set case needs the removal, but it is done
		// for every survivor.
		if (UFixtureNode* Survivor = Weak.Get())
		{
			Survivor->RemoveFromRoot();
		}
		// Weak is not reset here because it cannot keep the target alive.
		Root->Next = nullptr;
		Root->List.Reset();
		Root->Set.Reset();
		Root->Link.Target = nullptr;
		Root->Hidden = nullptr;
		Held.Object = nullptr;
		// With no keep flags, the RF_Standalone survivor is swept here as well.
		CollectGarbage(RF_NoFlags);
		EXPECT_FALSE(Weak.IsValid()) << "nothing holds it any more";
	}
	Root->RemoveFromRoot();
}

// The test holds these objects only through weak pointers and roots none of them, so their
// survival has to come from the object system itself.
TEST(Collector, CompiledInTypesTheirDefaultsAndTheTransientPackageStay)
{
	const TWeakObjectPtr<UClass> Class(UFixtureNode::StaticClass());
	const TWeakObjectPtr<UObject> Default(GetMutableDefault<UFixtureNode>());
	// The subobject that the owner's constructor made for the class default object.
	const TWeakObjectPtr<UObject> Subobject(GetMutableDefault<UFixtureOwner>()->Part);
	const TWeakObjectPtr<UScriptStruct> Struct(FFixtureLink::StaticStruct());
	const TWeakObjectPtr<UPackage> Transient(GetTransientPackage());
	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(Class.IsValid());
	EXPECT_TRUE(Default.IsValid());
	EXPECT_TRUE(Subobject.IsValid());
	EXPECT_TRUE(Struct.IsValid());
	EXPECT_TRUE(Transient.IsValid());
	// Creating a node shows that the package still works as an outer, beyond its weak pointer
	// being valid.
	EXPECT_EQ(NewNode(TEXT("AfterCollection"))->GetOuter(), (UObject*)GetTransientPackage());
}

// A and B refer to each other and B also contains itself, so reference counts would never drop to
// zero. They are swept because no root reaches the cycle.
TEST(Collector, CyclesAreCollectedAndEveryDestroyBeginsBeforeAnyFinishes)
{
	UFixtureNode* A = NewNode(TEXT("CycleA"));
	UFixtureNode* B = NewNode(TEXT("CycleB"));
	A->Next = B;
	B->List.Add(A);
	B->Set.Add(B);
	const TWeakObjectPtr<UFixtureNode> WeakA(A);
	const TWeakObjectPtr<UFixtureNode> WeakB(B);

	// The list is static and keeps lines from earlier destructions, so it is emptied just before
	// the collection under test.
	UFixtureNode::Destroyed().Reset();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakA.IsValid());
	EXPECT_FALSE(WeakB.IsValid());
	// Stale means that the pointer once named an object that is now gone; a pointer that was never
	// set is not stale.
	EXPECT_TRUE(WeakA.IsStale());
	EXPECT_EQ(FindObject<UFixtureNode>(GetTransientPackage(), TEXT("CycleA")), nullptr);

	const TArray<FString>& Lines = UFixtureNode::Destroyed();
	ASSERT_EQ(Lines.Num(), 4) << ToUtf8(FString::Join(Lines, TEXT(", ")));
	EXPECT_TRUE(Lines[0].StartsWith(TEXT("Begin ")) && Lines[1].StartsWith(TEXT("Begin ")));
	EXPECT_TRUE(Lines[2].StartsWith(TEXT("Finish ")) && Lines[3].StartsWith(TEXT("Finish ")));
}

// Doomed is held by a rooted node in every strong way the fixture has, and once weakly. The
// pending-kill mark must win over all of these, and no reference may be left dangling.
TEST(Collector, ReferencesToAnObjectDestroyedOnPurposeAreCleared)
{
	UFixtureNode* Root = NewNode(TEXT("Holder"));
	Root->AddToRoot();
	UFixtureNode* Doomed = NewNode(TEXT("Doomed"));
	UFixtureNode* Kept = NewNode(TEXT("Kept"));
	Root->Next = Doomed;
	Root->List = {Doomed, Kept};
	Root->Set.Add(Doomed);
	Root->Set.Add(Kept);
	Root->Link.Target = Doomed;
	Root->Hidden = Doomed;
	Root->Weak = Doomed;
	const TWeakObjectPtr<UFixtureNode> WeakDoomed(Doomed);

	Doomed->MarkPendingKill();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakDoomed.IsValid());
	EXPECT_EQ(Root->Next, nullptr);
	// The array keeps its length of 2, so Kept stays at index 1. The set cannot hold a cleared
	// slot in the same way and shrinks from 2 elements to 1.
	EXPECT_EQ(Root->List, (TArray<UObject*>{nullptr, Kept})) << "array entries are cleared in place";
	EXPECT_EQ(Root->Set.Num(), 1) << "a cleared set element leaves the set";
	EXPECT_TRUE(Root->Set.Contains(Kept));
	EXPECT_EQ(Root->Link.Target, nullptr);
	// Hidden is no property, so it can only be cleared through the reference that
	// AddReferencedObjects hands to the collector.
	EXPECT_EQ(Root->Hidden, nullptr);
	EXPECT_FALSE(Root->Weak.IsValid());
	// Kept shares the array and the set with Doomed and must come through their clean-up
	// untouched.
	EXPECT_EQ(FindObject<UFixtureNode>(GetTransientPackage(), TEXT("Kept")), Kept);

	Root->RemoveFromRoot();
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(FindObject<UFixtureNode>(GetTransientPackage(), TEXT("Kept")), nullptr);
}

// Root refers to a single instance, and everything else hangs on it: the instance keeps its class
// Child, which keeps Parent, the default object and the package, and Parent's Weather property
// keeps the enum.
TEST(Collector, ClassBuiltAtRunTimeLivesWhileAnInstanceDoes)
{
	UFixtureNode* Root = NewNode(TEXT("ClassUser"));
	Root->AddToRoot();
	UPackage* Package = CreatePackage(TEXT("/Game/Collect/Level"));
	TArray<FRuntimeEnumEntry> Entries;
	Entries.Add(FRuntimeEnumEntry{TEXT("Calm"), 0, FString(), FString(), false});
	UEnum* Weather = CreateRuntimeEnum(Package, TEXT("EWeather"), Entries);
	FRuntimeClassBuilder ParentBuilder(Package, TEXT("Parent_C"), UFixtureNode::StaticClass());
	ParentBuilder.AddIntProperty(TEXT("Lives"), CPF_Edit);
	ParentBuilder.AddByteProperty(TEXT("Weather"), CPF_Edit, Weather);
	UClass* Parent = ParentBuilder.Finish();
	FRuntimeClassBuilder ChildBuilder(Package, TEXT("Level_C"), Parent);
	UClass* Child = ChildBuilder.Finish();
	const TWeakObjectPtr<UClass> WeakParent(Parent);
	const TWeakObjectPtr<UClass> WeakChild(Child);
	const TWeakObjectPtr<UObject> WeakDefault(Child->GetDefaultObject());
	const TWeakObjectPtr<UEnum> WeakWeather(Weather);
	// The only link from a root to the run-time types.
	Root->Next = NewObject<UObject>(GetTransientPackage(), Child, TEXT("LevelInstance"));

	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(WeakChild.IsValid());
	EXPECT_TRUE(WeakParent.IsValid()) << "the super class of a live class";
	EXPECT_TRUE(WeakDefault.IsValid());
	EXPECT_TRUE(WeakWeather.IsValid()) << "the enum of a live class's property";
	ASSERT_NE(Root->Next, nullptr);
	EXPECT_EQ(Root->Next->GetClass(), Child);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Collect/Level")), Package) << "the outer of a live class";

	// Dropping that one link must free the whole group in one collection, unlike compiled-in
	// types, which stay without instances.
	Root->Next = nullptr;
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakChild.IsValid());
	EXPECT_FALSE(WeakParent.IsValid());
	EXPECT_FALSE(WeakDefault.IsValid());
	EXPECT_FALSE(WeakWeather.IsValid());
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Collect/Level")), nullptr);
	Root->RemoveFromRoot();
}
