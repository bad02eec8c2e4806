// Cameras carrying the channel definition component register under their object names while their
// level plays; the registry answers the newest camera of a channel, or the play world's default camera.

#include "PivoraChannelDefinition.h"

#include "TestWorld.h"

#include "TestSupport/LogCapture.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Engine/Level.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// Used by the play test below, which expects the first message once and the second not at all.
	const char* const AddError = "Unable to add, Channel definition component not on camera actor.";
	const char* const RemoveError = "Unable to remove, Channel definition component not on camera actor.";

	// Counts only errors of the component's own log category, so other engine output during a map
	// load does not matter.
	size_t ChannelErrors(const FLogCapture& Log, const char* Text)
	{
		return Log.Count("LogPivoraChannelDefinition", ELogVerbosity::Error, Text);
	}

	// Every test starts from a map loaded anew. Two cameras are named CamA, one in the persistent
	// level and one in the streamed sub-level, so the tests can tell sharing a channel from
	// replacing a camera in it.
	class ChannelDefinitionTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = LoadTestMap(TEXT("/Game/Maps/Cameras"));
			ASSERT_NE(World, nullptr);
			ULevelStreaming* Sub = FindStreamingLevel(World, TEXT("CamerasSub"));
			// The sub-level's actors can be looked up only once it is loaded. A fatal failure in
			// SetUp keeps the test body from running on null pointers.
			ASSERT_TRUE(Sub && Sub->IsLevelLoaded());
			CamA = Cast<ACameraActor>(FindActor(World->PersistentLevel, TEXT("CamA")));
			SubCamA = Cast<ACameraActor>(FindActor(Sub->GetLoadedLevel(), TEXT("CamA")));
			PlainCam = Cast<ACameraActor>(FindActor(World->PersistentLevel, TEXT("PlainCam")));
			// A cast gives null for an actor of another class as well as for a missing one, so
			// this covers both.
			ASSERT_TRUE(CamA && SubCamA && PlainCam);
			Channel = CamA->FindComponentByClass<UPivoraChannelDefinition>();
			ASSERT_NE(Channel, nullptr);
		}

		UWorld* World = nullptr;
		ACameraActor* CamA = nullptr;
		ACameraActor* SubCamA = nullptr;
		ACameraActor* PlainCam = nullptr;
		// The component of the persistent level's CamA, not that of SubCamA.
		UPivoraChannelDefinition* Channel = nullptr;
	};
} // namespace

TEST_F(ChannelDefinitionTest, CamerasOfOneNameShareTheChannelNewestFirst)
{
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCameraNum(TEXT("CamA")), 2u);
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCamera(TEXT("CamA")).Get(), SubCamA)
	    << "the sub-level's camera began play last";
	// Channel names are matched without regard to case.
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCamera(TEXT("cama")).Get(), SubCamA);
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCameraNum(TEXT("CAMA")), 2u);
	EXPECT_TRUE(Channel->bRegistered);

	// Takes out the older of the two cameras, leaving SubCamA. The second call finds the component
	// unregistered and changes nothing; removing by name alone would bring the count to 0.
	Channel->UnregisterCamera();
	EXPECT_FALSE(Channel->bRegistered);
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCameraNum(TEXT("CamA")), 1u);
	Channel->UnregisterCamera();
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCameraNum(TEXT("CamA")), 1u);
}

TEST_F(ChannelDefinitionTest, BeginPlayLetsTheStreamDecideTheAspect)
{
	EXPECT_FALSE(CamA->GetCameraComponent()->bConstrainAspectRatio);
	// PlainCam is the control: the constraint is lifted on the channel's camera, not on every
	// camera of the map.
	EXPECT_TRUE(PlainCam->GetCameraComponent()->bConstrainAspectRatio);
	EXPECT_EQ(Channel->DefaultVisibility, EVisibilty::Hidden);
}

