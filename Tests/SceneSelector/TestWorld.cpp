/*
 * Runs one engine at a time for the test process and gives the tests access to its worlds.
 * StartTestEngine fills a temporary project from the options, installs the library and only then
 * starts the engine loop; StopTestEngine leaves the loop and deletes what was set up. Both work on
 * the Running pointer, which the folder, project and library accessors dereference unchecked, so
 * these are valid only between the two calls. Maps are loaded into the engine's game world
 * context, and the finders walk the world or level they are given.
 */
#include "TestWorld.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/TempDirectory.h"
#include "TestSupport/TestEngine.h"

#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "LaunchEngineLoop.h"
#include "Misc/PackageName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace PivoraTest
{
	namespace
	{
		const char* const LibraryPath = "C:\\Server\\bin\\vantrixpivora.dll";

		// Members are destroyed in reverse order, so the installation goes before the temporary
		// folder it was built in; keep Temp first.
		struct FRunningEngine
		{
			FTempDirectory Temp;
			std::unique_ptr<FLibraryInstallation> Installation;
		};

		FRunningEngine* Running = nullptr;

		FWorldContext* GameContext()
		{
			if (!GEngine)
			{
				return nullptr;
			}
			for (const FWorldContext& Context : GEngine->GetWorldContexts())
			{
				if (Context.WorldType == EWorldType::Game)
				{
					// The loop sees the contexts as const, but LoadMap needs one it can change.
					return const_cast<FWorldContext*>(&Context);
				}
			}
			return nullptr;
		}
	} // namespace

	void StartTestEngine(const FTestEngineOptions& Options)
	{
		ASSERT_EQ(Running, nullptr);
		Running = new FRunningEngine();
		for (const auto& [Name, Value] : Options.Environment)
		{
			// The final 1 overwrites a variable that is already set. The change is to the whole
			// process, and StopTestEngine does not undo it.
			setenv(Name.c_str(), Value.c_str(), 1);
		}
		// The double records nothing: these engines log a great deal and nobody reads the record.
		FTempProjectOptions ProjectOptions;
		ProjectOptions.bEnableDisplayCluster = Options.bEnableDisplayCluster;
		Running->Installation =
		    std::make_unique<FLibraryInstallation>(Running->Temp.Path(), Options.Library, ProjectOptions, false);
		const FTempProject& Project = Running->Installation->Project;
		const std::filesystem::path Content = Project.ProjectFile().parent_path() / "Content";
		std::filesystem::copy(Options.Content, Content, std::filesystem::copy_options::recursive);
		// The configuration has to be on disk before PreInit, as the engine reads it while
		// starting.
		Project.WriteProjectFile("Config/DefaultEngine.ini", Options.EngineIni);
		if (!Options.EditorIni.empty())
		{
			Project.WriteProjectFile("Config/DefaultEditor.ini", Options.EditorIni);
		}
		Running->Installation->Use();

		const std::string CmdLine = Project.ProjectFile().string() + (Options.bEditor ? " -editor" : " -game") +
		                            " -machine=" + Running->Installation->Machine.Root().string() +
		                            " -abslog=" + (Running->Temp.Path() / "engine.log").string() +
		                            (Options.ExtraArguments.empty() ? "" : " " + Options.ExtraArguments);
		// A failed ASSERT returns from this function, so Init is not reached after a failed
		// PreInit. Running stays set, and StopTestEngine can still clean up.
		ASSERT_EQ(GEngineLoop.PreInit(*FromUtf8(CmdLine)), 0);
		ASSERT_EQ(GEngineLoop.Init(), 0);
		GEngineLoop.SetMaxTickRate(0.0f);
	}

	void StopTestEngine()
	{
		if (Running)
		{
			// The engine exits while the project and installation objects still exist. Clearing
			// the pointer afterwards makes a second stop do nothing and lets a new start pass its
			// first check.
			GEngineLoop.Exit();
			delete Running;
			Running = nullptr;
		}
	}

	const std::filesystem::path& TestEngineFolder()
	{
		return Running->Temp.Path();
	}

	const FTempProject& TestEngineProject()
	{
		return Running->Installation->Project;
	}

	std::filesystem::path InstalledLibrary()
	{
		return Running->Installation->Machine.HostPath(LibraryPath);
	}

	UWorld* LoadTestMap(const FString& Map)
	{
		FWorldContext* Context = GameContext();
		EXPECT_NE(Context, nullptr);
		if (!Context)
		{
			return nullptr;
		}
		FString Error;
		const bool bLoaded = GEngine->LoadMap(*Context, Map, Error);
		EXPECT_TRUE(bLoaded) << ToUtf8(Error);
		return bLoaded ? Context->World() : nullptr;
	}

	UWorld* GameWorld()
	{
		FWorldContext* Context = GameContext();
		return Context ? Context->World() : nullptr;
	}

	void TickFrames(int32 Frames)
	{
		GEngineLoop.TickFrames(Frames);
	}

	ALevelScriptActor* PersistentScriptActor(UWorld* World)
	{
		return World && World->PersistentLevel ? World->PersistentLevel->GetLevelScriptActor() : nullptr;
	}

	ULevelStreaming* FindStreamingLevel(UWorld* World, const FString& Name)
	{
		for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
		{
			// Only the last part of the package path counts: /Game/Maps/Forest is found as Forest
			// or forest.
			if (FPackageName::GetShortName(StreamingLevel->GetWorldAssetPackageName())
			        .Equals(Name, ESearchCase::IgnoreCase))
			{
				return StreamingLevel;
			}
		}
		return nullptr;
	}

	AActor* FindActor(ULevel* Level, const FString& Name)
	{
		for (AActor* Actor : Level->Actors)
		{
			// An entry of the Actors array can be null, so each is checked before its name is
			// read.
			if (Actor && Actor->GetName() == Name)
			{
				return Actor;
			}
		}
		return nullptr;
	}
} // namespace PivoraTest
