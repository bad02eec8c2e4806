// A channel visibility component writes its owner into the visible or hidden actor list of each
// entry's channel, and every change takes exactly its earlier writes back first. The map has a
// channel shown by default (CamShown), one that shows only listed actors (CamOnlyListed), a camera
// without channel definition (PlainCam), and three actors with authored entries: Prop (one entry per
// camera), Twin (two entries for CamShown) and Plain (none); SubProp, in a streamed sub-level, names
// CamOnlyListed by path.

#include "PivoraChannelDefinition.h"
#include "PivoraChannelVisibility.h"

#include "TestWorld.h"

#include "TestSupport/EngineText.h"

#include "Camera/CameraActor.h"
#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <functional>

using namespace PivoraTest;

namespace
{
	// Counts instead of testing for presence, since an actor can stand in a list more than once. A
	// weak pointer to a destroyed actor gives null and matches no live actor.
	int32 Listed(const TArray<TWeakObjectPtr<AActor>>& List, const AActor* Actor)
	{
		int32 Count = 0;
		for (const TWeakObjectPtr<AActor>& Entry : List)
		{
			Count += Entry.Get() == Actor ? 1 : 0;
		}
		return Count;
	}

	// How often the actor stands in the channel's visible and hidden lists.
	std::pair<int32, int32> Lists(const ACameraActor* Camera, const AActor* Actor)
	{
		// Dereferenced without a check, so the camera must have a channel definition: PlainCam
		// cannot be passed here.
		const UPivoraChannelDefinition* Definition = Camera->FindComponentByClass<UPivoraChannelDefinition>();
		return {Listed(Definition->VisibleActors, Actor), Listed(Definition->HiddenActors, Actor)};
	}

	// Counts stale references too, which Listed cannot see because they no longer resolve to an
	// actor.
	std::pair<int32, int32> ListSizes(const ACameraActor* Camera)
	{
		const UPivoraChannelDefinition* Definition = Camera->FindComponentByClass<UPivoraChannelDefinition>();
		return {Definition->VisibleActors.Num(), Definition->HiddenActors.Num()};
	}

	// Each pair holds the count in the visible list, then the count in the hidden list.
	const std::pair<int32, int32> Nowhere{0, 0};
	const std::pair<int32, int32> VisibleOnce{1, 0};
	const std::pair<int32, int32> HiddenOnce{0, 1};

	// SetUp loads the map as a game world. PlayInEditor adds a second world and points the same
	// members at its actors, so the checks read alike for both while the game world stays loaded.
	class ChannelVisibilityTest : public ::testing::Test
	{
	protected:
		// An ASSERT inside Load returns from Load only; the wrapper carries the failure on to
		// SetUp, so that the test body does not run.
		void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(LoadTestMap(TEXT("/Game/Maps/Visibility")))); }

		void TearDown() override
		{
			// Set only when the test called PlayInEditor.
			if (PlayContext)
			{
				// The played world ends play and goes.
				FString Error;
				EXPECT_TRUE(GEngine->LoadMap(*PlayContext, TEXT("/Game/Maps/OnlyAuto"), Error)) << ToUtf8(Error);
			}
		}

		// Plays the map in the editor's way, in a world of its own (an instance not used before in this
		// process, so that its packages are new), and makes its actors the test's.
		void PlayInEditor()
		{
			// Static because each test has a fixture object of its own: the first call in the
			// process gets the prefix UEDPIE_0_, the next UEDPIE_1_.
			static int32 NextInstance = 0;
			PlayContext = &GEngine->CreateNewWorldContext(EWorldType::PIE);
			// Instance and prefix must be in the context before LoadMap, which works from the
			// context it is given.
			PlayContext->PIEInstance = NextInstance++;
			PlayContext->PIEPrefix = FString::Printf(TEXT("UEDPIE_%d_"), PlayContext->PIEInstance);
			FString Error;
			ASSERT_TRUE(GEngine->LoadMap(*PlayContext, TEXT("/Game/Maps/Visibility"), Error)) << ToUtf8(Error);
			ASSERT_NO_FATAL_FAILURE(Load(PlayContext->World()));
			ASSERT_TRUE(World->IsPlayInEditor());
		}

		// Points every member at the actors of the given world. After PlayInEditor the game
		// world's actors can no longer be reached through the members, so a test that still needs
		// one keeps its pointer beforehand.
		void Load(UWorld* InWorld)
		{
			World = InWorld;
			ASSERT_NE(World, nullptr);
			ULevel* Level = World->PersistentLevel;
			CamShown = Cast<ACameraActor>(FindActor(Level, TEXT("CamShown")));
			CamOnlyListed = Cast<ACameraActor>(FindActor(Level, TEXT("CamOnlyListed")));
			PlainCam = Cast<ACameraActor>(FindActor(Level, TEXT("PlainCam")));
			Prop = FindActor(Level, TEXT("Prop"));
			Twin = FindActor(Level, TEXT("Twin"));
			Plain = FindActor(Level, TEXT("Plain"));
			ASSERT_TRUE(CamShown && CamOnlyListed && PlainCam && Prop && Twin && Plain);
			PropVisibility = Prop->FindComponentByClass<UPivoraChannelVisibility>();
			TwinVisibility = Twin->FindComponentByClass<UPivoraChannelVisibility>();
			PlainVisibility = Plain->FindComponentByClass<UPivoraChannelVisibility>();
			// Plain has the component as well, just without entries, so the tests can fill it from
			// nothing.
			ASSERT_TRUE(PropVisibility && TwinVisibility && PlainVisibility);
		}

		FWorldContext* PlayContext = nullptr;
		UWorld* World = nullptr;
		ACameraActor* CamShown = nullptr;
		ACameraActor* CamOnlyListed = nullptr;
		ACameraActor* PlainCam = nullptr;
		AActor* Prop = nullptr;
		AActor* Twin = nullptr;
		AActor* Plain = nullptr;
		UPivoraChannelVisibility* PropVisibility = nullptr;
		UPivoraChannelVisibility* TwinVisibility = nullptr;
		UPivoraChannelVisibility* PlainVisibility = nullptr;
	};
} // namespace

