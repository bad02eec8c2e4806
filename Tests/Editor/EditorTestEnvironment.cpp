/*
 * Registers a global test environment that sets up one temporary project and one started editor
 * before the first test and takes them down after the last. ProjectDir() and Editor() hand out
 * that shared state, so edits made by one test are visible to later ones unless it reopens the
 * map. CopyFixtureProject builds the shared project and can also make separate copies for host
 * runs.
 */
#include "EditorTestEnvironment.h"

#include "Editor.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "TestSupport/TempDirectory.h"

#include "TestSupport/ProjectFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace EditorTest
{
	namespace
	{
		std::filesystem::path GProjectDir;
		UEditorEngine* GTestEditor = nullptr;

		class FEditorEnvironment : public testing::Environment
		{
		public:
			void SetUp() override
			{
				ProjectFolder = std::make_unique<PivoraTest::FTempDirectory>();
				GProjectDir = CopyFixtureProject(ProjectFolder->Path()).parent_path();
				// The project is chosen before the editor is initialised and started, because the
				// editor opens that project's default map.
				PivoraTest::UseProjectFolder(GProjectDir / "EditorTests.uproject");

				GIsEditor = true;
				GTestEditor = NewObject<UEditorEngine>(GetTransientPackage());
				GTestEditor->Init(nullptr);
				GTestEditor->Start();
			}

			void TearDown() override
			{
				if (GTestEditor)
				{
					GTestEditor->PreExit();
					GTestEditor = nullptr;
				}
				GIsEditor = false;
				// The folder is released last, after the editor that works in it has exited.
				ProjectFolder.reset();
			}

		private:
			std::unique_ptr<PivoraTest::FTempDirectory> ProjectFolder;
		};

		// This runs during static initialisation, before main; GoogleTest then owns the
		// environment and deletes it.
		testing::Environment* const GEnvironment = testing::AddGlobalTestEnvironment(new FEditorEnvironment());
	} // namespace

	const std::filesystem::path& ProjectDir()
	{
		return GProjectDir;
	}

	std::filesystem::path CopyFixtureProject(const std::filesystem::path& Root)
	{
		const std::filesystem::path Project = Root / "EditorTests";
		std::filesystem::create_directories(Project);
		// The project folder is created first because a recursive copy does not create missing
		// parent folders.
		std::filesystem::copy(std::filesystem::path(EDITOR_TEST_FIXTURES) / "Content", Project / "Content",
		                      std::filesystem::copy_options::recursive);
		PivoraTest::WriteTextFile(
		    Project / "EditorTests.uproject",
		    "{\n\t\"FileVersion\": 3,\n\t\"EngineAssociation\": \"4.26\",\n\t\"Modules\": []\n}\n");
		PivoraTest::WriteTextFile(Project / "Config/DefaultEngine.ini",
		                          "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Stage\n");
		return Project / "EditorTests.uproject";
	}

	UEditorEngine& Editor()
	{
		// Valid only between SetUp and TearDown; the pointer is null outside them.
		return *GTestEditor;
	}
} // namespace EditorTest
