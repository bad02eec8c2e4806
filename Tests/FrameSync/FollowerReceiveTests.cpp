// Applying a frame record once a scene started: the controller's record writes the scene's
// parameters, and a follower given the controller's payload applies the same record.

#include "Pivora.h"
#include "SyncFrameData.h"

#include "FrameSyncSupport.h"
#include "SchemaImage.h"
#include "ServedSchema.h"
#include "TestWorld.h"

#include "TestSupport/LibraryDoubles.h"
#include "TestSupport/LogCapture.h"

#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

using namespace PivoraTest;

namespace
{
	// Reads the level script's variable by reflection. The fallback of -1 is a value no test here
	// sets, so a missing property cannot pass for a real brightness.
	float Brightness(UWorld* World)
	{
		ALevelScriptActor* Actor = PersistentScriptActor(World);
		FProperty* Property = Actor ? FindFProperty<FProperty>(Actor->GetClass(), TEXT("Brightness")) : nullptr;
		EXPECT_NE(Property, nullptr);
		return Property ? *Property->ContainerPtrToValuePtr<float>(Actor) : -1.0f;
	}

	// ASSERT_NE returns only from this helper; the calling test goes on with the old value, though
	// already marked as failed.
	void SetBrightness(UWorld* World, float Value)
	{
		ALevelScriptActor* Actor = PersistentScriptActor(World);
		FProperty* Property = Actor ? FindFProperty<FProperty>(Actor->GetClass(), TEXT("Brightness")) : nullptr;
		ASSERT_NE(Property, nullptr);
		*Property->ContainerPtrToValuePtr<float>(Actor) = Value;
	}

	// The Lobby map with its one-scene schema loaded by the module, as a policy's scene start does.
	class FrameApplyTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			World = LoadTestMap(TEXT("/Game/Maps/Lobby"));
			ASSERT_NE(World, nullptr);
			// The schema must be on offer before LoadSchemas asks for it.
			Server.Serve(Schema.Get());
			FPivoraModule::Get().LoadSchemas(World);
		}

		// The module outlives the test, so its world is dropped here; otherwise a later test's
		// record could be applied to this map.
		void TearDown() override { FPivoraModule::Get().m_World.Reset(); }

		// One scene with one parameter under key 41, the key the tests pass to SetValues and
		// expect in each fetch.
		FSchemaRecord Schema{{{"Lobby", {"Brightness"}, 41}}};
		FServedSchema Server;
		UWorld* World = nullptr;
	};
} // namespace

TEST_F(FrameApplyTest, FollowerAppliesTheControllersRecord)
{
	Server.SetValues(41, {0.75f});
	FPivoraSyncFrameData Controller;
	Controller.ControllerAwaitFrame();
	ASSERT_TRUE(Controller.bReceiving);
	EXPECT_EQ(Brightness(World), 0.75f);
	ASSERT_EQ(Server.Fetches().size(), 1u);
	EXPECT_EQ(Server.Fetches()[0].SceneKey, 41u);

	// The follower fetches the values of the same scene from its own library.
	Controller.FrameInfo.tTracked = 12.5;
	// Three distinct values tell the outcomes apart: 0.25 means the follower fetched for itself,
	// 0.75 that the controller's value was carried over, and 0 that nothing was applied.
	SetBrightness(World, 0.0f);
	Server.SetValues(41, {0.25f});
	Server.ClearFetches();
	FPivoraSyncFrameData Follower;
	FRecordMark Mark;
	ASSERT_TRUE(Follower.DeserializeFromString(Controller.SerializeToString()));
	EXPECT_EQ(Brightness(World), 0.25f);
	ASSERT_EQ(Server.Fetches().size(), 1u);
	EXPECT_EQ(Server.Fetches()[0].SceneKey, 41u);
	const std::vector<std::string> Calls = Mark.Since();
	EXPECT_EQ(RecordedCalls(Calls, "pv_setFollower"), std::vector<std::string>{"pv_setFollower 1"});
	// 12.5 was written into the controller's record after its wait, so it can reach this call only
	// through the serialized payload.
	EXPECT_EQ(RecordedCalls(Calls, "pv_beginFollowerFrame"),
	          std::vector<std::string>{"pv_beginFollowerFrame " + std::to_string(12.5)});
}

TEST_F(FrameApplyTest, RecordBeforeAnySceneStartedIsSkipped)
{
	Server.SetValues(41, {0.5f});
	SetBrightness(World, 0.125f);
	// Only the module forgets the world. The map stays loaded, so the brightness can still be
	// read, and it must remain 0.125 rather than the served 0.5.
	FPivoraModule::Get().m_World.Reset();

	FPivoraSyncFrameData Controller;
	Controller.ControllerAwaitFrame();
	EXPECT_TRUE(Controller.bReceiving) << "the record arrived; only its application waits for a scene";
	FPivoraSyncFrameData Follower;
	EXPECT_TRUE(Follower.DeserializeFromString(Controller.SerializeToString()));
	EXPECT_EQ(Brightness(World), 0.125f);
	EXPECT_TRUE(Server.Fetches().empty());
}