TEST_F(ChannelVisibilityTest, AuthoredEntriesApplyAtBeginPlayWhereTheCameraIsAChannel)
{
	// One entry shows Prop to CamOnlyListed, the other hides it from PlainCam. Only the first can
	// be written, as PlainCam has no lists.
	ASSERT_EQ(PropVisibility->Entries.Num(), 2);
	EXPECT_EQ(PropVisibility->Entries[0].Camera.Get(), CamOnlyListed) << "the level's camera, by name";
	EXPECT_EQ(Lists(CamOnlyListed, Prop), VisibleOnce);
	ASSERT_EQ(PropVisibility->AppliedEntries.Num(), 1) << "PlainCam has no channel definition";
	EXPECT_TRUE(PropVisibility->AppliedEntries[0] == PropVisibility->Entries[0]);
	EXPECT_FALSE(PropVisibility->GetVisibility(PlainCam)) << "an entry answers even without a channel";
	// Prop has no entry for CamShown, so that channel's lists do not mention it.
	EXPECT_EQ(Lists(CamShown, Prop), Nowhere);

	// Without an entry the channel's default answers, and without a channel: visible.
	EXPECT_TRUE(PlainVisibility->GetVisibility(CamShown));
	// CamOnlyListed shows only listed actors, so its default is hidden; CamShown's is visible.
	EXPECT_FALSE(PlainVisibility->GetVisibility(CamOnlyListed));
	EXPECT_TRUE(PlainVisibility->GetVisibility(PlainCam));
	EXPECT_TRUE(PlainVisibility->GetVisibility(nullptr));
	EXPECT_TRUE(PlainVisibility->AppliedEntries.IsEmpty());
}

