// Scene start: the viewport, stream and resolution checks with their error lines, and the private
// copy of the channel camera viewed by a local player of the policy's own.

#include "PolicyTestSupport.h"

#include "FrameStream.h"
#include "PivoraChannelDefinition.h"
#include "TestWorld.h"

#include "Camera/CameraActor.h"
#include "CineCameraActor.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

using namespace PivoraTest;

namespace
{
	// One failing start per row: the viewport id given to NewPolicy, the complete text of the
	// error line, and whether the policy still holds its stream after the start has stopped.
	struct FStopCase
	{
		const char* ViewportId;
		const char* Error;
		bool bKeepsStream;
	};

	TEST_F(FPolicyTest, SceneStartStopsWithOneErrorLineWhenViewportStreamOrResolutionDoNotFit)
	{
		const FStopCase Cases[] = {
		    {"vp_missing", "Policy 'vp_missing' created without corresponding viewport", false},
		    {"vp_nostream", "Policy 'vp_nostream' created for unknown stream", false},
		    // The region's size first, then the stream's.
		    {"vp_wrong", "Policy 'vp_wrong' created with incorrect resolution: 128x72 vs expected 64x36", true},
		};
		for (const FStopCase& Case : Cases)
		{
			const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(FromUtf8(Case.ViewportId));
			// Cleared after the policy is made, so that the comparison below sees only what
			// StartScene writes.
			Log.Clear();
			Policy->StartScene(World);
			// Comparing with a one-element list pins the count as well as the text: a second
			// error, from a later check that still ran, would fail here too.
			EXPECT_EQ(Log.Texts("LogPivoraPolicy", ELogVerbosity::Error), std::vector<std::string>{Case.Error})
			    << Log.Dump();
			// A stream that was found stays assigned when only its size is wrong; the two earlier
			// stops leave none. In no case may a camera or a player be left behind.
			EXPECT_EQ(Policy->Stream.IsValid(), Case.bKeepsStream) << Case.ViewportId;
			EXPECT_FALSE(Policy->CameraActor.IsValid()) << Case.ViewportId;
			EXPECT_FALSE(Policy->TemplateCamera.IsValid()) << Case.ViewportId;
			EXPECT_EQ(Policy->PlayerControllerId, -1) << Case.ViewportId;
		}
	}

	TEST_F(FPolicyTest, SceneStartSpawnsAPrivateCopyOfTheChannelCameraViewedByItsOwnPlayer)
	{
		ACameraActor* Template = Cast<ACameraActor>(FindActor(World->PersistentLevel, TEXT("StageCam")));
		// Fatal, because the template is dereferenced further down.
		ASSERT_NE(Template, nullptr);
		ASSERT_EQ(UPivoraChannelDefinition::GetChannelCamera(TEXT("StageCam")).Get(), Template);

		const TSharedPtr<FPivoraProjectionPolicy> Policy = NewPolicy(TEXT("vp_main"));
		Log.Clear();
		Policy->StartScene(World);
		EXPECT_TRUE(Log.Texts("LogPivoraPolicy", ELogVerbosity::Error).empty()) << Log.Dump();
		EXPECT_EQ(Policy->Stream, PoolStream(TEXT("vp_main")));
		EXPECT_EQ(Policy->TemplateCamera.Get(), Template);
		ACameraActor* Copy = Policy->CameraActor.Get();
		ASSERT_NE(Copy, nullptr) << Log.Dump();
		EXPECT_NE(Copy, Template);
		EXPECT_EQ(Copy->GetClass(), Template->GetClass());
		EXPECT_EQ(Copy->GetWorld(), World);
		EXPECT_FLOAT_EQ(Cast<ACineCameraActor>(Copy)->GetCineCameraComponent()->CurrentFocalLength, 35.0f)
		    << "the copy takes the template's lens";
		EXPECT_EQ(Copy->GetOwner(), Template->GetOwner());

		const std::vector<std::string> Lines = Log.Texts("LogPivoraPolicy", ELogVerbosity::Log);
		ASSERT_EQ(Lines.size(), 2u) << Log.Dump();
		EXPECT_EQ(Lines[0], "Channel 'StageCam' currently mapped to camera 'StageCam'");
		// The number of cameras in front of this text is left open; only the filter count and the
		// default visibility are fixed.
		EXPECT_NE(Lines[1].find(" cameras registered to channel, filtering 0 actors, default visibility 'visible'"),
		          std::string::npos)
		    << Lines[1];

		// The copy is never offered as the channel's camera.
		UPivoraChannelDefinition* CopyChannel = Copy->FindComponentByClass<UPivoraChannelDefinition>();
		ASSERT_NE(CopyChannel, nullptr);
		// The copied actor carries a copy of the channel definition as well. It has to stay
		// unregistered, or the lookup below could answer with the copy instead of the template.
		EXPECT_FALSE(CopyChannel->bRegistered);
		EXPECT_EQ(UPivoraChannelDefinition::GetChannelCamera(TEXT("StageCam")).Get(), Template);

		ASSERT_NE(Policy->PlayerControllerId, -1);
		APlayerController* Player = UGameplayStatics::GetPlayerControllerFromID(World, Policy->PlayerControllerId);
		ASSERT_NE(Player, nullptr);
		// The player found through the stored id must look through the copy, not through the
		// template.
		EXPECT_EQ(Player->GetViewTarget(), Copy);

		// A second start with the channel camera still there keeps copy and player, and says nothing.
		const int32 PlayerId = Policy->PlayerControllerId;
		Log.Clear();
		Policy->StartScene(World);
		EXPECT_EQ(Policy->CameraActor.Get(), Copy);
		EXPECT_EQ(Policy->PlayerControllerId, PlayerId);
		// Unlike the checks above, this one names no verbosity.
		EXPECT_TRUE(Log.Lines("LogPivoraPolicy").empty()) << Log.Dump();

		// Scene end only forgets the copy.
		Policy->EndScene();
		// Copy, the pointer taken earlier, is needed here because the policy no longer leads to
		// the actor.
		EXPECT_FALSE(Policy->CameraActor.IsValid());
		EXPECT_FALSE(Copy->IsActorBeingDestroyed());
	}
} // namespace