TEST_F(ChannelDefinitionTest, UnknownChannelGivesTheFirstCameraThatDoesNotActivateForAPlayer)
{
	for (const TCHAR* Name : {TEXT("Nobody"), TEXT("")})
	{
		// The fallback camera is an answer only, not a member: the count of the channel stays 0.
		EXPECT_EQ(UPivoraChannelDefinition::GetChannelCamera(Name).Get(), PlainCam) << ToUtf8(Name);
		EXPECT_EQ(UPivoraChannelDefinition::GetChannelCameraNum(Name), 0u);
	}
}

TEST_F(ChannelDefinitionTest, ShowFlagOverridesApplyInOrder)
{
	const FEngineShowFlags Game(ESFIM_Game);
	const int32 Fog = FEngineShowFlags::FindIndexByName(TEXT("Fog"));
	const int32 Bloom = FEngineShowFlags::FindIndexByName(TEXT("Bloom"));
	const int32 Lighting = FEngineShowFlags::FindIndexByName(TEXT("Lighting"));
	ASSERT_TRUE(Fog != INDEX_NONE && Bloom != INDEX_NONE && Lighting != INDEX_NONE);
	EXPECT_TRUE(Channel->ShowFlags.GetSingleFlag(Fog)) << "the later entry wins";
	EXPECT_FALSE(Channel->ShowFlags.GetSingleFlag(Bloom));
	// Lighting stands for a flag left at the game's default, and the edits below work on it.
	EXPECT_EQ(Channel->ShowFlags.GetSingleFlag(Lighting), Game.GetSingleFlag(Lighting));

	// Edits reach the flags through the change notification naming the list (or none), and undo.
	Channel->ShowFlagSettings.Reset();
	FEngineShowFlagsSetting Lights;
	Lights.ShowFlagName = TEXT("Lighting");
	// The opposite of the default, so that applying the entry shows whatever the default is.
	Lights.Enabled = !Game.GetSingleFlag(Lighting);
	Channel->ShowFlagSettings.Add(Lights);
	FPropertyChangedEvent OtherProperty(
	    FindFProperty<FProperty>(UPivoraChannelDefinition::StaticClass(), TEXT("DefaultVisibility")));
	// Naming another property leaves the flags alone, although the list has already changed.
	Channel->PostEditChangeProperty(OtherProperty);
	EXPECT_EQ(Channel->ShowFlags.GetSingleFlag(Lighting), Game.GetSingleFlag(Lighting));
	FPropertyChangedEvent ListProperty(
	    FindFProperty<FProperty>(UPivoraChannelDefinition::StaticClass(), TEXT("ShowFlagSettings")));
	Channel->PostEditChangeProperty(ListProperty);
	EXPECT_EQ(Channel->ShowFlags.GetSingleFlag(Lighting), !Game.GetSingleFlag(Lighting));
	// Bloom was switched off by the authored list, which is gone by now. Applying writes the
	// listed flags over the current ones and does not start again from the defaults.
	EXPECT_FALSE(Channel->ShowFlags.GetSingleFlag(Bloom)) << "removing an entry does not restore its flag";

	// Back to the default value, so that the undo has a visible effect.
	Channel->ShowFlagSettings[0].Enabled = Game.GetSingleFlag(Lighting);
	Channel->PostEditUndo();
	EXPECT_EQ(Channel->ShowFlags.GetSingleFlag(Lighting), Game.GetSingleFlag(Lighting));
	// An event without a property counts as a change of the list.
	FPropertyChangedEvent NoProperty(nullptr);
	Channel->ShowFlagSettings[0].Enabled = !Game.GetSingleFlag(Lighting);
	Channel->PostEditChangeProperty(NoProperty);
	EXPECT_EQ(Channel->ShowFlags.GetSingleFlag(Lighting), !Game.GetSingleFlag(Lighting));
}

