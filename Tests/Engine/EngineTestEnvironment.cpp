/*
 * Builds one temporary project and one game engine for the whole test executable, and gives tests
 * short calls to write project files, load maps and run frames. A gtest environment, registered
 * during static initialisation, creates both before the first test and removes them after the
 * last. The calls reach them through two globals, so they work only between those two points.
 * Tests share the engine and its game world context, and a loaded map stays current until another
 * one replaces it.
 */
#include "EngineTestEnvironment.h"

#include "Containers/StringConv.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "TestSupport/TempDirectory.h"

#include "TestSupport/ProjectFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace EngineTest
{
	namespace
	{
		std::filesystem::path GProjectDir;
		UGameEngine* GTestEngine = nullptr;

		class FEngineEnvironment : public testing::Environment
		{
		public:
			void SetUp() override
			{
				ProjectFolder = std::make_unique<PivoraTest::FTempDirectory>();
				GProjectDir = ProjectFolder->Path();
				std::filesystem::copy(std::filesystem::path(ENGINE_TEST_FIXTURES) / "Content", GProjectDir / "Content",
				                      std::filesystem::copy_options::recursive);
				WriteProjectFile(
				    "EngineTests.uproject",
				    "{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"4.26\",\n\t\"Modules\": []\n}\n");
				WriteProjectFile("Config/DefaultEngine.ini",
				                 "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Arena.Arena\n");

				// Comes after the content, project file and config are written and before the
				// engine is created, so that Init finds the complete project.
				PivoraTest::UseProjectFolder(GProjectDir / "EngineTests.uproject");

				GTestEngine = NewObject<UGameEngine>(GetTransientPackage());
				GTestEngine->Init(nullptr);
			}

			void TearDown() override
			{
				if (GTestEngine)
				{
					// The engine shuts down while the project folder still exists; the folder is
					// deleted afterwards.
					GTestEngine->PreExit();
					GTestEngine = nullptr;
				}
				ProjectFolder.reset();
			}

		private:
			std::unique_ptr<PivoraTest::FTempDirectory> ProjectFolder;
		};

		// gtest takes ownership of the environment and deletes it, so nothing here does.
		testing::Environment* const GEnvironment = testing::AddGlobalTestEnvironment(new FEngineEnvironment());
	} // namespace

	const std::filesystem::path& ProjectDir()
	{
		return GProjectDir;
	}

	void WriteProjectFile(const std::string& RelativePath, const std::string& Text)
	{
		PivoraTest::WriteTextFile(GProjectDir / RelativePath, Text);
	}

	UGameEngine& Engine()
	{
		return *GTestEngine;
	}

	FWorldContext& GameContext()
	{
		for (const FWorldContext& Context : GTestEngine->GetWorldContexts())
		{
			if (Context.WorldType == EWorldType::Game)
			{
				return const_cast<FWorldContext&>(Context);
			}
		}
		return GTestEngine->CreateNewWorldContext(EWorldType::Game);
	}

	UWorld* LoadMap(const FString& Map)
	{
		FString Error;
		const bool bLoaded = GTestEngine->LoadMap(GameContext(), Map, Error);
		EXPECT_TRUE(bLoaded) << ToUtf8(Error);
		return bLoaded ? GameContext().World() : nullptr;
	}

	void Tick(float DeltaSeconds)
	{
		GTestEngine->Tick(DeltaSeconds, false);
	}
} // namespace EngineTest
