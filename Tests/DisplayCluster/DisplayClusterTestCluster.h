// The setting of the nDisplay tests: cluster configuration files, module "DisplayCluster" loaded with a command line,
// and a game engine over a small project of the tests' own maps.
#pragma once

#include "CoreMinimal.h"
#include "TestSupport/EngineText.h"
#include "TestSupport/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class IDisplayCluster;
class UGameEngine;
class UWorld;

namespace DisplayClusterTest
{
	/** A one-node cluster configuration: node "node_main" with a window of WindowSize and the viewports given as the
	 * body of the "viewports" object. */
	std::string OneNodeConfig(const std::string& Viewports, FIntPoint WindowSize = FIntPoint(1920, 1080));
	/** A viewport entry "Id": { region, projectionPolicy { type, parameters } } (ParametersJson is an object's body).
	 */
	std::string Viewport(const std::string& Id, int32 X, int32 Y, int32 W, int32 H, const std::string& Type,
	                     const std::string& ParametersJson = "");

	/** The project every test of the executable plays in (maps Studio, Hall, Shapes, Haze and Marked, and the
	 * material parameter collection MPC_Show, see the .cpp). */
	const std::filesystem::path& ProjectDir();

	/** Loads and unloads "DisplayCluster" around a test; the module is unloaded at the end of each test. */
	class FModuleTest : public ::testing::Test
	{
	protected:
		/** Loads the module with CommandLine; null when it does not load. */
		IDisplayCluster* TryLoad(const FString& CommandLine);
		IDisplayCluster& Load(const FString& CommandLine = FString());
		/** Loads the module with a configuration file written from Json, for node NodeId. */
		IDisplayCluster& LoadWithConfig(const std::string& Json, const std::string& NodeId = "node_main");
		/** The configuration file path LoadWithConfig wrote. */
		std::filesystem::path ConfigPath() const { return Temp.Path() / "cluster.ndisplay"; }

		virtual void SetUp() override;
		virtual void TearDown() override;

		PivoraTest::FTempDirectory Temp;
	};

	/** FModuleTest with a game engine (GEngine) that the test starts with StartGame and that ends at the end of the
	 * test, as at exit. */
	class FGameTest : public FModuleTest
	{
	protected:
		/** Makes the engine and loads the map into its game context. */
		UWorld* StartGame(const FString& Map = TEXT("/Game/Maps/Studio"));
		/** Loads Map into the game context now (travel). */
		UWorld* Travel(const FString& Map);
		/** The engine's world end: every world ends and GEngine goes away. */
		void EndGame();
		/** The engine loop's viewport draw stage: nDisplay's views, then the game viewport's drawing. */
		void DrawViewports();

		virtual void TearDown() override;

		UGameEngine* Engine = nullptr;
	};
} // namespace DisplayClusterTest
