// Objects: construction, names and paths, lookup, default subobjects, weak pointers across destruction,
// garbage collection of pending-kill objects, casts.
#include "TestSupport/LogCapture.h"
#include "ReflectionFixture.h"

#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

using PivoraTest::ToUtf8;

// The objects nest as Package, Outer, Inner, Deeper, and most checks below follow from that chain.
TEST(Objects, NamesPathsAndLookup)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Names"));
	UFixtureObject* Outer = NewObject<UFixtureObject>(Package, TEXT("Outer"));
	UFixtureBase* Inner = NewObject<UFixtureBase>(Outer, TEXT("Inner"));
	UFixtureBase* Deeper = NewObject<UFixtureBase>(Inner, TEXT("Deeper"));

	EXPECT_EQ(ToUtf8(Outer->GetPathName()), "/Game/Lifetime/Names.Outer");
	// A colon follows the top-level object and dots separate what is nested below it. Inner's move
	// into the package later turns this path into "Names.Renamed:Deeper".
	EXPECT_EQ(ToUtf8(Deeper->GetPathName()), "/Game/Lifetime/Names.Outer:Inner.Deeper");
	EXPECT_EQ(ToUtf8(Inner->GetFullName()), "FixtureBase /Game/Lifetime/Names.Outer:Inner");
	EXPECT_EQ(Deeper->GetOutermost(), Package);
	EXPECT_EQ(Deeper->GetTypedOuter<UFixtureObject>(), Outer);
	EXPECT_TRUE(Deeper->IsIn(Outer));

	EXPECT_EQ(FindObject<UFixtureBase>(nullptr, TEXT("/Game/Lifetime/Names.Outer:Inner.Deeper")), Deeper);
	// Lookup ignores case in the package, object and subobject parts alike.
	EXPECT_EQ(FindObject<UFixtureBase>(nullptr, TEXT("/game/lifetime/names.OUTER:inner.deeper")), Deeper);
	EXPECT_EQ(FindObject<UFixtureBase>(Outer, TEXT("Inner")), Inner);
	// The name matches but Inner is only a UFixtureBase, so asking for the subclass finds nothing.
	EXPECT_EQ(FindObject<UFixtureObject>(Outer, TEXT("Inner")), nullptr);
	EXPECT_EQ(FindObject<UFixtureBase>(nullptr, TEXT("/Game/Lifetime/Names.Nobody")), nullptr);
	// The object exists only in memory, so loading must return it without needing a file.
	EXPECT_EQ(LoadObject<UFixtureBase>(nullptr, TEXT("/Game/Lifetime/Names.Outer:Inner")), Inner);

	UFixtureBase* Unnamed = NewObject<UFixtureBase>(Package);
	UFixtureBase* Unnamed2 = NewObject<UFixtureBase>(Package);
	EXPECT_NE(Unnamed->GetFName(), Unnamed2->GetFName());
	EXPECT_TRUE(ToUtf8(Unnamed->GetName()).rfind("FixtureBase_", 0) == 0);
	EXPECT_EQ(NewObject<UFixtureBase>()->GetOuter(), (UObject*)GetTransientPackage());

	// Changes name and outer in one call. Deeper moves along without being touched, because its
	// path is built from its outers.
	EXPECT_TRUE(Inner->Rename(TEXT("Renamed"), Package));
	EXPECT_EQ(FindObject<UFixtureBase>(Package, TEXT("Renamed")), Inner);
	EXPECT_EQ(ToUtf8(Deeper->GetPathName()), "/Game/Lifetime/Names.Renamed:Deeper");
	// The name is now taken in this package, so the rename is refused with false.
	EXPECT_FALSE(Unnamed->Rename(TEXT("Renamed"), Package));

	TArray<UObject*> InPackage;
	GetObjectsWithOuter(Package, InPackage, false);
	// Outer, the renamed Inner and the two unnamed objects make 4. Passing false leaves out nested
	// objects, so Deeper is not counted.
	EXPECT_EQ(InPackage.Num(), 4);
	int32 Iterated = 0;
	for (TObjectIterator<UFixtureObject> It; It; ++It)
	{
		// Other objects of this class may exist, so only Outer is counted; it must turn up exactly
		// once.
		Iterated += *It == Outer ? 1 : 0;
		EXPECT_FALSE(It->HasAnyFlags(RF_ClassDefaultObject));
	}
	EXPECT_EQ(Iterated, 1);
}