TEST_F(ChannelVisibilityTest, SetAndResetMoveTheOwnerBetweenTheChannelsLists)
{
	// One camera shows by default and the other does not, so each value is set once against the
	// default and once in agreement with it. Agreement still writes the actor into a list.
	for (ACameraActor* Camera : {CamShown, CamOnlyListed})
	{
		SCOPED_TRACE(ToUtf8(Camera->GetName()));
		const bool bDefault = Camera == CamShown;

		PlainVisibility->SetVisibility(Camera, false);
		EXPECT_EQ(Lists(Camera, Plain), HiddenOnce);
		PlainVisibility->SetVisibility(Camera, false);
		EXPECT_EQ(Lists(Camera, Plain), HiddenOnce) << "setting it again leaves one reference";
		EXPECT_FALSE(PlainVisibility->GetVisibility(Camera));

		// Changes the existing entry, so the owner leaves the hidden list and Entries stays at 1.
		PlainVisibility->SetVisibility(Camera, true);
		EXPECT_EQ(Lists(Camera, Plain), VisibleOnce);
		EXPECT_EQ(PlainVisibility->Entries.Num(), 1);
		EXPECT_TRUE(PlainVisibility->GetVisibility(Camera));

		// Removes the entry instead of setting it to the default, so the owner is in neither list
		// and the channel's own default answers again.
		PlainVisibility->ResetDefaultVisibility(Camera);
		EXPECT_EQ(Lists(Camera, Plain), Nowhere);
		EXPECT_TRUE(PlainVisibility->Entries.IsEmpty());
		EXPECT_TRUE(PlainVisibility->AppliedEntries.IsEmpty());
		EXPECT_EQ(PlainVisibility->GetVisibility(Camera), bDefault);
	}

	// A change for one camera keeps the owner's place in the other cameras' lists.
	PropVisibility->SetVisibility(CamShown, false);
	EXPECT_EQ(Lists(CamShown, Prop), HiddenOnce);
	EXPECT_EQ(Lists(CamOnlyListed, Prop), VisibleOnce);
	// Prop starts with entries for CamOnlyListed and PlainCam. Adding CamShown makes three and
	// this reset leaves two, of which only CamShown's can be applied.
	PropVisibility->ResetDefaultVisibility(CamOnlyListed);
	EXPECT_EQ(Lists(CamOnlyListed, Prop), Nowhere);
	EXPECT_EQ(Lists(CamShown, Prop), HiddenOnce);
	EXPECT_EQ(PropVisibility->Entries.Num(), 2) << "PlainCam's entry stays, unapplied";
	EXPECT_EQ(PropVisibility->AppliedEntries.Num(), 1);
}

TEST_F(ChannelVisibilityTest, TwoEntriesForOneCameraAreBothAppliedAndTheFirstAnswers)
{
	// The first entry hides Twin and the second shows it, and each is written to its own list.
	EXPECT_EQ(Lists(CamShown, Twin), std::make_pair(1, 1));
	EXPECT_EQ(TwinVisibility->AppliedEntries.Num(), 2);
	EXPECT_EQ(TwinVisibility->FindEntry(CamShown), &TwinVisibility->Entries[0]);
	EXPECT_FALSE(TwinVisibility->GetVisibility(CamShown));

	// Without taking back the earlier writes, this would give 2 and 2.
	TwinVisibility->Refresh();
	EXPECT_EQ(Lists(CamShown, Twin), std::make_pair(1, 1)) << "a refresh takes its own writes back first";
	// The first entry turns visible and joins the second, so the actor stands twice in the visible
	// list.
	TwinVisibility->SetVisibility(CamShown, true);
	EXPECT_EQ(Lists(CamShown, Twin), std::make_pair(2, 0)) << "only the first entry is set";
	// Unlike setting, resetting covers every entry for the camera: both are gone.
	TwinVisibility->ResetDefaultVisibility(CamShown);
	EXPECT_TRUE(TwinVisibility->Entries.IsEmpty());
	EXPECT_EQ(Lists(CamShown, Twin), Nowhere);
}

TEST_F(ChannelVisibilityTest, FindOrAddEntryAppendsAVisibleEntryOnce)
{
	EXPECT_EQ(PlainVisibility->FindEntry(CamShown), nullptr);
	// A reference into the Entries array, valid only until the array changes. The next call finds
	// the entry and adds nothing, so the addresses can be compared.
	FChannelVisibilityEntry& Added = PlainVisibility->FindOrAddEntry(CamShown);
	EXPECT_TRUE(Added.Visible);
	EXPECT_EQ(Added.Camera.Get(), CamShown);
	EXPECT_EQ(&PlainVisibility->FindOrAddEntry(CamShown), &Added);
	// A soft pointer built from the path text alone, with no camera object handed over.
	EXPECT_EQ(PlainVisibility->FindEntry(TSoftObjectPtr<ACameraActor>(FSoftObjectPath(CamShown->GetPathName()))),
	          &Added)
	    << "entries are found by path";
	EXPECT_EQ(PlainVisibility->Entries.Num(), 1);
	EXPECT_EQ(Lists(CamShown, Plain), Nowhere) << "finding an entry writes nothing";

	// The copy differs in one field at a time, so each field is shown to take part in the
	// comparison.
	FChannelVisibilityEntry Other = Added;
	EXPECT_TRUE(Other == Added && Other.Equals(Added));
	Other.Visible = false;
	// Joined with "or", so the check fails if either comparison still finds them equal.
	EXPECT_FALSE(Other == Added || Other.Equals(Added));
	Other.Visible = true;
	Other.Camera = CamOnlyListed;
	EXPECT_FALSE(Other == Added);
}

