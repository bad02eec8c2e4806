// What garbage collection does to worlds: travel frees the old world and everything in it, unloading a streaming level
// frees that level's objects, the running world keeps what it plays with (down to the types of its level blueprint),
// and a plain pointer into a world that is gone is a use after free (seen by AddressSanitizer).

#include "EngineTestEnvironment.h"

#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

using namespace EngineTest;

namespace
{
#if defined(__SANITIZE_ADDRESS__)
	// The compiler defines the macro when it builds with AddressSanitizer. The death test at the
	// end reads this constant to decide whether it can run.
	constexpr bool bAddressSanitizer = true;
#else
	constexpr bool bAddressSanitizer = false;
#endif

	/** Weak pointers to the objects of one world that must all live or all be gone. */
	struct FWorldObjects
	{
		// Weak pointers do not keep their objects from being collected, so watching a world does
		// not change what happens to it. The name is for failure messages.
		TArray<TPair<FString, TWeakObjectPtr<UObject>>> Objects;

		void Add(const FString& Name, UObject* Object)
		{
			// A null object would count as gone from the start and let ExpectAlive(false) pass
			// without proving anything, so it is reported here.
			EXPECT_NE(Object, nullptr) << ToUtf8(Name);
			Objects.Add(TPair<FString, TWeakObjectPtr<UObject>>(Name, Object));
		}
		void ExpectAlive(bool bAlive) const
		{
			for (const auto& Entry : Objects)
			{
				EXPECT_EQ(Entry.Value.IsValid(), bAlive) << ToUtf8(Entry.Key);
			}
		}
	};

	// Relies on the Arena map having an actor named Tracker with at least one component, a level
	// blueprint, and two streaming levels of which the second is loaded. It must run while the
	// world is alive, since it follows raw pointers.
	FWorldObjects ArenaObjects(UWorld* Arena)
	{
		FWorldObjects Objects;
		AActor* Tracker = FindObjectFast<AActor>(Arena->PersistentLevel, TEXT("Tracker"));
		Objects.Add(TEXT("world"), Arena);
		Objects.Add(TEXT("package"), Arena->GetOutermost());
		Objects.Add(TEXT("persistent level"), Arena->PersistentLevel);
		Objects.Add(TEXT("actor"), Tracker);
		// A missing Tracker becomes a null entry that Add reports, instead of a crash here.
		Objects.Add(TEXT("component"), Tracker ? Tracker->GetComponents()[0] : nullptr);
		Objects.Add(TEXT("level blueprint"), Arena->PersistentLevel->GetLevelScriptActor());
		Objects.Add(TEXT("level blueprint class"), Arena->PersistentLevel->GetLevelScriptActor()->GetClass());
		Objects.Add(TEXT("streaming level"), Arena->GetStreamingLevels()[0]);
		Objects.Add(TEXT("streamed-in level"), Arena->GetStreamingLevels()[1]->GetLoadedLevel());
		return Objects;
	}
} // namespace

TEST(WorldLifetime, TravelFreesTheOldWorldAndTheNewOneKeepsWhatItPlays)
{
	UWorld* Arena = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(Arena, nullptr);
	const FWorldObjects Old = ArenaObjects(Arena);
	// Nothing refers to this package and it belongs to no world. If it is gone after the travel, a
	// garbage collection ran, and the old world was not merely taken apart by hand.
	const TWeakObjectPtr<UObject> Stray(NewObject<UPackage>(nullptr, TEXT("/Temp/Stray")));

	UGameplayStatics::OpenLevel(Arena, FName(TEXT("Stage")));
	Tick();
	UWorld* Stage = GameContext().World();
	ASSERT_NE(Stage, nullptr);
	ASSERT_EQ(Stage->GetName(), TEXT("Stage"));
	// Arena dangles from here on; the weak pointers gathered before the travel are the way to ask
	// about it.
	Old.ExpectAlive(false);
	EXPECT_FALSE(Stray.IsValid()) << "travel collects garbage";

	// The running world survives any collection with everything it plays with.
	FWorldObjects Current;
	AActor* Tracker = FindObjectFast<AActor>(Stage->PersistentLevel, TEXT("StageTracker"));
	Current.Add(TEXT("world"), Stage);
	Current.Add(TEXT("persistent level"), Stage->PersistentLevel);
	Current.Add(TEXT("actor"), Tracker);
	Current.Add(TEXT("camera"), FindObjectFast<AActor>(Stage->PersistentLevel, TEXT("Cam_Stage")));
	for (UActorComponent* Component : Tracker->GetComponents())
	{
		Current.Add(Component->GetName(), Component);
	}
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	Current.ExpectAlive(true);
	// Playing on after the collection would touch an object that was freed although the world
	// still uses it.
	Tick();
	EXPECT_TRUE(Stage->HasBegunPlay());
}