TEST(ChannelDefinitionPlay, EndPlayEmptiesTheChannelAndANonCameraOwnerNeverRegisters)
{
	// The capture starts before the map loads, since the error is logged as play begins. That is
	// why this test does not use the fixture, whose SetUp would have loaded the map already.
	FLogCapture Log;
	UWorld* World = LoadTestMap(TEXT("/Game/Maps/Cameras"));
	ASSERT_NE(World, nullptr);
	EXPECT_EQ(ChannelErrors(Log, AddError), 1u) << Log.Dump();
	AActor* NotACamera = FindActor(World->PersistentLevel, TEXT("NotACamera"));
	ASSERT_NE(NotACamera, nullptr);
	EXPECT_FALSE(NotACamera->FindComponentByClass<UPivoraChannelDefinition>()->bRegistered);
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCameraNum(TEXT("NotACamera")), 0u);

	// Cleared so that the next count covers only the change of maps, in which the first world ends
	// play. The component on NotACamera never registered, and its end of play must log no removal
	// error.
	Log.Clear();
	UWorld* OnlyAuto = LoadTestMap(TEXT("/Game/Maps/OnlyAuto"));
	ASSERT_NE(OnlyAuto, nullptr);
	EXPECT_EQ(UPivoraChannelDefinition::GetChannelCameraNum(TEXT("CamA")), 0u);
	EXPECT_EQ(ChannelErrors(Log, RemoveError), 0u) << Log.Dump();
	// With no camera in the channel the fallback is asked, and it passes over cameras that
	// activate for a player, so the answer is empty.
	EXPECT_FALSE(UPivoraChannelDefinition::GetChannelCamera(TEXT("CamA")).IsValid())
	    << "only an auto-activating camera is left";
	EXPECT_FALSE(UPivoraChannelDefinition::GetChannelCamera(TEXT("")).IsValid());
}

TEST(ChannelDefinitionReflection, EditableMembersAndVisibilityNames)
{
	const UEnum* Visibility = StaticEnum<EVisibilty>();
	ASSERT_NE(Visibility, nullptr);
	// Names, order and value are pinned, so renaming or reordering the enumerators fails here.
	EXPECT_EQ(ToUtf8(Visibility->GetNameByIndex(0).ToString()), "EVisibilty::Visible");
	EXPECT_EQ(ToUtf8(Visibility->GetNameByIndex(1).ToString()), "EVisibilty::Hidden");
	EXPECT_EQ(Visibility->GetValueByIndex(1), 1);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		EXPECT_FALSE(Visibility->HasMetaData(TEXT("ToolTip"), Index)) << Index;
	}

	struct FExpected
	{
		const TCHAR* Name;
		uint64 Flags;
	};
	// In declaration order, the order in which the field iterator visits them. The flags are a
	// minimum, as HasAllPropertyFlags lets further ones pass; read-only access is therefore ruled
	// out separately.
	const FExpected Members[] = {
	    {TEXT("DefaultVisibility"), CPF_Edit | CPF_BlueprintVisible},
	    {TEXT("ShowFlagSettings"), CPF_Edit | CPF_BlueprintVisible | CPF_Interp},
	};
	int32 Count = 0;
	for (TFieldIterator<FProperty> It(UPivoraChannelDefinition::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It;
	     ++It, ++Count)
	{
		// Stops before a third property would read past the end of Members. The count after the
		// loop catches too few.
		ASSERT_LT(Count, 2) << ToUtf8(It->GetName());
		EXPECT_EQ(It->GetName(), FString(Members[Count].Name));
		EXPECT_TRUE(It->HasAllPropertyFlags(Members[Count].Flags));
		EXPECT_FALSE(It->HasAnyPropertyFlags(CPF_BlueprintReadOnly));
		EXPECT_EQ(It->GetMetaData(TEXT("Category")), FString(TEXT("SceneCapture")));
		EXPECT_FALSE(It->HasMetaData(TEXT("ToolTip"))) << ToUtf8(It->GetMetaData(TEXT("ToolTip")));
	}
	EXPECT_EQ(Count, 2);
	EXPECT_TRUE(UPivoraChannelDefinition::StaticClass()->HasMetaData(TEXT("BlueprintSpawnableComponent")));
}