TEST_F(ChannelVisibilityTest, EndOfPlayTakesEveryWriteBackAndSkipsCamerasThatAreGone)
{
	// Gives Prop writes in two channels, one of which is about to lose its camera.
	PropVisibility->SetVisibility(CamShown, false);
	ASSERT_EQ(Lists(CamShown, Prop), HiddenOnce);
	ASSERT_EQ(Lists(CamOnlyListed, Prop), VisibleOnce);

	ASSERT_TRUE(CamOnlyListed->Destroy());
	// Taking back the write to the destroyed camera must be skipped without trouble; the write for
	// CamShown is renewed.
	PropVisibility->Refresh();
	EXPECT_EQ(PropVisibility->AppliedEntries.Num(), 1) << "the destroyed camera is no channel any more";

	// Destroying an actor ends play for its components, which take their writes back. Twin goes
	// too, because its two entries also stand in CamShown's lists.
	ASSERT_TRUE(Prop->Destroy());
	ASSERT_TRUE(Twin->Destroy());
	// Checked by size, since a reference to a destroyed actor would escape a search for that
	// actor.
	EXPECT_EQ(ListSizes(CamShown), Nowhere) << "not even stale references are left";
	// A destroyed actor's memory remains until garbage collection, so its component can still be
	// read here.
	EXPECT_TRUE(PropVisibility->AppliedEntries.IsEmpty());
}