TEST(Objects, DefaultSubobjectsAndClassOverrides)
{
	UFixtureOwner* Owner = NewObject<UFixtureOwner>(GetTransientPackage(), TEXT("Owner"));
	ASSERT_NE(Owner->Part, nullptr);
	EXPECT_EQ(Owner->Part->GetOuter(), Owner);
	EXPECT_EQ(Owner->Part->GetClass(), UFixtureBase::StaticClass());
	EXPECT_TRUE(Owner->Part->HasAnyFlags(RF_DefaultSubObject));
	EXPECT_EQ(Owner->GetDefaultSubobjectByName(TEXT("Part")), Owner->Part);

	UFixtureOwnerWithObjectPart* Derived =
	    NewObject<UFixtureOwnerWithObjectPart>(GetTransientPackage(), TEXT("Derived"));
	// The base constructor asks for a UFixtureBase, but the subclass's override for the name
	// "Part" decides the class.
	EXPECT_EQ(Derived->Part->GetClass(), UFixtureObject::StaticClass());

	// An instance keeps its own subobject, not the one of the class default object.
	UFixtureOwner* Default = GetMutableDefault<UFixtureOwner>();
	EXPECT_TRUE(Default->Part->HasAnyFlags(RF_ArchetypeObject));
	EXPECT_NE(Owner->Part, Default->Part);
}

TEST(Objects, WeakPointersGoStaleAndCompareAsTheEngineDoes)
{
	UFixtureBase* A = NewObject<UFixtureBase>();
	UFixtureBase* B = NewObject<UFixtureBase>();
	TWeakObjectPtr<UFixtureBase> WeakA(A);
	TWeakObjectPtr<UFixtureBase> WeakA2 = A;
	TWeakObjectPtr<UFixtureBase> WeakB(B);
	TWeakObjectPtr<UFixtureBase> Null;
	EXPECT_TRUE(WeakA == WeakA2);
	EXPECT_FALSE(WeakA == WeakB);
	EXPECT_FALSE(WeakA == Null);
	EXPECT_FALSE(Null.IsStale());
	EXPECT_EQ(WeakA.Get(), A);

	// Marking does not free the object: Get() already hides it, while Get(true) still returns it
	// until it is destroyed.
	A->MarkPendingKill();
	EXPECT_EQ(WeakA.Get(), nullptr);
	EXPECT_EQ(WeakA.Get(true), A);
	EXPECT_TRUE(WeakA.IsStale());

	DestroyObjectImmediately(A);
	DestroyObjectImmediately(B);
	EXPECT_FALSE(WeakA.IsValid());
	EXPECT_TRUE(WeakA.IsStale());
	EXPECT_EQ(WeakA.Get(true), nullptr);
	// Neither refers to a live object: equal to each other and to null.
	EXPECT_TRUE(WeakA == WeakB);
	EXPECT_TRUE(WeakA == Null);
	EXPECT_TRUE(WeakA == nullptr);

	// A new object in the reused slot is not the old one.
	UFixtureBase* C = NewObject<UFixtureBase>();
	EXPECT_EQ(WeakA.Get(), nullptr);
	EXPECT_FALSE(WeakA == TWeakObjectPtr<UFixtureBase>(C));

	TArray<TWeakObjectPtr<UFixtureBase>> Registry = {WeakA, TWeakObjectPtr<UFixtureBase>(C), WeakB};
	// WeakA and WeakB are stale and so equal null, which makes Remove take both out; of 3 entries
	// only C's is left.
	Registry.Remove(TWeakObjectPtr<UFixtureBase>(nullptr));
	ASSERT_EQ(Registry.Num(), 1);
	EXPECT_EQ(Registry[0].Get(), C);
}

