// One engine per test process, started on a project of the test's own: its content is a copy of a
// folder of map and asset files, its configuration a given DefaultEngine.ini, and the streaming
// library a given file installed as the server installation. Tests load maps into the game world,
// run frames and find the objects of the loaded levels.

#pragma once

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

class AActor;
class ALevelScriptActor;
class ULevel;
class ULevelStreaming;
class UWorld;

namespace PivoraTest
{
	class FTempProject;
}

namespace PivoraTest
{
	struct FTestEngineOptions
	{
		// Copied into the project's Content folder.
		std::filesystem::path Content;
		// The project's Config/DefaultEngine.ini.
		std::string EngineIni;
		// The project's Config/DefaultEditor.ini, when not empty.
		std::string EditorIni;
		// Installed as C:\Server\bin\vantrixpivora.dll.
		std::filesystem::path Library;
		// Set before the engine starts (the library reads its configuration then).
		std::vector<std::pair<std::string, std::string>> Environment;
		// Enables the nDisplay plugin in the project.
		bool bEnableDisplayCluster = false;
		// Appended to the engine's command line (such as "-dc_cfg=FILE").
		std::string ExtraArguments;
		// Runs the engine as the editor (-editor instead of -game): GEditor edits the game default map.
		bool bEditor = false;
	};

	// Starts the engine; a fatal test failure when it cannot.
	void StartTestEngine(const FTestEngineOptions& Options);
	void StopTestEngine();

	// The engine of a test program: started with the options before its first test, stopped after
	// its last.
	class FTestEngineEnvironment : public ::testing::Environment
	{
	public:
		explicit FTestEngineEnvironment(FTestEngineOptions InOptions) : Options(std::move(InOptions)) {}
		void SetUp() override { StartTestEngine(Options); }
		void TearDown() override { StopTestEngine(); }

	private:
		FTestEngineOptions Options;
	};

	// The temporary folder of the running engine's project, machine and files.
	const std::filesystem::path& TestEngineFolder();
	// The running engine's project, with its copy of the plugin.
	const FTempProject& TestEngineProject();
	// The installed library file, as the link loaded it.
	std::filesystem::path InstalledLibrary();

	// Loads the map (/Game/Maps/Name) into the game world context now; null (and a test failure) when it cannot.
	UWorld* LoadTestMap(const FString& Map);
	// The game world.
	UWorld* GameWorld();
	// Runs frames of the engine loop.
	void TickFrames(int32 Frames);

	ALevelScriptActor* PersistentScriptActor(UWorld* World);
	// The world's streaming level whose package's short name is Name, or null.
	ULevelStreaming* FindStreamingLevel(UWorld* World, const FString& Name);
	// The actor of that name in the level, or null.
	AActor* FindActor(ULevel* Level, const FString& Name);
} // namespace PivoraTest
