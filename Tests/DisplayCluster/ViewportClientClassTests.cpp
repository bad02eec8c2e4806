// Which game viewport client the game engine makes: the configured class, the engine's own for a name that is no
// client class, and nDisplay's while a cluster configuration names this node and the configured class does not derive
// from it; the client draws the world of its context through travel.

#include "DisplayClusterTestCluster.h"
#include "TestSupport/LogCapture.h"

#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Render/DisplayClusterViewportClient.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using namespace DisplayClusterTest;

namespace
{
	// One row of the table: Configured and bClusterNode are the inputs, ExpectedClass and Line the
	// outcome. Both Configured and Line must point at a string, empty when unused and not null,
	// because the test reads their first character to tell whether they are empty.
	struct FClientClassCase
	{
		// Also the test's name suffix, through the generator at the end of the table, so it must
		// be unique and hold only letters, digits or underscores.
		const char* Name;
		/** GameViewportClientClassName; empty for none. */
		const TCHAR* Configured;
		bool bClusterNode;
		const TCHAR* ExpectedClass;
		/** The line the choice logs in LogEngine, at Verbosity; empty for none. */
		ELogVerbosity::Type Verbosity;
		const char* Line;
	};

	// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
	// FClientClassCase; without it a failure prints the row as raw bytes.
	void PrintTo(const FClientClassCase& Case, std::ostream* Stream)
	{
		*Stream << Case.Name;
	}

	class ViewportClientClassTest : public FModuleTest, public ::testing::WithParamInterface<FClientClassCase>
	{
	};

	// Sets up the module for the row, asks a fresh engine object for its client class, then
	// compares the class name and what was logged on the way. No game is started here.
	TEST_P(ViewportClientClassTest, TheEngineMakesTheConfiguredClassAsNDisplayAllows)
	{
		const FClientClassCase& Case = GetParam();
		if (Case.bClusterNode)
		{
			LoadWithConfig(OneNodeConfig(Viewport("vp_a", 0, 0, 64, 48, "camera")));
		}
		else
		{
			Load();
		}
		UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
		// An empty name leaves the property as the engine's constructor set it, so those rows
		// cover the unconfigured default.
		if (*Case.Configured)
		{
			Engine->GameViewportClientClassName = FSoftObjectPath(FString(Case.Configured));
		}
		// Created only after the module and the engine object, so that lines from their setup
		// don't count towards the checks below.
		PivoraTest::FLogCapture Log;
		const UClass* ClientClass = Engine->ResolveGameViewportClientClass();
		ASSERT_NE(ClientClass, nullptr);
		EXPECT_EQ(ClientClass->GetName(), FString(Case.ExpectedClass));
		if (*Case.Line)
		{
			EXPECT_EQ(Log.Count("LogEngine", Case.Verbosity, Case.Line), 1u) << Log.Dump();
		}
		else
		{
			// A row without a line demands silence in LogEngine; its Verbosity isn't read.
			EXPECT_TRUE(Log.Lines("LogEngine").empty()) << Log.Dump();
		}
	}

	// The first two rows differ only in bClusterNode: with no name configured, false gives
	// GameViewportClient without a log line, and true gives DisplayClusterViewportClient with one.
	INSTANTIATE_TEST_SUITE_P(
	    Cases, ViewportClientClassTest,
	    ::testing::Values(
	        FClientClassCase{"NoneIsTheEnginesOwn", TEXT(""), false, TEXT("GameViewportClient"), ELogVerbosity::Log,
	                         ""},
	        FClientClassCase{"NDisplaysOnAClusterNode", TEXT(""), true, TEXT("DisplayClusterViewportClient"),
	                         ELogVerbosity::Log,
	                         "Game viewport client: DisplayClusterViewportClient instead of GameViewportClient, which "
	                         "does not derive from it"},
	        FClientClassCase{"TheConfiguredEnginesOwnOnAClusterNode", TEXT("/Script/Engine.GameViewportClient"), true,
	                         TEXT("DisplayClusterViewportClient"), ELogVerbosity::Log,
	                         "Game viewport client: DisplayClusterViewportClient instead of GameViewportClient, which "
	                         "does not derive from it"},
	        FClientClassCase{"TheConfiguredNDisplayOneWithoutCluster",
	                         TEXT("/Script/DisplayCluster.DisplayClusterViewportClient"), false,
	                         TEXT("DisplayClusterViewportClient"), ELogVerbosity::Log, ""},
	        FClientClassCase{"AnUnknownNameFallsBack", TEXT("/Script/Engine.NoSuchViewportClient"), false,
	                         TEXT("GameViewportClient"), ELogVerbosity::Error,
	                         "Failed to load '/Script/Engine.NoSuchViewportClient', falling back to "
	                         "'GameViewportClient'"},
	        FClientClassCase{"AClassThatIsNoClientFallsBack", TEXT("/Script/Engine.GameEngine"), false,
	                         TEXT("GameViewportClient"), ELogVerbosity::Error,
	                         "Failed to load '/Script/Engine.GameEngine', falling back to 'GameViewportClient'"}),
	    [](const ::testing::TestParamInfo<FClientClassCase>& Info) { return std::string(Info.param.Name); });

	class ViewportClientWorldTest : public FGameTest
	{
	};

	TEST_F(ViewportClientWorldTest, TheClientOfAClusterNodeDrawsItsContextsWorldThroughTravel)
	{
		// Has to come before StartGame, since the choice of client class depends on the cluster
		// configuration.
		LoadWithConfig(OneNodeConfig(Viewport("vp_a", 0, 0, 64, 48, "camera")));
		UWorld* Studio = StartGame();
		ASSERT_NE(Studio, nullptr);
		ASSERT_NE(Engine->GameViewport, nullptr);
		EXPECT_TRUE(Engine->GameViewport->IsA(UDisplayClusterViewportClient::StaticClass()));
		ASSERT_NE(Engine->GameViewport->Viewport, nullptr);
		EXPECT_EQ(Engine->GameViewport->Viewport->GetClient(), static_cast<FViewportClient*>(Engine->GameViewport));
		EXPECT_EQ(Engine->GameViewport->GetWorld(), Studio);

		UWorld* Hall = Travel(TEXT("/Game/Maps/Hall"));
		ASSERT_NE(Hall, nullptr);
		// Checked again after travel, so a client that kept the world it started with would fail
		// here.
		EXPECT_EQ(Engine->GameViewport->GetWorld(), Hall);
		EndGame();
	}
} // namespace