TEST(Objects, GarbageCollectionDestroysPendingKillObjectsAndClearsReferences)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Collect"));
	// Holder lives because a rooted object refers to it (and its package because it is Holder's outer).
	UFixtureObject* Keeper = NewObject<UFixtureObject>(GetTransientPackage(), TEXT("Keeper"));
	Keeper->AddToRoot();
	UFixtureObject* Holder = NewObject<UFixtureObject>(Package, TEXT("Holder"));
	Keeper->Other = Holder;
	UFixtureOwner* Doomed = NewObject<UFixtureOwner>(Package, TEXT("Doomed"));
	// Part is never marked itself. It goes because its only strong holder, Doomed, is destroyed,
	// and Holder's WeakOther does not keep it.
	UFixtureBase* Part = Doomed->Part;
	Holder->Other = Doomed;
	Holder->WeakOther = Part;
	FFixtureEntry Entry;
	Entry.Key = TEXT("kept");
	Holder->Entries.Add(Entry);
	TWeakObjectPtr<UFixtureBase> WeakPart(Part);

	Doomed->MarkPendingKill();
	// Runs with no keep flags, so Holder survives purely through Keeper's reference.
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(Holder->Other, nullptr);
	EXPECT_FALSE(WeakPart.IsValid());
	EXPECT_FALSE(Holder->WeakOther.IsValid());
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("Doomed")), nullptr);
	EXPECT_EQ(Holder->Entries.Num(), 1);
	EXPECT_EQ(Holder->GetOuter(), Package);

	// Root set and keep flags protect an object, even one marked pending kill.
	UFixtureBase* Rooted = NewObject<UFixtureBase>(Package, TEXT("Rooted"));
	UFixtureBase* Standalone = NewObject<UFixtureBase>(Package, TEXT("Standalone"), RF_Standalone);
	Rooted->AddToRoot();
	Rooted->MarkPendingKill();
	Standalone->MarkPendingKill();
	// Rooted is protected by the root set and Standalone by the named keep flag; each would be
	// swept without its protection.
	CollectGarbage(RF_Standalone);
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("Rooted")), Rooted);
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("Standalone")), Standalone);
	Rooted->RemoveFromRoot();
	// Both protections are now gone, the root entry by removal and the flag by not being named, so
	// the pending-kill marks take effect.
	CollectGarbage(RF_NoFlags);
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("Rooted")), nullptr);
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("Standalone")), nullptr);

	// Destroying a package destroys what it holds, even what is still referred to.
	TWeakObjectPtr<UFixtureObject> WeakHolder(Holder);
	// Keeper still refers to Holder at this point. Holder must go with its outer all the same, and
	// Keeper's reference must be cleared.
	Package->MarkPendingKill();
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(WeakHolder.IsValid());
	EXPECT_EQ(Keeper->Other, nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Lifetime/Collect")), nullptr);
	Keeper->RemoveFromRoot();
}

TEST(Objects, CastsAndTheCastFailureMessage)
{
	UFixtureObject* Object = NewObject<UFixtureObject>(GetTransientPackage(), TEXT("CastMe"));
	UObject* AsObject = Object;
	EXPECT_EQ(Cast<UFixtureBase>(AsObject), Object);
	EXPECT_EQ(Cast<UFixtureOwner>(AsObject), nullptr);
	// Cast passes null through quietly, whereas CastChecked below treats null as fatal.
	EXPECT_EQ(Cast<UFixtureBase>((UObject*)nullptr), nullptr);
	EXPECT_TRUE(AsObject->IsA<UFixtureBase>());
	EXPECT_EQ(CastChecked<UFixtureBase>(AsObject), Object);

	// The capture has to exist before the failing cast, or its message would be missed.
	PivoraTest::FLogCapture Log;
	EXPECT_EQ(CastLogError<UFixtureOwner>(AsObject), nullptr);
	EXPECT_TRUE(Log.Contains("LogCasts: Cast of FixtureObject /Engine/Transient.CastMe to FixtureOwner failed"))
	    << Log.Dump();
	// The fatal casts run in child processes, so the test carries on after them.
	EXPECT_DEATH(CastChecked<UFixtureOwner>(AsObject),
	             "Cast of FixtureObject /Engine/Transient.CastMe to FixtureOwner failed");
	EXPECT_DEATH(CastChecked<UFixtureOwner>((UObject*)nullptr), "Cast of nullptr to FixtureOwner failed");
}

// Creating an object under a taken name rebuilds it in place if the class is the same and is fatal
// if the class differs.
TEST(Objects, SameNameReplacesOrFails)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Lifetime/Replace"));
	UFixtureBase* First = NewObject<UFixtureBase>(Package, TEXT("Thing"));
	First->BaseValue = 99;
	TWeakObjectPtr<UFixtureBase> WeakFirst(First);
	UFixtureBase* Second = NewObject<UFixtureBase>(Package, TEXT("Thing"));
	// The address is reused but the contents are new: BaseValue is back from 99 to its default of
	// 7. WeakFirst must turn invalid even so, which means a weak pointer cannot go by address
	// alone.
	EXPECT_EQ(Second, First);
	EXPECT_EQ(Second->BaseValue, 7);
	EXPECT_FALSE(WeakFirst.IsValid());
	EXPECT_DEATH(NewObject<UFixtureObject>(Package, TEXT("Thing")), "Cannot replace existing object");
}