TEST_F(ChannelVisibilityTest, EditsOfTheEntriesReapplyThemAndOtherEditsDoNot)
{
	FProperty* EntriesProperty = FindFProperty<FProperty>(UPivoraChannelVisibility::StaticClass(), TEXT("Entries"));
	// Inherited from the component base class; it stands for any property other than Entries.
	FProperty* OtherProperty = FindFProperty<FProperty>(UPivoraChannelVisibility::StaticClass(), TEXT("ComponentTags"));
	ASSERT_TRUE(EntriesProperty && OtherProperty);

	// One way of telling the component about an edit, and whether the component must then apply
	// its entries anew.
	struct FCase
	{
		const char* Name;
		std::function<void(UPivoraChannelVisibility*)> Notify;
		bool bReapplies;
	};
	const FCase Cases[] = {
	    {"change of Entries",
	     [&](UPivoraChannelVisibility* Component)
	     {
		     FPropertyChangedEvent Event(EntriesProperty, EPropertyChangeType::ValueSet);
		     Component->PostEditChangeProperty(Event);
	     },
	     true},
	    {"change of another property",
	     [&](UPivoraChannelVisibility* Component)
	     {
		     FPropertyChangedEvent Event(OtherProperty);
		     Component->PostEditChangeProperty(Event);
	     },
	     false},
	    {"change without property",
	     [&](UPivoraChannelVisibility* Component)
	     {
		     // Without a property the entries are not applied again. The channel definition
		     // component differs here: it takes such an event as a change of its list.
		     FPropertyChangedEvent Event(nullptr);
		     Component->PostEditChangeProperty(Event);
	     },
	     false},
	    {"chain change of Entries",
	     [&](UPivoraChannelVisibility* Component)
	     {
		     FEditPropertyChain Chain;
		     // The head of the chain is the member of the component itself, which is the one that
		     // has to be recognised.
		     Chain.AddHead(EntriesProperty);
		     FPropertyChangedChainEvent Event(Chain, FPropertyChangedEvent(EntriesProperty));
		     Component->PostEditChangeChainProperty(Event);
	     },
	     true},
	    {"chain change of another property",
	     [&](UPivoraChannelVisibility* Component)
	     {
		     FEditPropertyChain Chain;
		     Chain.AddHead(OtherProperty);
		     FPropertyChangedChainEvent Event(Chain, FPropertyChangedEvent(OtherProperty));
		     Component->PostEditChangeChainProperty(Event);
	     },
	     false},
	    {"undo", [](UPivoraChannelVisibility* Component) { Component->PostEditUndo(); }, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Each case starts with the owner written as hidden, so that both a reapplied and an
		// untouched state can be told apart.
		PlainVisibility->SetVisibility(CamShown, false);
		ASSERT_EQ(Lists(CamShown, Plain), HiddenOnce);

		// An edit of the list itself, then its notification.
		PlainVisibility->Entries[0].Visible = true;
		// The array is edited directly, past the component's functions, so nothing reaches the
		// channels until the notification. A new entry is visible by default.
		PlainVisibility->Entries.Add({});
		PlainVisibility->Entries.Last().Camera = CamOnlyListed;
		Case.Notify(PlainVisibility);
		// When reapplied, the first entry moves the owner from hidden to visible and the new one
		// adds it to CamOnlyListed. Otherwise both channels still show the state before the edit.
		EXPECT_EQ(Lists(CamShown, Plain), Case.bReapplies ? VisibleOnce : HiddenOnce);
		EXPECT_EQ(Lists(CamOnlyListed, Plain), Case.bReapplies ? VisibleOnce : Nowhere);

		// Refresh takes back what AppliedEntries records, not what Entries holds, so emptying
		// Entries first loses no write. The next case needs both channels empty.
		PlainVisibility->Entries.Reset();
		PlainVisibility->Refresh();
		ASSERT_EQ(Lists(CamShown, Plain), Nowhere);
		ASSERT_EQ(Lists(CamOnlyListed, Plain), Nowhere);
	}
}

TEST_F(ChannelVisibilityTest, PlayInEditorResolvesThePathEveryTime)
{
	// The two cameras swap names: the cached reference keeps the object it found, the path names the other.
	const auto SwapCameraNames = [](ACameraActor* A, ACameraActor* B)
	{
		// Both names are read before the first rename. The swap goes through a third name, because
		// two objects in one level cannot share a name.
		const FString NameA = A->GetName();
		const FString NameB = B->GetName();
		ASSERT_TRUE(A->Rename(TEXT("Swapping")));
		ASSERT_TRUE(B->Rename(*NameA));
		ASSERT_TRUE(A->Rename(*NameB));
	};

	ASSERT_NO_FATAL_FAILURE(SwapCameraNames(CamOnlyListed, CamShown));
	// The entry's path now names the object held in CamShown, but in a game the reference found
	// earlier still counts.
	PropVisibility->Refresh();
	EXPECT_EQ(Lists(CamOnlyListed, Prop), VisibleOnce) << "a game keeps the cached camera";
	EXPECT_EQ(Lists(CamShown, Prop), Nowhere);

	// The played world is loaded from the map, where the names are not swapped, and the members
	// now point at its copies.
	ASSERT_NO_FATAL_FAILURE(PlayInEditor());
	EXPECT_EQ(Lists(CamOnlyListed, Prop), VisibleOnce) << "the play-in-editor level's own camera";

	ASSERT_NO_FATAL_FAILURE(SwapCameraNames(CamOnlyListed, CamShown));
	// The path is resolved anew both for taking back and for writing, and both reach the object in
	// CamShown. The write in CamOnlyListed's list is therefore not touched, and Prop stands in
	// both.
	PropVisibility->Refresh();
	EXPECT_EQ(Lists(CamShown, Prop), VisibleOnce) << "the camera now at the path";
	EXPECT_EQ(Lists(CamOnlyListed, Prop), VisibleOnce) << "its old write was not found to be taken back";
}

TEST_F(ChannelVisibilityTest, AnEntryNamesACameraOfAnotherLevelByPath)
{
	// SubProp, in the streamed sub-level, names CamOnlyListed by its path in the persistent level.
	ULevelStreaming* Sub = FindStreamingLevel(World, TEXT("VisibilitySub"));
	ASSERT_TRUE(Sub && Sub->IsLevelLoaded());
	AActor* SubProp = FindActor(Sub->GetLoadedLevel(), TEXT("SubProp"));
	ASSERT_NE(SubProp, nullptr);
	// Written when the sub-level's actor began play, although the camera belongs to another level.
	EXPECT_EQ(Lists(CamOnlyListed, SubProp), VisibleOnce);

	// In the editor's play the path names the played copy of the persistent level.
	ACameraActor* GameCamera = CamOnlyListed;
	// Points CamOnlyListed at the played copy, which is why the game's camera was kept first.
	ASSERT_NO_FATAL_FAILURE(PlayInEditor());
	// World is now the played one, and its streaming levels carry the instance's prefix in their
	// names.
	Sub = FindStreamingLevel(World, PlayContext->PIEPrefix + TEXT("VisibilitySub"));
	ASSERT_TRUE(Sub && Sub->IsLevelLoaded());
	AActor* PlayedSubProp = FindActor(Sub->GetLoadedLevel(), TEXT("SubProp"));
	ASSERT_NE(PlayedSubProp, nullptr);
	const UPivoraChannelVisibility* Played = PlayedSubProp->FindComponentByClass<UPivoraChannelVisibility>();
	ASSERT_EQ(Played->Entries.Num(), 1);
	// Only the package name takes the prefix. With instance 1 the path begins
	// /Game/Maps/UEDPIE_1_Visibility and goes on with the plain object name Visibility.
	EXPECT_EQ(Played->Entries[0].Camera.ToString(), TEXT("/Game/Maps/") + PlayContext->PIEPrefix +
	                                                    TEXT("Visibility.Visibility:PersistentLevel.CamOnlyListed"));
	EXPECT_EQ(Lists(CamOnlyListed, PlayedSubProp), VisibleOnce);
	// Both worlds exist at once, and each actor is listed only by the camera of its own world.
	EXPECT_EQ(Lists(GameCamera, PlayedSubProp), Nowhere);
	EXPECT_EQ(Lists(GameCamera, SubProp), VisibleOnce);
}

TEST(ChannelVisibilityReflection, EntriesAndFunctionsAreReflectedForBlueprints)
{
	const UScriptStruct* Entry = FChannelVisibilityEntry::StaticStruct();
	ASSERT_NE(Entry, nullptr);
	// In declaration order, as the iterator visits them. The check on Count stops the loop before
	// it reads past this array.
	const TCHAR* const EntryMembers[] = {TEXT("Camera"), TEXT("Visible")};
	int32 Count = 0;
	for (TFieldIterator<FProperty> It(Entry); It; ++It, ++Count)
	{
		ASSERT_LT(Count, 2) << ToUtf8(It->GetName());
		EXPECT_EQ(It->GetName(), FString(EntryMembers[Count]));
		EXPECT_TRUE(It->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
		EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
		EXPECT_EQ(It->GetMetaData(TEXT("Category")), FString(TEXT("ChannelVisibilityEntry")));
	}
	EXPECT_EQ(Count, 2);
	// A soft reference holds a path, which lets an entry name a camera in a level other than its
	// own.
	const FSoftObjectProperty* Camera = CastField<FSoftObjectProperty>(Entry->FindPropertyByName(TEXT("Camera")));
	ASSERT_NE(Camera, nullptr);
	EXPECT_EQ(Camera->PropertyClass, ACameraActor::StaticClass());
	EXPECT_TRUE(Entry->HasMetaData(TEXT("BlueprintType")));

	UClass* Class = UPivoraChannelVisibility::StaticClass();
	TArray<FString> Members;
	// Only the members the class adds itself; those of the base component are left out.
	for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Members.Add(It->GetName());
		EXPECT_TRUE(It->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
		EXPECT_EQ(It->GetMetaData(TEXT("Category")), FString(TEXT("PivoraChannelVisibility")));
	}
	EXPECT_EQ(Members, TArray<FString>{TEXT("Entries")}) << "AppliedEntries is not reflected";
	EXPECT_TRUE(Class->HasMetaData(TEXT("BlueprintSpawnableComponent")));

	// A function Blueprints can call, and whether it is pure, which means a node without execution
	// pins.
	struct FExpectedFunction
	{
		const TCHAR* Name;
		bool bPure;
	};
	// Only the query is pure. The other three change entries or channel lists, so a Blueprint must
	// run them at a definite point.
	const FExpectedFunction Functions[] = {{TEXT("GetVisibility"), true},
	                                       {TEXT("SetVisibility"), false},
	                                       {TEXT("ResetDefaultVisibility"), false},
	                                       {TEXT("Refresh"), false}};
	for (const FExpectedFunction& Expected : Functions)
	{
		const UFunction* Function = Class->FindFunctionByName(Expected.Name);
		ASSERT_NE(Function, nullptr) << ToUtf8(Expected.Name);
		// All four flags are required together: callable from Blueprints, implemented in C++, not
		// overridable and public.
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Native | FUNC_Final | FUNC_Public))
		    << ToUtf8(Expected.Name);
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Expected.bPure) << ToUtf8(Expected.Name);
	}
}