TEST(WorldLifetime, AWorldContextKeepsItsCurrentWorld)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Inactive, FName(TEXT("ContextWorld")));
	// A rooted world would survive by itself, and the checks below would say nothing about the
	// context.
	ASSERT_FALSE(World->IsRooted());
	const TWeakObjectPtr<UWorld> Weak(World);
	const TWeakObjectPtr<ULevel> Level(World->PersistentLevel);
	FWorldContext& Context = Engine().CreateNewWorldContext(EWorldType::Inactive);
	Context.SetCurrentWorld(World);
	// With RF_NoFlags no object is kept for its flags, so the world lives on through references
	// alone, here the context's.
	CollectGarbage(RF_NoFlags);
	EXPECT_TRUE(Weak.IsValid());
	EXPECT_TRUE(Level.IsValid());

	// The context is found by its world and removed, so the reference Context must not be used
	// after this call.
	Engine().DestroyWorldContext(World);
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(Weak.IsValid()) << "nothing holds the world once its context is gone";
	EXPECT_FALSE(Level.IsValid());
}

TEST(WorldLifetime, UnloadingAStreamingLevelFreesItsObjects)
{
	UWorld* Arena = LoadMap(TEXT("/Game/Maps/Arena"));
	ASSERT_NE(Arena, nullptr);
	ULevelStreaming* Lake = Arena->GetStreamingLevels()[1];
	ASSERT_TRUE(Lake->IsLevelLoaded());
	// The running map's level blueprint keeps the enum asset its Mode variable is made of.
	const FByteProperty* Mode =
	    FindFProperty<FByteProperty>(Arena->PersistentLevel->GetLevelScriptActor()->GetClass(), TEXT("Mode"));
	ASSERT_TRUE(Mode && Mode->Enum);
	// The enum is watched through the same collection as the streamed objects: they must go while
	// it stays, because the running level's blueprint class still uses it.
	const TWeakObjectPtr<UEnum> ModeEnum(Mode->Enum);
	FWorldObjects Streamed;
	Streamed.Add(TEXT("level"), Lake->GetLoadedLevel());
	// This is the world object the streamed level was loaded in, found through its outer. It is
	// not Arena, which keeps running.
	Streamed.Add(TEXT("level's world"), Lake->GetLoadedLevel()->GetTypedOuter<UWorld>());
	Streamed.Add(TEXT("camera"), FindObjectFast<AActor>(Lake->GetLoadedLevel(), TEXT("Cam_Lake")));

	// The request is carried out by the following tick, which also has to collect the level: the
	// test does not call CollectGarbage itself.
	UGameplayStatics::UnloadStreamLevel(Arena, FName(TEXT("Lake")), FLatentActionInfo(), true);
	Tick();
	ASSERT_FALSE(Lake->IsLevelLoaded());
	Streamed.ExpectAlive(false);
	ASSERT_TRUE(ModeEnum.IsValid());
	// Reading a name reaches into the enum's own data, beyond what the weak pointer's validity
	// says.
	EXPECT_EQ(ToUtf8(ModeEnum->GetNameStringByIndex(0)).empty(), false);
	EXPECT_TRUE(Lake->IsValidLowLevel()) << "the streaming level belongs to the running world";
	// The collector may null references to freed objects, so an unloaded level that stayed in the
	// list would show up as a null entry.
	EXPECT_FALSE(Arena->GetLevels().Contains(nullptr));

	// The same streaming level object is used again, so unloading must leave it fit to load a
	// fresh copy of the level.
	UGameplayStatics::LoadStreamLevel(Arena, FName(TEXT("Lake")), true, true, FLatentActionInfo());
	Tick();
	ASSERT_TRUE(Lake->IsLevelLoaded());
	EXPECT_NE(FindObjectFast<AActor>(Lake->GetLoadedLevel(), TEXT("Cam_Lake")), nullptr);
}

TEST(WorldLifetimeDeathTest, RawPointerToAnActorOfATravelledAwayWorldIsAUseAfterFree)
{
	// Without AddressSanitizer, reading freed memory may well go unnoticed, and the expected death
	// would not come.
	if (!bAddressSanitizer)
	{
		GTEST_SKIP() << "only AddressSanitizer sees a use after free";
	}
	// In this style the child process starts the test program anew and runs this test up to the
	// death statement, instead of continuing from a fork of a process that may have threads.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	// The whole travel happens inside the statement and so in the child process. Printing the
	// result makes the read through the dangling pointer count, and the pattern is matched against
	// the report on stderr.
	EXPECT_DEATH(
	    {
		    UWorld* Arena = LoadMap(TEXT("/Game/Maps/Arena"));
		    AActor* Tracker = FindObjectFast<AActor>(Arena->PersistentLevel, TEXT("Tracker"));
		    UGameplayStatics::OpenLevel(Arena, FName(TEXT("Stage")));
		    Tick();
		    fprintf(stderr, "%d\n", int(Tracker->HasActorBegunPlay()));
	    },
	    "heap-use-after-free");
}
